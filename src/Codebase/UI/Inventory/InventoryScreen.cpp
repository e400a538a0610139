#include "Codebase/UI/Inventory/InventoryScreen.h"

#include "Codebase/Core/World.h"

namespace Codebase::UI::Inventory {

void InventoryScreen::Awake() {
    Core::World::Set<InventoryScreen>(this);
}

bool InventoryScreen::OnKeyDown(Engine::UI::KeyCode key) {
    switch (key) {
        case Engine::UI::KeyCode::I:
        case Engine::UI::KeyCode::Tab: {
            // The pause menu lies over the inventory: its keys are the menu's while it is open.
            if (OtherScreenOpen()) {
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
        case Engine::UI::KeyCode::M:
        case Engine::UI::KeyCode::Pause:
            return false;
    }
    return false;
}

}  // namespace Codebase::UI::Inventory
