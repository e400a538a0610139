#include "Codebase/Enemy/EnemyAttackSystem.h"

#include <stdexcept>

#include "Codebase/Core/World.h"
#include "Codebase/Enemy/EnemiesModel.h"
#include "Codebase/Enemy/EnemyUnit.h"
#include "Codebase/Player/PlayerModel.h"
#include "Codebase/Unit/UnitDamageSystem.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Time.h"

namespace Codebase::Enemy {

using Unit::StatType;

void EnemyAttackSystem::Start() {
    playerModel = &Core::World::Require<Player::PlayerModel>();
    enemiesModel = &Core::World::Require<EnemiesModel>();
}

namespace {

// Nearly equal destinations are not sent again, so the agent does not re-plan every frame.
void SendDestination(EnemyUnit& enemy, Engine::Scene::Vector3 destination) {
    if (enemy.LastDestination &&
        glm::distance(*enemy.LastDestination, destination) <= EnemyAttackSystem::DestinationTolerance) {
        return;
    }
    auto* agent = enemy.Agent.Get();
    if (agent == nullptr) {
        throw std::logic_error("the enemy '" + enemy.GetGameObject().Name() + "' has no navigation agent");
    }
    agent->SetDestination(destination);
    enemy.LastDestination = destination;
}

}  // namespace

void EnemyAttackSystem::Update() {
    const float dt = Engine::Scene::Time::deltaTime;
    playerModel = &Core::World::Require<Player::PlayerModel>();
    // Index loop: a lethal strike revives the player inside this walk, which touches every enemy
    // but never changes the list; later enemies then see the player at the firecamp.
    const auto& enemies = enemiesModel->Enemies;
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        // The walk reads an enemy's first line, then its state and its placement, which that line
        // leads to: the first line is asked for early, the rest once it has arrived.
        if (i + PrefetchAhead < enemies.size()) {
            enemies[i + PrefetchAhead].Prefetch();
        }
        if (i + PrefetchAhead / 2 < enemies.size()) {
            if (const EnemyUnit* coming = enemies[i + PrefetchAhead / 2].Get()) {
                coming->PrefetchState();
            }
        }
        EnemyUnit* enemy = enemies[i].Get();
        if (enemy == nullptr || enemy->IsStatic() || enemy->IsDead()) {
            continue;
        }
        // Stops at or below 0 instead of running on.
        if (enemy->AttackCooldown > 0.0f) {
            enemy->AttackCooldown -= dt;
        }
        Player::PlayerUnit& player = playerModel->RequireUnit();
        const float d = Unit::UnitCore::Distance(*enemy, player);
        // Beyond the leash health stays full. Refilled when the enemy crosses it and again only if
        // something took health since: its Health stat is fixed for a life, so the result is the
        // same as refilling every frame.
        if (d > LeashDistance) {
            if (!enemy->LeashRefilled || enemy->CurrentHealth != enemy->LeashHealth) {
                enemy->HealthWillChange();
                enemy->CurrentHealth = enemy->GetStatValue(StatType::Health);
                enemy->LeashHealth = enemy->CurrentHealth;
                enemy->LeashRefilled = true;
            }
        } else {
            enemy->LeashRefilled = false;
        }
        // Exactly at the aggro range counts as near for this test but does not refill the timer.
        if (d > enemy->AggroRange() && enemy->AggroTimer <= 0.0f && player.CurrentTarget.Get() != enemy) {
            SendDestination(*enemy, enemy->CurrentSpawnerPatrolPoint);
            continue;
        }
        // Read only here: a patrolling enemy has no use for it.
        const double r = enemy->GetStatValue(StatType::AttackRange);
        enemy->AggroTimer -= dt;
        if (d < enemy->AggroRange()) {
            enemy->AggroTimer = enemy->AggroDuration();
        }
        // Formed in single precision: it holds its ground once the player is inside range less the margin.
        const float holdLimit = d + HoldingMargin;
        const auto goal = r > static_cast<double>(holdLimit) ? enemy->GetTransform().Position()
                                                             : player.GetTransform().Position();
        SendDestination(*enemy, goal);
        if (r > static_cast<double>(d)) {
            Attack(*enemy);
        }
    }
}

void EnemyAttackSystem::Attack(EnemyUnit& enemy) {
    if (enemy.AttackCooldown > 0.0f) {
        return;
    }
    Unit::HitData hit;
    hit.Source = Engine::Scene::Ref<Unit::UnitCore>(&enemy);
    hit.Target = Engine::Scene::Ref<Unit::UnitCore>(&playerModel->RequireUnit());
    hit.DamageType = enemy.DamageType();
    Core::World::Require<Unit::UnitDamageSystem>().ApplyDamage(hit);
    enemy.AttackCooldown = static_cast<float>(enemy.GetStatValue(StatType::AttackCooldown));
}

}  // namespace Codebase::Enemy
