#include "Engine/Platform/Gamepad.h"

#include <algorithm>

namespace Engine::Platform {
namespace {

Scene::Vector2& Stick() {
    static Scene::Vector2 stick{0.0f};
    return stick;
}

}  // namespace

void Gamepad::SetAxis(Axis axis, float value) {
    const float v = std::clamp(value, -1.0f, 1.0f);
    if (axis == Axis::LeftX) {
        Stick().x = v;
    } else {
        Stick().y = -v;
    }
}

Scene::Vector2 Gamepad::MoveVector() {
    const Scene::Vector2 v = Stick();
    const float len = glm::length(v);
    if (len <= DeadZone) {
        return Scene::Vector2(0.0f);
    }
    // Rescaled past the dead zone, so a light push steers gently instead of jumping to 0.2.
    const float scaled = std::min((len - DeadZone) / (1.0f - DeadZone), 1.0f);
    return v / len * scaled;
}

void Gamepad::ReleaseAll() {
    Stick() = Scene::Vector2(0.0f);
}

}  // namespace Engine::Platform
