#pragma once
// Creates the player's unit on the first frame, at the spawn point or where the save left it.
#include <memory>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Template.h"
#include "Engine/Scene/Transform.h"

namespace Codebase::Player {

class PlayerFactory : public Engine::Scene::Component {
public:
    std::shared_ptr<const Engine::Scene::Template> template_;
    Engine::Scene::Ref<Engine::Scene::Transform> spawnPoint;

    void Start() override;
};

}  // namespace Codebase::Player
