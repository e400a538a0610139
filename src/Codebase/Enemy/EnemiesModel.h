#pragma once
// Every enemy in play, in spawn order.
#include <vector>

#include "Engine/Scene/Ref.h"

namespace Codebase::Enemy {

class EnemyUnit;

class EnemiesModel {
public:
    std::vector<Engine::Scene::Ref<EnemyUnit>> Enemies;
};

}  // namespace Codebase::Enemy
