#pragma once
// Builds the game's one scene from a loaded level: the boot object, the navigation mesh, the main
// camera, the player's attack, the fight systems, the firecamp, the player's factory, the gates,
// the spawners with their enemy templates, the scenery and the HUD. Each entity's rules and look
// are made by its builder in Level/Building, called here in the order the objects are created.
//
// Everything the scene keeps from the level is shared: the catalogues, templates and settings
// records stay alive as long as the scene holds them, whatever happens to the LevelData.
#include <memory>

#include "Engine/Navigation/NavMeshSettings.h"
#include "Engine/Scene/Scene.h"
#include "Level/LevelData.h"

namespace Level {

class LevelBuilder {
public:
    // Loads `scene` with the level. Throws std::runtime_error naming what could not be built (a
    // navigation mesh the geometry does not allow, for instance). `navigation` says how the mesh is
    // sampled; tests and benchmarks that build many flat levels pass a coarser one.
    static void Build(Engine::Scene::Scene& scene, const std::shared_ptr<const LevelData>& level,
                      const Engine::Navigation::NavMeshSettings& navigation = {});

    // Creates the level's objects; call inside Scene::Load (Build does).
    static void Populate(Engine::Scene::Scene& scene, const LevelData& level,
                         const Engine::Navigation::NavMeshSettings& navigation = {});
};

}  // namespace Level
