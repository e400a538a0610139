#pragma once
// Puts the HUD into a scene: the world overlay with its damage numbers, and above it the screen
// canvas with the joystick, the reward popups, the gate label and the hotbar with its bag button,
// and on a canvas above them the inventory screen with its toggle. The units and spawners take
// their health-bar and status-view templates from here too.
#include <memory>

#include "Engine/Scene/Template.h"

namespace Engine::Scene {
class Scene;
}

namespace Codebase::UI {

class Hud {
public:
    Hud() = delete;

    // Creates the canvases and the screen widgets; call while the scene loads.
    static void Build(Engine::Scene::Scene& scene);

    static const std::shared_ptr<const Engine::Scene::Template>& PlayerHealthBar();
    static const std::shared_ptr<const Engine::Scene::Template>& EnemyHealthBar();
    static const std::shared_ptr<const Engine::Scene::Template>& SpawnerStatus();
};

}  // namespace Codebase::UI
