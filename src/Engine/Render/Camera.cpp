/*
 * Converts between world space and screen pixels for a perspective camera. Projection runs world
 * to eye to clip to pixels, through a ScreenProjection snapshot that the single-point call also
 * uses, so both give the same result. ScreenPointToRay goes the other way without inverting a
 * matrix, building the direction from the field of view and aspect.
 */
#include "Engine/Render/Camera.h"

#include <algorithm>
#include <cmath>

#include "Engine/Render/Screen.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"

namespace Engine::Render {

Camera* Camera::Main(const Scene::Scene& scene) {
    for (Camera* c : scene.All<Camera>()) {
        if (c->isMain && c->IsActiveAndEnabled()) {
            return c;
        }
    }
    return nullptr;
}

glm::mat4 Camera::ProjectionMatrix() const {
    // The clamps keep the matrix finite: near stays above zero, far stays beyond near, and the
    // angle stays clear of 0 and 180 degrees, where the tangent breaks down.
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    const float fov = std::clamp(fieldOfView, 1e-3f, 179.0f);
    return glm::perspective(glm::radians(fov), Screen::Aspect(), nearPlane, farPlane);
}

glm::mat4 Camera::WorldToCameraMatrix() const {
    const Scene::Transform& t = GetTransform();
    // The transform's scale is left out, so a scaled camera object does not distort the view.
    const glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    // Our forward is +Z; OpenGL's eye looks down -Z.
    return glm::scale(glm::mat4(1.0f), Scene::Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

Scene::Vector3 Camera::WorldToScreenPoint(Scene::Vector3 worldPoint) const {
    return GetScreenProjection().WorldToScreenPoint(worldPoint);
}

Camera::ScreenProjection Camera::GetScreenProjection() const {
    return ScreenProjection{WorldToCameraMatrix(), ProjectionMatrix(), static_cast<float>(Screen::width),
                            static_cast<float>(Screen::height)};
}

Scene::Vector3 Camera::ScreenProjection::WorldToScreenPoint(Scene::Vector3 worldPoint) const {
    const glm::vec4 eye = worldToCamera * glm::vec4(worldPoint, 1.0f);
    const glm::vec4 clip = projection * eye;
    // A point in the camera's own plane has no finite projection; keep the result finite.
    float w = clip.w;
    // The sign of w is kept, so a point just behind the plane is still treated as behind.
    if (std::fabs(w) < 1e-6f) {
        w = w < 0.0f ? -1e-6f : 1e-6f;
    }
    // Maps -1..1 to pixels: 0 lands in the middle, at 960 on a screen 1920 wide.
    const float x = (clip.x / w * 0.5f + 0.5f) * screenWidth;
    const float y = (clip.y / w * 0.5f + 0.5f) * screenHeight;
    return Scene::Vector3(x, y, -eye.z);
}

Ray Camera::ScreenPointToRay(Scene::Vector2 screenPoint) const {
    const float ndcX = screenPoint.x / static_cast<float>(Screen::width) * 2.0f - 1.0f;
    const float ndcY = screenPoint.y / static_cast<float>(Screen::height) * 2.0f - 1.0f;
    // Uses the same angle clamp as ProjectionMatrix; the two must stay equal or rays drift away
    // from the drawn pixels.
    const float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 1e-3f, 179.0f)) * 0.5f);
    // A point on the plane one unit ahead; +Z is already forward here, so no axis flip is needed.
    const Scene::Vector3 local(ndcX * tanHalf * Screen::Aspect(), ndcY * tanHalf, 1.0f);
    const Scene::Transform& t = GetTransform();
    Ray ray;
    ray.origin = t.Position();
    ray.direction = glm::normalize(t.Rotation() * local);
    return ray;
}

}  // namespace Engine::Render
