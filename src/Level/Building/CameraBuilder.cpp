/*
 * Builds the main camera so that it starts exactly where the follow rig wants it. Build places and
 * aims the object using the rig's own formula, gives the rig the lens and settings to work with,
 * then hands the gate system a template that copies the finished lens and pose.
 */
#include "Level/Building/CameraBuilder.h"

#include <memory>

#include "Codebase/Camera/CameraFollowSystem.h"
#include "Codebase/Camera/CameraGateSystem.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/Template.h"

namespace Level::Building {

using Engine::Scene::GameObject;

void CameraBuilder::Build(Engine::Scene::Scene& scene, const LevelCamera& settings, Vector3 target) {
    GameObject& camera = scene.CreateObject("Main Camera");
    // The position has to be set before LookAt, which aims from it; the gate template below reads
    // both results.
    camera.GetTransform().SetPosition(Position(settings.Follow, target));
    camera.GetTransform().LookAt(target);
    auto& cam = camera.AddComponent<Engine::Render::Camera>();
    cam.isMain = true;
    cam.fieldOfView = settings.FieldOfView;
    auto& rig = camera.AddComponent<Codebase::Camera::CameraFollowSystem>();
    rig.cam = &cam;
    rig.settings = settings.Follow;
    // The gate camera is an extra view of the main one, with its lens and its starting rotation.
    camera.AddComponent<Codebase::Camera::CameraGateSystem>().cameraTemplate =
        std::make_shared<Engine::Scene::Template>(
            "GateCamera",
            [fov = cam.fieldOfView, nearPlane = cam.nearClipPlane,
             farPlane = cam.farClipPlane](GameObject& root) {
                // The lens values were captured by value during Build, so later changes to the
                // main camera's lens do not reach this view.
                auto& view = root.AddComponent<Engine::Render::Camera>();
                view.fieldOfView = fov;
                view.nearClipPlane = nearPlane;
                view.farClipPlane = farPlane;
            },
            camera.GetTransform().Position(), camera.GetTransform().Rotation());
}

Vector3 CameraBuilder::Position(const Codebase::Camera::CameraSettings& camera, Vector3 target) {
    return Codebase::Camera::CameraFollowSystem::WantedPosition(camera, target);
}

}  // namespace Level::Building
