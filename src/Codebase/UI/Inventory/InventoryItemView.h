#pragma once
// The item card: icon, level, rarity name, rarity background and the weapon-type badge tinted
// with the rarity colour, highlighted while its item is the inventory screen's selection. A
// click selects the item; a preview card (isPreview) is passive and never highlighted.
#include <memory>

#include "Codebase/Player/Inventory/ItemModel.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

namespace Codebase::UI::Inventory {

class InventoryItemView : public Engine::Scene::Component {
public:
    static constexpr bool RunsWhilePaused = true;

    Engine::Scene::Ref<Engine::UI::Text> levelField;
    Engine::Scene::Ref<Engine::UI::Text> rarityField;
    Engine::Scene::Ref<Engine::UI::Image> icon;
    Engine::Scene::Ref<Engine::UI::Image> rarityBg;
    Engine::Scene::Ref<Engine::UI::Image> typeAndRarity;
    Engine::Scene::Ref<Engine::UI::Image> selected;
    Engine::Scene::Ref<Engine::UI::Button> button;
    bool isPreview = false;

    void Initialize(std::shared_ptr<Player::Inventory::ItemModel> model);
    void LateUpdate() override;

    const std::shared_ptr<Player::Inventory::ItemModel>& Model() const { return model; }

private:
    std::shared_ptr<Player::Inventory::ItemModel> model;
};

}  // namespace Codebase::UI::Inventory
