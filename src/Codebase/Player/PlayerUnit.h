#pragma once
// The player's creature: a unit that regenerates and remembers whom it attacks.
#include "Codebase/Unit/UnitCore.h"

namespace Codebase::Enemy {
class EnemyUnit;
}

namespace Codebase::Player {

class PlayerUnit : public Unit::UnitCore {
public:
    // Chosen and cleared by the player's attack.
    Engine::Scene::Ref<Enemy::EnemyUnit> CurrentTarget;

    void Update() override;
};

}  // namespace Codebase::Player
