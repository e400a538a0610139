#pragma once
// The settings record shared by one spawner and every enemy it makes.
#include <cstdint>
#include <memory>
#include <vector>

#include "Codebase/Enemy/ArmorConfig.h"
#include "Codebase/Enemy/WeaponType.h"
#include "Codebase/Player/Inventory/ItemConfig.h"
#include "Codebase/Unit/Stat.h"
#include "Codebase/Unit/StatModifier.h"
#include "Engine/Scene/Math.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Template.h"

namespace Codebase::Gates {
class Gate;
}

namespace Codebase::Enemy {

struct EnemySpawnerConfig {
    std::shared_ptr<const Engine::Scene::Template> Template;  // of an EnemyUnit
    Engine::Scene::Vector2 SpawnArea{0.0f};                   // x: extent along world X, y: along world Z
    std::int32_t Count = 0;
    std::vector<std::shared_ptr<Unit::Stat>> Stats;
    Enemy::WeaponType WeaponType = Enemy::WeaponType::Stabbing;
    std::shared_ptr<const Enemy::ArmorConfig> ArmorConfig;
    float Cooldown = 0.0f;  // respawn cooldown, seconds
    bool ShowCooldown = false;
    float AggroRange = 0.0f;
    float AggroDuration = 0.0f;  // seconds
    bool IsStatic = false;
    std::vector<std::shared_ptr<Unit::StatModifier>> StatRewards;
    std::shared_ptr<const Player::Inventory::ItemConfig> ItemReward;
    std::int32_t SlotReward = 0;
    std::vector<Engine::Scene::Ref<Codebase::Gates::Gate>> Gates;
    std::int32_t RewardedGpmIndex = 0;
    std::int32_t RewardedPoolIndex = 0;
};

}  // namespace Codebase::Enemy
