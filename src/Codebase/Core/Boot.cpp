#include "Codebase/Core/Boot.h"

#include "Engine/Scene/Time.h"

namespace Codebase::Core {

void Boot::Awake() {
    Engine::Scene::Time::targetFrameRate = 60;
    InitializeSystems();
    LoadGame();
}

void Boot::InitializeSystems() {}

void Boot::LoadGame() {}

}  // namespace Codebase::Core
