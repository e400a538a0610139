#pragma once
// One equipment slot of the player: the lock while the slot is locked and, when it holds an
// item, the item card's content with the selection highlight. A click on a filled slot selects
// its item on the inventory screen (or completes a swap there in replace mode). Serves the
// screen's equipped row and the hotbar of the main display.
#include <memory>

#include "Codebase/Player/Inventory/ItemSlotModel.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

namespace Codebase::UI::Inventory {

class ItemSlotView : public Engine::Scene::Component {
public:
    static constexpr bool RunsWhilePaused = true;

    Engine::Scene::Ref<Engine::Scene::GameObject> locker;
    Engine::Scene::Ref<Engine::Scene::GameObject> background;
    Engine::Scene::Ref<Engine::UI::Text> levelField;
    Engine::Scene::Ref<Engine::UI::Text> rarityField;
    Engine::Scene::Ref<Engine::UI::Image> icon;
    Engine::Scene::Ref<Engine::UI::Image> rarityBg;
    Engine::Scene::Ref<Engine::UI::Image> typeAndRarity;
    Engine::Scene::Ref<Engine::UI::Image> selected;
    Engine::Scene::Ref<Engine::UI::Button> button;

    void Initialize(std::shared_ptr<Player::Inventory::ItemSlotModel> model);
    void LateUpdate() override;

    const std::shared_ptr<Player::Inventory::ItemSlotModel>& Model() const { return model; }

private:
    std::shared_ptr<Player::Inventory::ItemSlotModel> model;
};

}  // namespace Codebase::UI::Inventory
