#pragma once
// Keys that reach the UI as presses (opening and closing screens), apart from the movement keys
// that the Keyboard holds as a steering state.
#include "Engine/Scene/Math.h"

namespace Engine::UI {

// Pause is no key of its own: the window sends it when it loses the focus, so a game menu can
// open where the window would otherwise just freeze.
enum class KeyCode { Escape, Tab, I, M, Pause };

// A component that acts on key presses. Returns true when it used the press, which ends its
// delivery (see EventSystem::KeyDown).
class IKeyDownHandler {
public:
    virtual ~IKeyDownHandler() = default;
    virtual bool OnKeyDown(KeyCode key) = 0;
};

}  // namespace Engine::UI
