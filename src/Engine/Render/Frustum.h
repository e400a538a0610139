#pragma once
// The six planes of a view volume, for discarding objects the camera cannot see.
#include <array>

#include "Engine/Scene/Math.h"

namespace Engine::Render {

class Frustum {
public:
    // From an OpenGL view-projection matrix (clip space -w..w on every axis).
    explicit Frustum(const glm::mat4& viewProjection);

    // False only when the sphere lies wholly outside one of the planes.
    bool IntersectsSphere(Scene::Vector3 center, float radius) const;

private:
    // Normalised planes (normal.xyz, distance w); inside where dot(n, p) + w >= 0.
    std::array<glm::vec4, 6> planes_;
};

}  // namespace Engine::Render
