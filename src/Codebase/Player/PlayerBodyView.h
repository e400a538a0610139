#pragma once
// The creature's body squashes and stretches with its steps while it walks and breathes slowly
// while it stands; its eyes sit on the body, so they face where the unit faces.
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"

namespace Codebase::Player {

class PlayerBodyView : public Engine::Scene::Component {
public:
    static constexpr float StepsPerUnit = 0.9f;  // squash cycles per world unit walked
    static constexpr float WalkSquash = 0.12f;   // share of the height, at full speed
    static constexpr float FullSpeed = 4.0f;     // world units per second
    static constexpr float BreathSquash = 0.025f;
    static constexpr float BreathsPerSecond = 0.5f;

    // Scaled about its origin (the unit's feet).
    Engine::Scene::Transform* body = nullptr;
    Engine::Scene::Ref<Engine::Navigation::NavMeshAgent> agent;

    void LateUpdate() override;

private:
    float stepPhase = 0.0f;  // radians in [0, 2 pi)
};

}  // namespace Codebase::Player
