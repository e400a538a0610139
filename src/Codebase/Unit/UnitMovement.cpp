/*
 * Moves the player's unit each frame: the joystick vector is scaled by speed and frame time,
 * rotated by the camera's bearing from the unit, and handed to the navigation agent as a step on
 * the ground plane. The component's own transform then turns toward that step at a limited rate.
 * Awake decides whether Update does any of this.
 */
#include "Codebase/Unit/UnitMovement.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "Codebase/Core/World.h"
#include "Codebase/Player/Input/Joystick.h"
#include "Codebase/Player/PlayerModel.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Time.h"

namespace Codebase::Unit {

using Engine::Scene::Vector2;
using Engine::Scene::Vector3;

void UnitMovement::Awake() {
    // Looked up once, so a PlayerUnit added after Awake goes unnoticed.
    isPlayer = GetGameObject().GetComponent<Player::PlayerUnit>() != nullptr;
}

Vector2 UnitMovement::RotateVector(Vector2 v, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

void UnitMovement::Update() {
    if (!isPlayer) {
        return;
    }
    auto& model = Core::World::Require<Player::PlayerModel>();
    const Vector2 i = Core::World::Require<Player::Input::Joystick>().GetInput();
    const float dt = Engine::Scene::Time::deltaTime;
    const auto s = static_cast<float>(model.GetStatValue(StatType::MovementSpeed));
    const auto* camera = Engine::Render::Camera::Main(GetScene());
    if (camera == nullptr) {
        throw std::logic_error("there is no main camera");
    }
    auto& unit = model.RequireUnit();
    const Vector3 cam = camera->GetTransform().Position();
    const Vector3 me = unit.GetTransform().Position();
    // Height is ignored. A camera straight toward -z gives -90 + 90 = 0, so stick up (0, 1) moves
    // along +z, away from the camera; one toward +x gives 90, and stick up becomes (-1, 0), again
    // away.
    const float theta =
        std::atan2(cam.z - me.z, cam.x - me.x) * 180.0f / std::numbers::pi_v<float> + ViewAngleOffset;
    const Vector2 v(i.x * dt * s, i.y * dt * s);
    const Vector2 m = RotateVector(v, theta);
    auto* a = agent.Get();
    if (a == nullptr) {
        throw std::logic_error("the player's movement has no navigation agent");
    }
    a->Move(Vector3(m.x, 0.0f, m.y));
    // A zero step has no direction to look in, so with the stick at rest the unit keeps its
    // facing.
    if (glm::length(v) > 0.0f) {
        auto& t = GetTransform();
        const auto target = Engine::Scene::LookRotation(Vector3(m.x, 0.0f, m.y));
        // The turn is capped per frame: at 0.02 s, 460 degrees per second allows 9.2 degrees.
        t.SetRotation(Engine::Scene::RotateTowards(t.Rotation(), target, TurningSpeed * dt));
    }
}

}  // namespace Codebase::Unit
