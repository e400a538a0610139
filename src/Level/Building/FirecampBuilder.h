#pragma once
// The firecamp: the system that heals the player within its radius, and its logs, flame, a ring
// showing that radius and a flickering light.
#include "Engine/Scene/Scene.h"
#include "Level/LevelData.h"

namespace Level::Building {

class FirecampBuilder {
public:
    FirecampBuilder() = delete;

    static void Build(Engine::Scene::Scene& scene, const FirecampDef& def);
};

}  // namespace Level::Building
