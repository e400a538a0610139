#pragma once
// A perspective view of the scene from its object's transform: forward (+Z) is the view
// direction, +X is screen right, +Y screen up. The projection is plain math, so it works headless.
#include "Engine/Render/Ray.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Math.h"

namespace Engine::Scene {
class Scene;
}

namespace Engine::Render {

// Listed by its scene: scene.All<Camera>() gives the scene's cameras in creation order.
class Camera : public Scene::Component {
public:
    using SceneList = Camera;

    float fieldOfView = 60.0f;   // vertical, degrees
    float nearClipPlane = 0.3f;  // world units
    float farClipPlane = 500.0f;
    // Cameras draw in ascending depth; each one after the first clears only depth, so a camera
    // of higher depth draws over the others.
    float depth = 0.0f;
    // The camera the game means by "the main camera".
    bool isMain = false;

    // The first camera of `scene`, in creation order, that is main and active; nullptr when
    // there is none.
    static Camera* Main(const Scene::Scene& scene);

    // Perspective projection for the current Screen aspect (OpenGL clip space).
    glm::mat4 ProjectionMatrix() const;
    // World to eye space of OpenGL (looking down -Z).
    glm::mat4 WorldToCameraMatrix() const;
    glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

    // x and y in pixels from the bottom-left corner of the screen; z the distance in front of
    // the camera along its forward axis in world units, negative for points behind it.
    Scene::Vector3 WorldToScreenPoint(Scene::Vector3 worldPoint) const;

    // The camera's view and the screen size taken once, for projecting many points in one frame
    // (WorldToScreenPoint builds both matrices on every call). Valid until the camera moves or
    // the screen is resized.
    struct ScreenProjection {
        glm::mat4 worldToCamera{1.0f};
        glm::mat4 projection{1.0f};
        float screenWidth = 0.0f;
        float screenHeight = 0.0f;
        // Same result as Camera::WorldToScreenPoint at the moment the snapshot was taken.
        Scene::Vector3 WorldToScreenPoint(Scene::Vector3 worldPoint) const;
    };
    ScreenProjection GetScreenProjection() const;

    // The ray from the camera through a pixel (x, y from the bottom-left corner).
    Ray ScreenPointToRay(Scene::Vector2 screenPoint) const;
};

}  // namespace Engine::Render
