#include "Engine/Scene/Math.h"

#include <algorithm>
#include <cmath>

namespace Engine::Scene {

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) {
        return IdentityRotation();
    }
    const Vector3 f = forward / len;
    // A level look about the world's up, which every walker turns by, is a turn about y: its
    // quaternion straight from the half angle, as the general way below comes to (the larger of
    // the two parts kept positive), without building and converting a matrix.
    if (forward.y == 0.0f && up == Vector3(0.0f, 1.0f, 0.0f)) {
        if (f.z >= 0.0f) {
            const float w = 0.5f * std::sqrt(2.0f + 2.0f * f.z);
            return Quaternion(w, 0.0f, f.x / (2.0f * w), 0.0f);
        }
        const float y = 0.5f * std::sqrt(2.0f - 2.0f * f.z);
        return Quaternion(f.x / (2.0f * y), 0.0f, y, 0.0f);
    }
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight up or down: any right axis perpendicular to forward will do.
        r = glm::cross(Vector3(1.0f, 0.0f, 0.0f), f);
        if (glm::length(r) < 1e-6f) {
            r = glm::cross(Vector3(0.0f, 0.0f, 1.0f), f);
        }
    }
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quaternion EulerDegrees(float x, float y, float z) {
    const Quaternion qx = glm::angleAxis(glm::radians(x), Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(glm::radians(y), Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(glm::radians(z), Vector3(0, 0, 1));
    return qy * qx * qz;
}

float AngleDegrees(Quaternion a, Quaternion b) {
    const float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = AngleDegrees(from, to);
    if (angle <= maxDegrees || angle < 1e-4f) {
        return to;
    }
    return glm::slerp(from, to, maxDegrees / angle);
}

Vector3 SlerpVectors(Vector3 a, Vector3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float la = glm::length(a);
    const float lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) {
        return a + (b - a) * t;
    }
    const Vector3 da = a / la;
    const Vector3 db = b / lb;
    const float angle = std::acos(std::clamp(glm::dot(da, db), -1.0f, 1.0f));
    const float length = la + (lb - la) * t;
    if (angle < 1e-5f) {
        return glm::normalize(da + (db - da) * t) * length;
    }
    Vector3 axis = glm::cross(da, db);
    if (glm::length(axis) < 1e-6f) {
        // Opposite directions: turn about any axis perpendicular to them.
        axis = glm::cross(da, std::fabs(da.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0));
    }
    const Vector3 dir = glm::angleAxis(angle * t, glm::normalize(axis)) * da;
    return dir * length;
}

}  // namespace Engine::Scene
