#pragma once
// The boot sequence: runs in the creation step of the scene's one Boot component, before any
// other component's first frame. Creates and registers the long-lived models and systems.
#include "Engine/Scene/Component.h"

namespace Codebase::Core {

class Boot : public Engine::Scene::Component {
public:
    void Awake() override;

private:
    void InitializeSystems();
    void LoadGame();
};

}  // namespace Codebase::Core
