#include "Codebase/UI/Inventory/InventoryScreen.h"

#include "Codebase/Core/World.h"
#include "Codebase/UI/Screens/PauseMenu.h"
#include "Engine/Scene/Scene.h"

namespace Codebase::UI::Inventory {

void InventoryScreen::Awake() {
    Core::World::Set<InventoryScreen>(this);
}

void InventoryScreen::Start() {
    if (!open) {
        if (auto* screen = root.Get()) {
            screen->SetActive(false);
        }
    }
}

void InventoryScreen::OnDestroy() {
    // A screen destroyed while open leaves no pause behind.
    if (open) {
        open = false;
        GetScene().ReleasePause();
    }
}

bool InventoryScreen::OnKeyDown(Engine::UI::KeyCode key) {
    switch (key) {
        case Engine::UI::KeyCode::I:
        case Engine::UI::KeyCode::Tab: {
            // The pause menu lies over the inventory: its keys are the menu's while it is open.
            const auto* menu = Core::World::Find<Screens::PauseMenu>();
            if (menu != nullptr && menu->IsOpen()) {
                return false;
            }
            Toggle();
            return true;
        }
        case Engine::UI::KeyCode::Escape:
            if (open) {
                Close();
                return true;
            }
            return false;
        case Engine::UI::KeyCode::Pause:
            return false;
    }
    return false;
}

void InventoryScreen::Open() {
    if (open) {
        return;
    }
    open = true;
    if (auto* screen = root.Get()) {
        screen->SetActive(true);
    }
    GetScene().RequestPause();
}

void InventoryScreen::Close() {
    if (!open) {
        return;
    }
    open = false;
    if (auto* screen = root.Get()) {
        screen->SetActive(false);
    }
    GetScene().ReleasePause();
}

}  // namespace Codebase::UI::Inventory
