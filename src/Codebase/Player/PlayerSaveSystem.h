#pragma once
// The autosave: saves the game about a second after start, then every five seconds.
#include "Engine/Scene/Component.h"

namespace Codebase::Player {

class PlayerSaveSystem : public Engine::Scene::Component {
public:
    // Seconds of game time until the next save.
    float timer = 1.0f;

    void Update() override;
};

}  // namespace Codebase::Player
