#pragma once
// A spawner: its name shown, its settings with the template of the enemy kind it spawns and the
// gates it opens, and the status shown over it.
#include <map>
#include <memory>
#include <string>

#include "Codebase/Gates/Gate.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Template.h"
#include "Level/LevelData.h"

namespace Level::Building {

class SpawnerBuilder {
public:
    SpawnerBuilder() = delete;

    using Templates = std::map<std::string, std::shared_ptr<const Engine::Scene::Template>>;
    using Gates = std::map<std::string, Engine::Scene::Ref<Codebase::Gates::Gate>>;

    // `enemies` holds the template of each enemy kind by name, `gates` each gate by name. Throws
    // std::runtime_error naming the spawner when it spawns a kind or guards a gate the level lacks.
    static void Build(Engine::Scene::Scene& scene, const LevelSpawner& def, const Templates& enemies,
                      const Gates& gates);
};

}  // namespace Level::Building
