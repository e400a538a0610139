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
        FingerDown,
        FingerMove,
        FingerUp,
        Resized,
        FocusLost,
        FocusGained,
    };
    enum class Key { Other, Escape, W, A, S, D, Up, Down, Left, Right, Tab, I };

    Kind kind = Kind::Quit;
    Key key = Key::Other;
    bool repeat = false;  // a key held down and repeating
    // Mouse: window units from the top-left corner. Fingers: 0..1 across the window.
    float x = 0.0f;
    float y = 0.0f;
    long long finger = 0;
};

}  // namespace Engine::Platform
