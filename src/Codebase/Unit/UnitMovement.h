#pragma once
// Turns the joystick's input into motion of the player's unit, relative to the camera's view,
// and turns the unit toward where it goes. Does nothing on any other unit.
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Math.h"

namespace Codebase::Unit {

class UnitMovement : public Engine::Scene::Component {
public:
    static constexpr float TurningSpeed = 460.0f;    // degrees per second
    static constexpr float ViewAngleOffset = 90.0f;  // degrees

    Engine::Scene::Ref<Engine::Navigation::NavMeshAgent> agent;

    void Awake() override;
    void Update() override;

    // Rotates `v` counter-clockwise by `degrees`.
    static Engine::Scene::Vector2 RotateVector(Engine::Scene::Vector2 v, float degrees);

private:
    bool isPlayer = false;
};

}  // namespace Codebase::Unit
