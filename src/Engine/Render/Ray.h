#pragma once
// A half-line in world space: origin plus a unit direction.
#include "Engine/Scene/Math.h"

namespace Engine::Render {

struct Ray {
    Scene::Vector3 origin{0.0f};
    Scene::Vector3 direction{0.0f, 0.0f, 1.0f};

    Scene::Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Engine::Render
