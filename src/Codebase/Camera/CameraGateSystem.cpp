/*
 * Each Follow call starts a coroutine that owns its own camera instance, so slides overlap without
 * sharing progress. The coroutine creates the instance, moves it by elapsed game time, waits, then
 * destroys it.
 */
#include "Codebase/Camera/CameraGateSystem.h"

#include <algorithm>
#include <stdexcept>

#include "Codebase/Core/World.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/Scene.h"

namespace Codebase::Camera {

using Engine::Scene::Vector3;

void CameraGateSystem::Awake() {
    Core::World::Set<CameraGateSystem>(this);
}

void CameraGateSystem::Follow(Vector3 target) {
    StartCoroutine(FollowRoutine(target));
}

Engine::Scene::Coroutine CameraGateSystem::FollowRoutine(Vector3 target) {
    if (!cameraTemplate) {
        throw std::logic_error("the gate camera has no camera template");
    }
    auto& scene = GetScene();
    Engine::Scene::Ref<Engine::Scene::GameObject> instance(scene.Instantiate(*cameraTemplate));
    auto* camera = instance->GetComponent<Engine::Render::Camera>();
    if (camera == nullptr) {
        co_return;
    }
    // Being one deeper than the template's camera draws this one over it.
    camera->depth += 1.0f;
    const Vector3 start = GetTransform().Position();
    instance->GetTransform().SetPosition(start);
    float elapsed = 0.0f;
    while (elapsed < SlideDuration) {
        // The instance may be destroyed between frames, so the reference is tested again after
        // each wait before it is used.
        if (!instance) {
            co_return;
        }
        instance->GetTransform().SetPosition(start + (target - start) *
                                                         std::clamp(elapsed / SlideDuration, 0.0f, 1.0f));
        elapsed += Engine::Scene::Time::deltaTime;
        co_await Engine::Scene::NextFrame{};
    }
    if (!instance) {
        co_return;
    }
    // The loop's last step can stop short, for example at 0.98 of the way, so the end point is set
    // exactly.
    instance->GetTransform().SetPosition(target);
    co_await Engine::Scene::WaitForSeconds{HoldTime};
    if (instance) {
        scene.Destroy(*instance);
    }
}

}  // namespace Codebase::Camera
