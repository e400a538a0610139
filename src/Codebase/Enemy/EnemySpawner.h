#pragma once
// Keeps a configured number of enemies of one kind alive around itself, brings killed ones back
// one per respawn cooldown, and hands out the rewards of every kill.
#include <memory>
#include <vector>

#include "Codebase/Enemy/EnemySpawnerConfig.h"
#include "Codebase/Enemy/EnemyUnit.h"
#include "Codebase/Utilities/ObjectPool/ObjectPool.h"
#include "Engine/Scene/Component.h"

namespace Codebase::Unit {
class UnitCore;
}

namespace Codebase::Enemy {

class EnemyUnit;

class EnemySpawner : public Engine::Scene::Component {
public:
    std::shared_ptr<const EnemySpawnerConfig> config;
    std::shared_ptr<const Engine::Scene::Template> view;  // status view, used when ShowCooldown is set

    void Start() override;
    void Update() override;

    void SetupView();
    void Spawn();
    void HandleDeath(Unit::UnitCore& unit);
    void GrantStatReward();
    void GrantItemSlotReward();
    void GrantItemReward();

    float BaseCooldown() const { return config->Cooldown; }
    float Cooldown() const { return cooldown; }
    bool AnyoneAlive() const { return !units.empty(); }
    const std::vector<Engine::Scene::Ref<EnemyUnit>>& Units() const { return units; }
    // Kills made at this spawner since the start of the run (for the run report).
    int KillCount() const { return kills; }

private:
    struct Subscription {
        Engine::Scene::Ref<EnemyUnit> unit;
        int id;
    };

    std::vector<Engine::Scene::Ref<EnemyUnit>> units;
    Tarnwick::Utilities::ObjectPool<EnemyUnit> unitPool;
    std::vector<Subscription> subscriptions;
    float cooldown = 0.0f;
    int kills = 0;
};

}  // namespace Codebase::Enemy
