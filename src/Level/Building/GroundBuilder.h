#pragma once
// The scenery: ground planes, walls and obstacles, looks only. The navigation mesh is built from
// the same geometry by LevelBuilder.
#include "Codebase/UI/LevelMap.h"
#include "Engine/Scene/Scene.h"
#include "Level/LevelData.h"

namespace Level::Building {

class GroundBuilder {
public:
    GroundBuilder() = delete;

    static void Build(Engine::Scene::Scene& scene, const GroundDef& ground);
    // What the map screen draws: the same areas in the same colours, the walls, obstacles and gates.
    static Codebase::UI::LevelMap Map(const GroundDef& ground, const std::vector<GateDef>& gates);
};

}  // namespace Level::Building
