#pragma once
// Vector and rotation types shared by the engine and the game: plain glm types under engine names.
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine::Scene {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

inline Quaternion IdentityRotation() {
    return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

// Rotation whose forward (+Z) axis points along `forward`, keeping `up` upward where it can.
Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3(0.0f, 1.0f, 0.0f));

// Euler angles in degrees (pitch about X, yaw about Y, roll about Z), applied Z, X, Y as a game editor does.
Quaternion EulerDegrees(float x, float y, float z);

// The rotation that turns `from` toward `to` by at most `maxDegrees`.
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

// Spherical interpolation of two position vectors: their directions turn toward each other and
// their lengths blend linearly, by t clamped to 0..1.
Vector3 SlerpVectors(Vector3 a, Vector3 b, float t);

// Angle between two rotations in degrees.
float AngleDegrees(Quaternion a, Quaternion b);

}  // namespace Engine::Scene
