#include "Codebase/UI/Inventory/InventoryScreen.h"

#include "Codebase/Core/World.h"

namespace Codebase::UI::Inventory {

void InventoryScreen::Awake() {
    Core::World::Set<InventoryScreen>(this);
}

bool InventoryScreen::OnKeyDown(Engine::UI::KeyCode key) {
    return ToggleKeys(key, {Engine::UI::KeyCode::I, Engine::UI::KeyCode::Tab});
}

}  // namespace Codebase::UI::Inventory
