#include "Codebase/Enemy/EnemyUnit.h"

#include <stdexcept>
#include <vector>

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Random.h"
#include "Engine/Scene/Time.h"

namespace Codebase::Enemy {

using Engine::Scene::Random;

void EnemyUnit::NeverInitialised() const {
    throw std::logic_error("the enemy '" + GetGameObject().Name() + "' was never initialised by a spawner");
}

void EnemyUnit::Initialize(std::shared_ptr<const EnemySpawnerConfig> cfg, Engine::Scene::Vector3 center) {
    config = std::move(cfg);
    initialised = config != nullptr;
    if (!initialised) {
        NeverInitialised();
    }
    isStatic = config->IsStatic;
    aggroRange = config->AggroRange;
    aggroDuration = config->AggroDuration;
    patrolCenter = center;
    // The enemy's stats in one block, read where they lie together: the fight reads some every
    // frame for every enemy near the player, and a crowd's separately made stats lie all over the heap.
    auto block = std::make_shared<std::vector<Unit::Stat>>();
    block->reserve(config->Stats.size());
    for (const auto& s : config->Stats) {
        block->emplace_back(s->BaseValue, s->Type);
    }
    Stats.clear();
    for (Unit::Stat& stat : *block) {
        Stats.emplace_back(block, &stat);
    }
    const Unit::Stat* health = FindStat(Unit::StatType::Health);
    if (health == nullptr) {
        throw std::logic_error("the spawner settings of '" + GetGameObject().Name() +
                               "' have no Health stat");
    }
    HealthWillChange();
    CurrentHealth = health->Get();
    LeashRefilled = false;
    AggroTimer = 0.0f;
    SetupHealthBar(healthBarTemplate);
    UpdatePatrolPoint();
}

void EnemyUnit::UpdatePatrolPoint() {
    // Three draws, in this order: the timer, then x, then z.
    patrolTimer = static_cast<float>(Random::Range(1, 8));
    const float a = Random::Range(-0.5f, 0.5f);
    const float b = Random::Range(-0.5f, 0.5f);
    const auto area = Config().SpawnArea;
    CurrentSpawnerPatrolPoint = {patrolCenter.x + area.x * a, patrolCenter.y, patrolCenter.z + area.y * b};
}

void EnemyUnit::Update() {
    if (auto* anim = animator.Get()) {
        const auto* agent = Agent.Get();
        const bool walking = agent != nullptr && glm::length(agent->Velocity()) > 1.0f;
        const bool attacking = AttackCooldown > 0.0f;
        // Only this step sets the two flags: while they stay as last set, the animator is left alone.
        if (flagsSetOn.Get() != anim || walking != walkingSet || attacking != attackingSet) {
            anim->SetBool("isWalking", walking);
            anim->SetBool("isAttacking", attacking);
            flagsSetOn = anim;
            walkingSet = walking;
            attackingSet = attacking;
        }
    }
    if (patrolTimer > 0.0f) {
        patrolTimer -= Engine::Scene::Time::deltaTime;
    } else {
        UpdatePatrolPoint();
    }
}

void EnemyUnit::OnDisable() {
    Dispose();
}

}  // namespace Codebase::Enemy
