#pragma once
// The main camera: its lens and the rig that follows the player with it and flies over to opening
// gates.
#include "Engine/Scene/Scene.h"
#include "Level/LevelData.h"

namespace Level::Building {

class CameraBuilder {
public:
    CameraBuilder() = delete;

    // The camera object, placed where the rig wants it for a player standing at `target`, looking
    // at it.
    static void Build(Engine::Scene::Scene& scene, const LevelCamera& camera, Vector3 target);

    // Where the camera rig wants the camera when the player stands at `target`.
    static Vector3 Position(const Codebase::Camera::CameraSettings& camera, Vector3 target);
};

}  // namespace Level::Building
