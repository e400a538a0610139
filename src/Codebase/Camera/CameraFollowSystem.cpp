/*
 * Moves the camera in one of two ways, with isOverridingTarget deciding which. Normally LateUpdate
 * works out the wanted position from the player's unit, moves the camera part of the way there and
 * turns it to the player. A raised GateFlyOver event reaches Follow, whose coroutine holds the
 * flag and drives the camera itself until its timer runs out.
 */
#include "Codebase/Camera/CameraFollowSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Codebase/Core/World.h"
#include "Codebase/Enemy/SpawnerEvents.h"
#include "Codebase/Player/PlayerModel.h"
#include "Engine/Scene/Time.h"

namespace Codebase::Camera {

using Engine::Scene::Vector3;

void CameraFollowSystem::Awake() {
    Core::World::Set<CameraFollowSystem>(this);
    Core::Events::Listen<Enemy::GateFlyOver>(*this, &CameraFollowSystem::Follow);
}

Engine::Render::Camera& CameraFollowSystem::RequireCamera() const {
    if (auto* c = cam.Get()) {
        return *c;
    }
    throw std::logic_error("the follow camera has no camera to move");
}

Vector3 CameraFollowSystem::WantedPosition(Vector3 p) const {
    return WantedPosition(settings, p);
}

// The angles are in degrees. With distance 10, elevation 45 and yaw 0 the offset from the player
// is about (0, 7.07, 7.07).
Vector3 CameraFollowSystem::WantedPosition(const CameraSettings& settings, Vector3 p) {
    const float a = glm::radians(settings.AngleOfAttack);
    const float y = glm::radians(settings.Yaw);
    const float d = settings.Distance;
    return {p.x + d * std::cos(a) * std::sin(y), p.y + d * std::sin(a), p.z + d * std::cos(a) * std::cos(y)};
}

void CameraFollowSystem::LateUpdate() {
    if (isOverridingTarget) {
        return;
    }
    const auto& model = Core::World::Require<Player::PlayerModel>();
    const Vector3 p = model.RequireUnit().GetTransform().Position();
    auto& t = RequireCamera().GetTransform();
    const Vector3 wanted = WantedPosition(p);
    float fraction = 1.0f;
    // A revival puts the camera behind the creature at once, rather than swinging it in from
    // where the creature fell.
    const bool revived = model.ReviveCount() != seenRevives;
    // Not reached during a fly-over, so a revival in that time still snaps the camera on the first
    // follow step afterwards.
    seenRevives = model.ReviveCount();
    if (settings.Inertia > 0.0f && !revived) {
        // The share of the way grows with the gap: 4 units at inertia 2 and a 0.02 second frame
        // give 0.04. The floor keeps the last unit from slowing to a crawl.
        const float gap = std::max(glm::distance(t.Position(), wanted), MinimumLagDistance);
        fraction = gap / settings.Inertia * Engine::Scene::Time::deltaTime;
    }
    t.SetPosition(Engine::Scene::SlerpVectors(t.Position(), wanted, fraction));
    t.LookAt(p);
}

void CameraFollowSystem::Follow(Vector3 target) {
    // An older flight left running would pull against the new one and clear the flag while the new
    // one still needs it.
    StopAllCoroutines();
    StartCoroutine(OverrideFollowTarget(target));
}

Engine::Scene::Coroutine CameraFollowSystem::OverrideFollowTarget(Vector3 target) {
    isOverridingTarget = true;
    float timer = FlyOverDuration;
    do {
        timer -= Engine::Scene::Time::deltaTime;
        auto& t = RequireCamera().GetTransform();
        // Reading the position afresh makes each step a tenth of what remains: 20 units become 18,
        // then 16.2.
        const Vector3 here = t.Position();
        // Straight across the ground plane: the camera sees the gate from its own height.
        t.SetPosition(glm::mix(here, Vector3(target.x, here.y, target.z + FlyOverOffsetZ), FlyOverStep));
        co_await Engine::Scene::NextFrame{};
    } while (timer > 0.0f);
    isOverridingTarget = false;
}

}  // namespace Codebase::Camera
