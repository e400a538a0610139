#pragma once
// Keeps a configured number of enemies of one kind alive around itself, brings killed ones back
// one per respawn cooldown, and hands out the rewards of every kill.
#include <memory>
#include <string>
#include <string_view>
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
    // Listed by the scene, so views that look for spawners do not walk every object.
    using SceneList = EnemySpawner;
    std::shared_ptr<const EnemySpawnerConfig> config;
    std::shared_ptr<const Engine::Scene::Template> view;  // status view, used when ShowCooldown is set

    void Start() override;
    void Update() override;
    // Lets go of the death notifications of enemies that outlive the spawner.
    void OnDestroy() override;

    void SetupView();
    void Spawn();
    void HandleDeath(Unit::UnitCore& unit);
    void GrantStatReward();
    void GrantItemSlotReward();
    void GrantItemReward();

    // The popup line of one stat reward: a green plus, the amount in the number formatter's form,
    // then the stat's icon inline. The colour tag is left open.
    static std::string StatRewardText(double shownAmount, std::string_view spriteName);
    // The popup lines composed by the latest GrantStatReward, one per rewarded modifier in list
    // order (the popup view shows them).
    const std::vector<std::string>& LastStatRewardTexts() const { return statRewardTexts; }

    float BaseCooldown() const { return Config().Cooldown; }
    float Cooldown() const { return cooldown; }
    bool AnyoneAlive() const { return !units.empty(); }
    const std::vector<Engine::Scene::Ref<EnemyUnit>>& Units() const { return units; }
    // Kills made at this spawner since the start of the run (for the run report).
    int KillCount() const { return kills; }

private:
    const EnemySpawnerConfig& Config() const;

    struct Subscription {
        Engine::Scene::Ref<EnemyUnit> unit;
        int id;
    };

    std::vector<Engine::Scene::Ref<EnemyUnit>> units;
    Tarnwick::Utilities::ObjectPool<EnemyUnit> unitPool;
    std::vector<Subscription> subscriptions;
    std::vector<std::string> statRewardTexts;
    float cooldown = 0.0f;
    int kills = 0;
};

}  // namespace Codebase::Enemy
