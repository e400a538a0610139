#include "Codebase/UI/Hud.h"

#include "Codebase/Core/World.h"
#include "Codebase/UI/HudTemplates.h"
#include "Codebase/UI/Inventory/InventoryScreen.h"
#include "Codebase/UI/Screens/PauseMenu.h"
#include "Engine/Scene/Scene.h"

namespace Codebase::UI {

void Hud::Build(Engine::Scene::Scene& scene) {
    // The overlay first: world widgets lie under the screen widgets.
    auto& overlay = scene.Instantiate(*HudTemplates::WorldOverlay(HudTemplates::DamageNumber()));
    scene.Instantiate(*HudTemplates::DamageNumbers(HudTemplates::DamageNumber()), &overlay.GetTransform());
    auto& screen = scene.Instantiate(*HudTemplates::ScreenCanvas(1));
    // The joystick first on the screen canvas: later siblings lie on top of its full-screen area.
    scene.Instantiate(*HudTemplates::Joystick(), &screen.GetTransform());
    scene.Instantiate(*HudTemplates::StatRewardContainer(HudTemplates::StatRewardLine()),
                      &screen.GetTransform());
    scene.Instantiate(*HudTemplates::GateOpenLabel(), &screen.GetTransform());
    scene.Instantiate(*HudTemplates::AdOffer(), &screen.GetTransform());
    scene.Instantiate(*HudTemplates::PlayerHealthPanel(), &screen.GetTransform());
    scene.Instantiate(*HudTemplates::ObjectiveLine(), &screen.GetTransform());
    scene.Instantiate(*HudTemplates::DefeatNotice(), &screen.GetTransform());
    scene.Instantiate(*HudTemplates::Hints(), &screen.GetTransform());
    scene.Instantiate(*HudTemplates::PauseButton([] {
        if (auto* menu = Core::World::Find<Screens::PauseMenu>()) {
            menu->Open();
        }
    }),
                      &screen.GetTransform());
    using Inventory::InventoryScreen;
    scene.Instantiate(*HudTemplates::Hotbar([] {
        if (auto* inventory = Core::World::Find<InventoryScreen>()) {
            inventory->Toggle();
        }
    }),
                      &screen.GetTransform());

    // The weapon popup on a canvas that the UI scale leaves alone: at any scale the card keeps to
    // the band above the creature. Made before the inventory's canvas of the same order, so the
    // inventory draws over it.
    auto& popupCanvas = scene.Instantiate(*HudTemplates::ScreenCanvas(2));
    scene.Instantiate(*HudTemplates::WeaponRewardPopup(), &popupCanvas.GetTransform());

    // The inventory on a canvas of its own above the HUD. Its toggle comes after it, so the
    // screen's first frame has run when the toggle hides it.
    auto& inventoryCanvas = scene.Instantiate(*HudTemplates::ScreenCanvas(2));
    auto& inventory = scene.Instantiate(*HudTemplates::InventoryScreen([] {
        if (auto* shown = Core::World::Find<InventoryScreen>()) {
            shown->Close();
        }
    }),
                                        &inventoryCanvas.GetTransform());
    scene.CreateObject("InventoryToggle").AddComponent<InventoryScreen>().root = inventory;

    // The pause menu on the topmost canvas, after the inventory's toggle: an open inventory
    // hears Escape first.
    auto& pauseCanvas = scene.Instantiate(*HudTemplates::ScreenCanvas(3));
    scene.Instantiate(*HudTemplates::PauseMenu(), &pauseCanvas.GetTransform());
}

const std::shared_ptr<const Engine::Scene::Template>& Hud::PlayerHealthBar() {
    static const auto t = HudTemplates::HealthBar(true);
    return t;
}

const std::shared_ptr<const Engine::Scene::Template>& Hud::EnemyHealthBar() {
    static const auto t = HudTemplates::HealthBar(false);
    return t;
}

const std::shared_ptr<const Engine::Scene::Template>& Hud::SpawnerStatus() {
    static const auto t = HudTemplates::SpawnerView();
    return t;
}

}  // namespace Codebase::UI
