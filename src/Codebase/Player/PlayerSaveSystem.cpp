#include "Codebase/Player/PlayerSaveSystem.h"

#include "Codebase/Core/SaveSystem.h"
#include "Codebase/Core/World.h"
#include "Engine/Scene/Time.h"

namespace Codebase::Player {

void PlayerSaveSystem::Update() {
    using Engine::Scene::Time;
    if (timer > 0.0f) {
        // The game clock stands still on a paused world (deltaTime 0), the real one does not.
        timer -= Time::deltaTime > 0.0f ? Time::deltaTime : Time::unscaledDeltaTime;
        return;
    }
    // Rewound before saving, so a save that fails is tried again a period later, not every frame.
    timer = 5.0f;
    Core::World::Require<Core::SaveSystem>().Save();
}

}  // namespace Codebase::Player
