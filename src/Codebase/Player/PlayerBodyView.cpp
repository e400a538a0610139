#include "Codebase/Player/PlayerBodyView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Engine/Scene/Time.h"
#include "Engine/Scene/Transform.h"

namespace Codebase::Player {

void PlayerBodyView::LateUpdate() {
    if (body == nullptr) {
        return;
    }
    constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;
    Engine::Scene::Vector3 velocity = agent ? agent->Velocity() : Engine::Scene::Vector3(0.0f);
    velocity.y = 0.0f;
    const float speed = glm::length(velocity);
    stepPhase = std::fmod(stepPhase + speed * StepsPerUnit * TwoPi * Engine::Scene::Time::deltaTime, TwoPi);
    const float walking = std::clamp(speed / FullSpeed, 0.0f, 1.0f);
    // Twice per step: down as a foot lands, up between.
    const float squash =
        WalkSquash * walking * std::cos(2.0f * stepPhase) +
        BreathSquash * (1.0f - walking) * std::sin(Engine::Scene::Time::time * BreathsPerSecond * TwoPi);
    // Volume kept: what the height loses the width gains.
    const float height = 1.0f - squash;
    const float width = 1.0f / std::sqrt(height);
    body->SetLocalScale(Engine::Scene::Vector3(width, height, width));
}

}  // namespace Codebase::Player
