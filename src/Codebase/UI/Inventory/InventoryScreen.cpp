#include "Codebase/UI/Inventory/InventoryScreen.h"

#include "Codebase/Core/World.h"
#include "Codebase/UI/Screens/PauseMenu.h"

namespace Codebase::UI::Inventory {

void InventoryScreen::Awake() {
    Core::World::Set<InventoryScreen>(this);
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
            if (IsOpen()) {
                Close();
                return true;
            }
            return false;
        case Engine::UI::KeyCode::Pause:
            return false;
    }
    return false;
}

}  // namespace Codebase::UI::Inventory
