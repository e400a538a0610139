#pragma once
// An enemy kind's template: agent, animator, unit with its health bar, and the look that flashes
// when hit and bursts where it dies.
#include <memory>

#include "Engine/Scene/Template.h"
#include "Level/LevelData.h"

namespace Level::Building {

class EnemyBuilder {
public:
    EnemyBuilder() = delete;

    static std::shared_ptr<const Engine::Scene::Template> UnitTemplate(const EnemyKindDef& kind);
};

}  // namespace Level::Building
