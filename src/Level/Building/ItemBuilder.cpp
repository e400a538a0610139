/*
 * Makes the template for an item's view, which gives its root a weapon view component and the
 * item's look.
 */
#include "Level/Building/ItemBuilder.h"

#include "Codebase/Player/WeaponView.h"
#include "Level/Building/LookBuilder.h"

namespace Level::Building {

std::shared_ptr<const Engine::Scene::Template> ItemBuilder::ViewTemplate(const std::string& key,
                                                                         const LookDef& look) {
    // The look is captured by value, so the template doesn't depend on the caller's reference.
    return std::make_shared<Engine::Scene::Template>(key + " view", [look](Engine::Scene::GameObject& root) {
        root.AddComponent<Codebase::Player::WeaponView>();
        LookBuilder::AddLook(root, look);
    });
}

}  // namespace Level::Building
