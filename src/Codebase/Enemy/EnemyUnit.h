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
    // The fields every frame's steps read come first and together (in declaration order), so a
    // crowd's enemies cost few cache lines each; the rest follow.
public:
    float AggroTimer = 0.0f;      // seconds of aggression left
    float AttackCooldown = 0.0f;  // seconds until the next strike may come
    // Set while beyond the leash once health was refilled there, to LeashHealth; a new life clears it.
    bool LeashRefilled = false;

private:
    bool walkingSet = false;  // the flags this step last set on flagsSetOn
    bool attackingSet = false;
    float patrolTimer = 0.0f;
    std::shared_ptr<const EnemySpawnerConfig> config;
    // The animator this step last set its flags on.
    Engine::Scene::Ref<Engine::Animation::Animator> flagsSetOn;

public:
    Engine::Scene::Ref<Engine::Animation::Animator> animator;
    std::optional<Engine::Scene::Vector3> LastDestination;
    Engine::Scene::Vector3 CurrentSpawnerPatrolPoint{0.0f};
    double LeashHealth = 0.0;
    std::shared_ptr<const Engine::Scene::Template> healthBarTemplate;

    // Starts a new life: fresh stats, full health, calm, first patrol point.
    void Initialize(std::shared_ptr<const EnemySpawnerConfig> config, Engine::Scene::Vector3 center);
    void UpdatePatrolPoint();

    void Update() override;
    void OnDisable() override;

    const EnemySpawnerConfig& Config() const {
        if (!config) {
            NeverInitialised();
        }
        return *config;
    }
    const std::shared_ptr<const Enemy::ArmorConfig>& ArmorConfig() const { return Config().ArmorConfig; }
    bool IsStatic() const { return Config().IsStatic; }
    float AggroRange() const { return Config().AggroRange; }
    float AggroDuration() const { return Config().AggroDuration; }
    Enemy::WeaponType DamageType() const { return Config().WeaponType; }
    const std::shared_ptr<const Player::Inventory::ItemConfig>& ItemReward() const {
        return Config().ItemReward;
    }
    const std::vector<std::shared_ptr<Unit::StatModifier>>& StatRewards() const {
        return Config().StatRewards;
    }

private:
    [[noreturn]] void NeverInitialised() const;

    Engine::Scene::Vector3 patrolCenter{0.0f};
};

}  // namespace Codebase::Enemy
