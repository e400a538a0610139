#pragma once
// The main camera hangs behind and above the player at a fixed distance, elevation and heading,
// follows with a distance-dependent lag and looks at it. When a gate opens, Follow sends it
// gliding over to the gate for two seconds.
#include "Codebase/Camera/CameraSettings.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Coroutine.h"

namespace Codebase::Camera {

class CameraFollowSystem : public Engine::Scene::Component {
public:
    static constexpr float FlyOverDuration = 2.0f;  // seconds
    static constexpr float FlyOverStep = 0.1f;      // fraction of the way per frame
    static constexpr float FlyOverOffsetZ = 14.0f;  // world units along +z from the target
    static constexpr float MinimumLagDistance = 1.0f;

    Engine::Scene::Ref<Engine::Render::Camera> cam;
    CameraSettings settings;

    void Awake() override;
    void LateUpdate() override;

    // Stops any fly-over and starts one toward `target`.
    void Follow(Engine::Scene::Vector3 target);
    bool IsShowingGate() const { return isOverridingTarget; }

    // Where the camera wants to be for a player at `player`.
    Engine::Scene::Vector3 WantedPosition(Engine::Scene::Vector3 player) const;
    // The same for a rig of these settings: the builder places the camera there before the first frame.
    static Engine::Scene::Vector3 WantedPosition(const CameraSettings& settings,
                                                 Engine::Scene::Vector3 player);

private:
    Engine::Scene::Coroutine OverrideFollowTarget(Engine::Scene::Vector3 target);
    Engine::Render::Camera& RequireCamera() const;

    bool isOverridingTarget = false;
    int seenRevives = 0;  // the player model's revival count at the last follow step
};

}  // namespace Codebase::Camera
