#pragma once
// Turns the window's mouse and touch events into pointer presses, drags and releases in screen
// pixels from the bottom-left corner (the UI's convention). The left mouse button is pointer
// -1; each finger gets the smallest free id from 0 up for as long as it touches.
#include <functional>
#include <map>

#include "Engine/Scene/Math.h"

namespace Engine::Platform {

class PointerInput {
public:
    enum class Phase { Down, Move, Up };
    using Sink = std::function<void(Phase phase, int pointerId, Scene::Vector2 screenPosition)>;

    static constexpr int MousePointerId = -1;

    explicit PointerInput(Sink sink);

    // The window's size in the units of mouse coordinates (differs from pixels on high-density
    // displays). Pixels come from Screen.
    void SetWindowSize(int windowWidth, int windowHeight);

    // Mouse coordinates: window units from the top-left corner.
    void MouseButton(bool down, float x, float y);
    void MouseMotion(float x, float y);
    // Finger coordinates: 0..1 across the window from the top-left corner.
    void Finger(Phase phase, long long fingerId, float normalizedX, float normalizedY);

    // Mouse coordinates to the UI's screen pixels.
    Scene::Vector2 MousePoint(float x, float y) const { return FromWindow(x, y); }
    // Forgets every pressed pointer without reporting it.
    void Forget();

private:
    Scene::Vector2 FromWindow(float x, float y) const;
    int FingerPointer(long long fingerId, bool assign);

    Sink sink_;
    int windowWidth_ = 1;
    int windowHeight_ = 1;
    bool mouseDown_ = false;
    std::map<long long, int> fingers_;
};

}  // namespace Engine::Platform
