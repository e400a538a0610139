#pragma once
// On one tentacle of the player's creature: shows the tentacle only while its slot holds an item,
// and keeps the item's model on the tentacle's weapon bone, made as the slot fills and destroyed
// as it empties. An item swapped for another within one frame gets its own model at once, so the
// tentacle always carries what the slot holds.
#include <memory>

#include "Codebase/Player/Inventory/ItemModel.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"

namespace Engine::Animation {
class TailAnimator;
}
namespace Engine::Render {
class Tube;
}

namespace Codebase::Player {

class WeaponView;

class PlayerWeaponView : public Engine::Scene::Component {
public:
    std::int32_t slotIndex = 0;
    Engine::Scene::Transform* bone = nullptr;
    Engine::Scene::Ref<Engine::Animation::TailAnimator> chainAnimator;
    Engine::Scene::Ref<Engine::Render::Tube> tentacle;
    Engine::Scene::Ref<WeaponView> view;

    Engine::Scene::Transform* target() const { return bone; }

    void Update() override;

private:
    // The item `view` was made for: a different item in the slot replaces the model.
    std::weak_ptr<Inventory::ItemModel> shown;
};

}  // namespace Codebase::Player
