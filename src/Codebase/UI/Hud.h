#pragma once
// Puts the HUD into a scene: the world overlay with its damage numbers, and above it the screen
// canvas with the joystick, the goal arrow, the reward popups, the gate label and the hotbar with
// its bag button, and on canvases above them the inventory screen with its toggle and the map. The units and
// spawners take their health-bar and status-view templates from here too.
#include <memory>

#include "Codebase/UI/LevelMap.h"
#include "Engine/Scene/Template.h"

namespace Engine::Scene {
class Scene;
}

namespace Codebase::UI {

class Hud {
public:
    Hud() = delete;

    // Creates the canvases and the screen widgets, the map screen drawing `map`; call while the
    // scene loads.
    static void Build(Engine::Scene::Scene& scene, LevelMap map);

    static const std::shared_ptr<const Engine::Scene::Template>& PlayerHealthBar();
    static const std::shared_ptr<const Engine::Scene::Template>& EnemyHealthBar();
    static const std::shared_ptr<const Engine::Scene::Template>& SpawnerStatus();
};

}  // namespace Codebase::UI
