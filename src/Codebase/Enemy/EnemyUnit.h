#pragma once
// An enemy: a unit that lives many lives through its spawner's pool. Its own step drives the
// animation flags and re-rolls the patrol point; the behaviour is EnemyAttackSystem's.
#include <memory>
#include <optional>

#include "Codebase/Enemy/EnemySpawnerConfig.h"
#include "Codebase/Unit/UnitCore.h"
#include "Engine/Animation/Animator.h"

namespace Codebase::Enemy {

class EnemyUnit : public Unit::UnitCore {
    // The fields every frame's steps read lie together after the unit's health, in declaration
    // order, in two cache lines: first what the enemy's own step reads, then what the behaviour
    // reads (with the spawner settings it reads, copied at each new life); the rest follow.
private:
    // The animator this step last set its flags on, and the flags it set.
    Engine::Scene::Ref<Engine::Animation::Animator> flagsSetOn;

public:
    Engine::Scene::Ref<Engine::Animation::Animator> animator;

private:
    float patrolTimer = 0.0f;
    bool walkingSet = false;
    bool attackingSet = false;
    bool initialised = false;  // config is set
    bool isStatic = false;

public:
    double LeashHealth = 0.0;
    float AggroTimer = 0.0f;      // seconds of aggression left
    float AttackCooldown = 0.0f;  // seconds until the next strike may come

private:
    float aggroRange = 0.0f;
    float aggroDuration = 0.0f;

public:
    std::optional<Engine::Scene::Vector3> LastDestination;
    Engine::Scene::Vector3 CurrentSpawnerPatrolPoint{0.0f};
    // Set while beyond the leash once health was refilled there, to LeashHealth; a new life clears it.
    bool LeashRefilled = false;
    std::shared_ptr<const Engine::Scene::Template> healthBarTemplate;

private:
    std::shared_ptr<const EnemySpawnerConfig> config;

public:
    // Starts a new life: fresh stats, full health, calm, first patrol point.
    void Initialize(std::shared_ptr<const EnemySpawnerConfig> config, Engine::Scene::Vector3 center);
    void UpdatePatrolPoint();

    void Update() override;
    void OnDisable() override;

    // Asks for the memory the frame's walks read of this enemy besides its first line: its health
    // and state, and its placement.
    void PrefetchState() const noexcept {
        __builtin_prefetch(&CurrentHealth);
        __builtin_prefetch(&LeashRefilled);
        __builtin_prefetch(&GetGameObject());
    }

    const EnemySpawnerConfig& Config() const {
        if (!config) {
            NeverInitialised();
        }
        return *config;
    }
    const std::shared_ptr<const Enemy::ArmorConfig>& ArmorConfig() const { return Config().ArmorConfig; }
    bool IsStatic() const { return Hot(isStatic); }
    float AggroRange() const { return Hot(aggroRange); }
    float AggroDuration() const { return Hot(aggroDuration); }
    Enemy::WeaponType DamageType() const { return Config().WeaponType; }
    const std::shared_ptr<const Player::Inventory::ItemConfig>& ItemReward() const {
        return Config().ItemReward;
    }
    const std::vector<std::shared_ptr<Unit::StatModifier>>& StatRewards() const {
        return Config().StatRewards;
    }

private:
    [[noreturn]] void NeverInitialised() const;
    // A copied setting, read without the settings' own memory.
    template <class T>
    const T& Hot(const T& field) const {
        if (!initialised) {
            NeverInitialised();
        }
        return field;
    }

    Engine::Scene::Vector3 patrolCenter{0.0f};
};

}  // namespace Codebase::Enemy
