#pragma once
// The autosave: saves the game about a second after start, then every five seconds, also while a
// screen or an ad pauses the world.
#include "Engine/Scene/Component.h"

namespace Codebase::Player {

class PlayerSaveSystem : public Engine::Scene::Component {
public:
    // What the player does on a paused world (equipping on the inventory screen, an ad's reward)
    // must reach the store as soon as what happens in play.
    static constexpr bool RunsWhilePaused = true;

    // Seconds until the next save: of game time while the world runs, of real time while it is
    // paused.
    float timer = 1.0f;

    void Update() override;
};

}  // namespace Codebase::Player
