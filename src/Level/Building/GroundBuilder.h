#pragma once
// The scenery: ground planes, walls and obstacles, looks only. The navigation mesh is built from
// the same geometry by LevelBuilder.
#include "Engine/Scene/Scene.h"
#include "Level/LevelData.h"

namespace Level::Building {

class GroundBuilder {
public:
    GroundBuilder() = delete;

    static void Build(Engine::Scene::Scene& scene, const GroundDef& ground);
};

}  // namespace Level::Building
