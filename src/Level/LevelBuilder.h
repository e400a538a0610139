#pragma once
// Builds the game's one scene from a loaded level: the boot object, the navigation mesh, the main
// camera, the player's factory and unit template, the fight systems, the firecamp, the gates, the
// spawners with their enemy templates, and (with the renderer) the looks and the joystick.
//
// Everything the scene keeps from the level is shared: the catalogues, templates and settings
// records stay alive as long as the scene holds them, whatever happens to the LevelData.
#include <memory>
#include <string>

#include "Engine/Navigation/NavMeshSettings.h"
#include "Engine/Scene/Math.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Template.h"
#include "Level/LevelData.h"

namespace Level {

class LevelBuilder {
public:
    // Loads `scene` with the level. Throws std::runtime_error naming what could not be built (a
    // navigation mesh the geometry does not allow, for instance). `navigation` says how the mesh is
    // sampled; tests and benchmarks that build many flat levels pass a coarser one.
    static void Build(Engine::Scene::Scene& scene, const std::shared_ptr<const LevelData>& level,
                      const Engine::Navigation::NavMeshSettings& navigation = {});

    // Creates the level's objects; call inside Scene::Load (Build does). The player's attack has an
    // object of its own ("PlayerAttack"), so a test can leave the player's targeting to itself by
    // deactivating it before the first frame.
    static void Populate(Engine::Scene::Scene& scene, const LevelData& level,
                         const Engine::Navigation::NavMeshSettings& navigation = {});

    static std::shared_ptr<const Engine::Scene::Template> PlayerTemplate(const LevelPlayer& player);
    static std::shared_ptr<const Engine::Scene::Template> EnemyTemplate(const EnemyKindDef& kind);
    // The view of an item in the world (a weapon hanging from a tentacle). Made once per loaded
    // level, as the items are read, and shared by every scene built from it.
    static std::shared_ptr<const Engine::Scene::Template> ItemView(const std::string& key,
                                                                   const LookDef& look);

    // Where the camera rig wants the camera when the player stands at `target`.
    static Engine::Scene::Vector3 CameraPosition(const Codebase::Camera::CameraSettings& camera,
                                                 Engine::Scene::Vector3 target);
};

}  // namespace Level
