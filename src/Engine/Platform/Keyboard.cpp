/*
 * Keeps one process-wide table of held keys, which is written key by key or cleared at once and
 * from which the steering vector is worked out on each call.
 */
#include "Engine/Platform/Keyboard.h"

#include <array>

namespace Engine::Platform {
namespace {

std::array<bool, 8>& Keys() {
    static std::array<bool, 8> keys{};
    return keys;
}

}  // namespace

void Keyboard::SetKey(Key key, bool down) {
    Keys()[static_cast<std::size_t>(key)] = down;
}

bool Keyboard::IsDown(Key key) {
    return Keys()[static_cast<std::size_t>(key)];
}

Scene::Vector2 Keyboard::MoveVector() {
    const float right = (IsDown(Key::D) || IsDown(Key::Right)) ? 1.0f : 0.0f;
    const float left = (IsDown(Key::A) || IsDown(Key::Left)) ? 1.0f : 0.0f;
    const float up = (IsDown(Key::W) || IsDown(Key::Up)) ? 1.0f : 0.0f;
    const float down = (IsDown(Key::S) || IsDown(Key::Down)) ? 1.0f : 0.0f;
    const Scene::Vector2 v(right - left, up - down);
    const float len = glm::length(v);
    // D and W give (1, 1), of length about 1.414, so the result is about (0.707, 0.707). With
    // length 0 the division would yield NaN.
    return len > 0.0f ? v / len : v;
}

void Keyboard::ReleaseAll() {
    Keys().fill(false);
}

}  // namespace Engine::Platform
