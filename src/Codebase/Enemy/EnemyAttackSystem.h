#pragma once
// The behaviour of every enemy in play: patrol or aggression, where each walks, whether it
// strikes the player, and the leash heal when the player runs far away.
#include "Engine/Scene/Component.h"

namespace Codebase::Unit {
class UnitCore;
}
namespace Codebase::Player {
class PlayerModel;
class PlayerUnit;
}  // namespace Codebase::Player

namespace Codebase::Enemy {

class EnemiesModel;
class EnemyUnit;

class EnemyAttackSystem : public Engine::Scene::Component {
public:
    static constexpr float LeashDistance = 30.0f;
    static constexpr float DestinationTolerance = 0.5f;
    static constexpr float HoldingMargin = 0.5f;
    // Enemies ahead in the walk whose memory is asked for early.
    static constexpr std::size_t PrefetchAhead = 16;

    void Start() override;
    void Update() override;

    void Attack(EnemyUnit& enemy);

private:
    Player::PlayerModel* playerModel = nullptr;
    EnemiesModel* enemiesModel = nullptr;
};

}  // namespace Codebase::Enemy
