#pragma once
// Movement keys as a steering vector, for the game's joystick to read when no finger steers.
// The window loop sets the keys; tests and scripted input may too.
#include "Engine/Scene/Math.h"

namespace Engine::Platform {

class Keyboard {
public:
    enum class Key { W, A, S, D, Up, Down, Left, Right };

    static void SetKey(Key key, bool down);
    static bool IsDown(Key key);
    // x to the right, y upwards: W/Up and S/Down, D/Right and A/Left; opposite keys cancel;
    // diagonals are normalised, so the length is 0 or 1.
    static Scene::Vector2 MoveVector();
    // Lets every key go (focus lost, pause).
    static void ReleaseAll();
};

}  // namespace Engine::Platform
