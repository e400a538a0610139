#pragma once
// A second way to show a point: a temporary camera of higher depth slides from this rig's
// position to the point, holds there a second and is removed.
#include <memory>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Coroutine.h"
#include "Engine/Scene/Template.h"

namespace Codebase::Camera {

class CameraGateSystem : public Engine::Scene::Component {
public:
    static constexpr float SlideDuration = 1.0f;  // seconds
    static constexpr float HoldTime = 1.0f;       // seconds of game time before removal

    std::shared_ptr<const Engine::Scene::Template> cameraTemplate;

    void Awake() override;
    // Starts a slide toward `target`; earlier slides keep running.
    void Follow(Engine::Scene::Vector3 target);

private:
    Engine::Scene::Coroutine FollowRoutine(Engine::Scene::Vector3 target);
};

}  // namespace Codebase::Camera
