#include "Codebase/UI/Hud.h"

#include <utility>

#include "Codebase/Core/World.h"
#include "Codebase/Integrations/Ads/AdOfferLayout.h"
#include "Codebase/UI/DamageNumberLayout.h"
#include "Codebase/UI/HealthBarLayout.h"
#include "Codebase/UI/HintsLayout.h"
#include "Codebase/UI/HudLayout.h"
#include "Codebase/UI/Inventory/HotbarLayout.h"
#include "Codebase/UI/Inventory/InventoryLayout.h"
#include "Codebase/UI/Inventory/InventoryScreen.h"
#include "Codebase/UI/MapLayout.h"
#include "Codebase/UI/MapScreen.h"
#include "Codebase/UI/Screens/PauseMenu.h"
#include "Codebase/UI/Screens/PauseMenuLayout.h"
#include "Codebase/UI/SpawnerViewLayout.h"
#include "Codebase/UI/StatRewardLayout.h"
#include "Codebase/UI/WeaponRewardLayout.h"
#include "Engine/Scene/Scene.h"

namespace Codebase::UI {

void Hud::Build(Engine::Scene::Scene& scene, LevelMap map) {
    // The overlay first: world widgets lie under the screen widgets.
    auto& overlay = scene.Instantiate(*HudLayout::WorldOverlay(DamageNumberLayout::Number()));
    scene.Instantiate(*DamageNumberLayout::Numbers(DamageNumberLayout::Number()), &overlay.GetTransform());
    auto& screen = scene.Instantiate(*HudLayout::ShapedCanvas(1));
    // The joystick first on the screen canvas: later siblings lie on top of its full-screen area.
    scene.Instantiate(*HudLayout::Joystick(), &screen.GetTransform());
    scene.Instantiate(*HudLayout::GoalArrow(), &screen.GetTransform());
    scene.Instantiate(*StatRewardLayout::Container(StatRewardLayout::Line()), &screen.GetTransform());
    scene.Instantiate(*HudLayout::GateOpenLabel(), &screen.GetTransform());
    scene.Instantiate(*Integrations::Ads::AdOfferLayout::Button(), &screen.GetTransform());
    scene.Instantiate(*HudLayout::PlayerHealthPanel(), &screen.GetTransform());
    scene.Instantiate(*HudLayout::ObjectiveLine(), &screen.GetTransform());
    scene.Instantiate(*HudLayout::DefeatNotice(), &screen.GetTransform());
    scene.Instantiate(*HintsLayout::Panel(), &screen.GetTransform());
    scene.Instantiate(*HudLayout::PauseButton([] {
        if (auto* menu = Core::World::Find<Screens::PauseMenu>()) {
            menu->Open();
        }
    }),
                      &screen.GetTransform());
    scene.Instantiate(*HudLayout::MapButton([] {
        if (auto* shown = Core::World::Find<MapScreen>()) {
            shown->Open();
        }
    }),
                      &screen.GetTransform());
    using Inventory::InventoryScreen;
    scene.Instantiate(*Inventory::HotbarLayout::Bar([] {
        if (auto* inventory = Core::World::Find<InventoryScreen>()) {
            inventory->Toggle();
        }
    }),
                      &screen.GetTransform());

    // The weapon popup on a canvas that the UI scale leaves alone: at any scale the card keeps to
    // the band above the creature. Made before the inventory's canvas of the same order, so the
    // inventory draws over it.
    auto& popupCanvas = scene.Instantiate(*HudLayout::ShapedCanvas(2));
    scene.Instantiate(*WeaponRewardLayout::Popup(), &popupCanvas.GetTransform());

    // The inventory on a canvas of its own above the HUD. Its toggle comes after it, so the
    // screen's first frame has run when the toggle hides it.
    auto& inventoryCanvas = scene.Instantiate(*HudLayout::ScreenCanvas(2));
    auto& inventory = scene.Instantiate(*Inventory::InventoryLayout::Screen([] {
        if (auto* shown = Core::World::Find<InventoryScreen>()) {
            shown->Close();
        }
    }),
                                        &inventoryCanvas.GetTransform());
    scene.CreateObject("InventoryToggle").AddComponent<InventoryScreen>().root = inventory;

    // The map over the HUD like the inventory, before the pause menu so an open map hears Escape
    // first.
    auto& mapCanvas = scene.Instantiate(*HudLayout::ShapedCanvas(2));
    scene.Instantiate(*MapLayout::Screen(std::move(map)), &mapCanvas.GetTransform());

    // The pause menu on the topmost canvas, after the inventory's toggle and the map: an open
    // inventory or map hears Escape first.
    auto& pauseCanvas = scene.Instantiate(*HudLayout::ScreenCanvas(3));
    scene.Instantiate(*Screens::PauseMenuLayout::Screen(), &pauseCanvas.GetTransform());
}

const std::shared_ptr<const Engine::Scene::Template>& Hud::PlayerHealthBar() {
    static const auto t = HealthBarLayout::Bar(true);
    return t;
}

const std::shared_ptr<const Engine::Scene::Template>& Hud::EnemyHealthBar() {
    static const auto t = HealthBarLayout::Bar(false);
    return t;
}

const std::shared_ptr<const Engine::Scene::Template>& Hud::SpawnerStatus() {
    static const auto t = SpawnerViewLayout::Panel();
    return t;
}

}  // namespace Codebase::UI
