#include "Codebase/Player/PlayerSaveSystem.h"

#include "Codebase/Core/SaveSystem.h"
#include "Codebase/Core/World.h"
#include "Engine/Scene/Time.h"

namespace Codebase::Player {

void PlayerSaveSystem::Update() {
    if (timer > 0.0f) {
        timer -= Engine::Scene::Time::deltaTime;
        return;
    }
    // Rewound before saving, so a save that fails is tried again a period later, not every frame.
    timer = 5.0f;
    Core::World::Require<Core::SaveSystem>().Save();
}

}  // namespace Codebase::Player
