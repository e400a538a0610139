#pragma once
// What the level attaches for the renderer: looks, lights and hit bursts, nothing the game
// steps. Headless runs carry the same components; the renderer simply never draws them.
#include "Engine/Render/Look.h"
#include "Engine/Render/Tint.h"
#include "Engine/Render/Tube.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Level/LevelData.h"

namespace Level {

class SceneDecor {
public:
    // The look's shape and its parts; parts without a turn share the object, turned ones get a
    // child object each.
    static void AddLook(Engine::Scene::GameObject& obj, const LookDef& look);
    // One shape of a look, without its parts.
    static Engine::Render::Look& AddShape(Engine::Scene::GameObject& obj, const LookDef& def);

    // The player's unit template: body look and eyes; each tentacle object gets its own look.
    // Returns the body object (its looks and eyes), scaled by the body view as the creature walks.
    static Engine::Scene::Transform& DecoratePlayer(Engine::Scene::GameObject& root,
                                                    const LevelPlayer& player);
    // A chain of bones (its animator) drawn as a tapering tube.
    static Engine::Render::Tube& DecorateTentacle(Engine::Scene::GameObject& tentacle,
                                                  const TentacleDef& tentacles);
    // Returns the tint that flashes the enemy when hit.
    static Engine::Render::Tint& DecorateEnemy(Engine::Scene::GameObject& root, const EnemyKindDef& kind);
    // The burst left where an enemy of this kind dies, in its colour.
    static void DecorateDeathBurst(Engine::Scene::GameObject& root, const EnemyKindDef& kind);
    static void DecorateGate(Engine::Scene::GameObject& gate, const GateDef& def);
    // Logs, flame, a ring showing the healing radius and a flickering light.
    static void DecorateFirecamp(Engine::Scene::GameObject& firecamp, const FirecampDef& def);
    // The flash made where the player's weapon strikes.
    static void DecorateHitEffect(Engine::Scene::GameObject& root);
    // Ground planes, walls and obstacles.
    static void AddScenery(Engine::Scene::Scene& scene, const GroundDef& ground);
};

}  // namespace Level
