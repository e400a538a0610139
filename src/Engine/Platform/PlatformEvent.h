#pragma once
// A window event as the frame loop acts on it, free of the windowing library's types, so the
// loop's reactions can be driven by tests and scripted runs too.
namespace Engine::Platform {

struct PlatformEvent {
    enum class Kind {
        Quit,
        KeyDown,
        KeyUp,
        MouseDown,  // left button
        MouseUp,
        MouseMove,
        MouseWheel,  // at the mouse's `x`, `y`; `value` notches, positive away from the user
        FingerDown,
        FingerMove,
        FingerUp,
        Resized,
        FocusLost,
        FocusGained,
        PadAdded,  // a game controller plugged in (and each one present at start)
        PadRemoved,
        PadAxis,  // the left stick moved: `axis` and `value`
        PadButtonDown,
        PadButtonUp,
    };
    enum class Key { Other, Escape, W, A, S, D, Up, Down, Left, Right, Tab, I, M, Enter, Space };
    // A controller's buttons by place: A is the lower face button, B the right one.
    enum class PadButton { Other, Start, A, B, Up, Down, Left, Right };
    enum class PadAxis { LeftX, LeftY };

    Kind kind = Kind::Quit;
    Key key = Key::Other;
    bool repeat = false;  // a key held down and repeating
    // Mouse: window units from the top-left corner. Fingers: 0..1 across the window.
    float x = 0.0f;
    float y = 0.0f;
    long long finger = 0;
    PadButton pad = PadButton::Other;
    PadAxis axis = PadAxis::LeftX;
    float value = 0.0f;  // a stick axis, -1..1, y downwards
    int device = 0;      // PadAdded: the device index; PadRemoved: the controller's instance id
};

}  // namespace Engine::Platform
