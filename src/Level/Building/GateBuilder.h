#pragma once
// A gate: the object that stands closed (its name shown, its navigation box closed while it is
// active) and, beside it, the view that stays as an open doorway once it opens.
#include "Codebase/Gates/Gate.h"
#include "Engine/Scene/Scene.h"
#include "Level/LevelData.h"

namespace Level::Building {

class GateBuilder {
public:
    GateBuilder() = delete;

    static Codebase::Gates::Gate& Build(Engine::Scene::Scene& scene, const GateDef& def);
};

}  // namespace Level::Building
