#pragma once
// A game controller's left stick as a steering vector, for the game's joystick to read like the
// movement keys. The window loop sets the axes from the controller's events; tests may too.
#include "Engine/Scene/Math.h"

namespace Engine::Platform {

class Gamepad {
public:
    enum class Axis { LeftX, LeftY };

    // A stick reading rests near zero without being touched; below this it counts as centred.
    static constexpr float DeadZone = 0.2f;

    // `value` as the controller reports it: -1..1, x to the right, y downwards.
    static void SetAxis(Axis axis, float value);
    // x to the right, y upwards; zero inside the dead zone, then rising to length 1 at the rim.
    static Scene::Vector2 MoveVector();
    // Lets the stick go (pause, a controller unplugged).
    static void ReleaseAll();
};

}  // namespace Engine::Platform
