#pragma once
// The item card of the weapon reward popup: the item's icon, name, rarity (named and as the
// colour of the card's frame) and the damage of one hit with its weapon-type icon. A passive
// card: it takes no clicks. Redrawn every frame while shown, so a level raised meanwhile shows.
#include <memory>

#include "Codebase/Player/Inventory/ItemModel.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

namespace Codebase::UI {

class WeaponRewardCard : public Engine::Scene::Component {
public:
    Engine::Scene::Ref<Engine::UI::Image> icon;
    Engine::Scene::Ref<Engine::UI::Image> rarityFrame;  // tinted with the rarity colour
    Engine::Scene::Ref<Engine::UI::Text> nameField;
    Engine::Scene::Ref<Engine::UI::Text> rarityField;
    Engine::Scene::Ref<Engine::UI::Text> damageField;  // rich text

    void Initialize(std::shared_ptr<const Player::Inventory::ItemModel> model);
    void LateUpdate() override;

    const std::shared_ptr<const Player::Inventory::ItemModel>& Model() const { return model; }

private:
    std::shared_ptr<const Player::Inventory::ItemModel> model;
    // What the fields show now: redrawn only when the item or its level changes, so an open card
    // costs nothing per frame.
    bool drawn = false;
    const Player::Inventory::ItemModel* drawnItem = nullptr;
    int drawnLevel = 0;
};

}  // namespace Codebase::UI
