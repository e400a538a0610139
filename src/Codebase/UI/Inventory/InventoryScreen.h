#pragma once
// Opens and closes the inventory screen: the bag button and the keys I and Tab toggle it, the
// close button and Escape close it. The game world is paused while it shows (the HUD and the
// screen keep running).
#include "Codebase/UI/PausingScreen.h"
#include "Engine/UI/KeyHandler.h"

namespace Codebase::UI::Inventory {

class InventoryScreen : public PausingScreen, public Engine::UI::IKeyDownHandler {
public:
    void Awake() override;
    bool OnKeyDown(Engine::UI::KeyCode key) override;

    void Open() { Show(); }
    void Close() { Hide(); }
    void Toggle() { IsOpen() ? Close() : Open(); }
};

}  // namespace Codebase::UI::Inventory
