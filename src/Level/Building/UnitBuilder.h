#pragma once
// What the player's and the enemies' templates share: an agent tuned from the level and the point
// a health bar hangs from.
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Scene/GameObject.h"
#include "Level/LevelData.h"

namespace Level::Building {

class UnitBuilder {
public:
    UnitBuilder() = delete;

    static void ApplyAgent(Engine::Navigation::NavMeshAgent& agent, const AgentDef& def);
    // A child of `root`, `height` world units above it.
    static Engine::Scene::Transform& AddHealthBarPoint(Engine::Scene::GameObject& root, float height);
};

}  // namespace Level::Building
