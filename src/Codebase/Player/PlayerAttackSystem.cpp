#include "Codebase/Player/PlayerAttackSystem.h"

#include "Codebase/Core/World.h"
#include "Codebase/Enemy/EnemiesModel.h"
#include "Codebase/Enemy/EnemyUnit.h"
#include "Codebase/Player/PlayerModel.h"
#include "Codebase/Unit/UnitDamageSystem.h"
#include "Engine/Scene/Scene.h"

namespace Codebase::Player {

using Inventory::ItemSlotType;

void PlayerAttackSystem::Start() {
    playerModel = &Core::World::Require<PlayerModel>();
    enemiesModel = &Core::World::Require<Enemy::EnemiesModel>();
}

PlayerUnit& PlayerAttackSystem::GetPlayerUnit() const { return playerModel->RequireUnit(); }

float PlayerAttackSystem::Distance(const Unit::UnitCore& u1, const Unit::UnitCore& u2) {
    return glm::distance(u1.GetTransform().Position(), u2.GetTransform().Position());
}

void PlayerAttackSystem::Update() {
    const double range = playerModel->GetStatValue(Unit::StatType::AttackRange);
    const auto equipped = playerModel->EquippedItems();
    for (const auto& item : equipped) {
        if (item->Config->SlotType == ItemSlotType::Weapon) {
            item->Cooldown -= Engine::Scene::Time::deltaTime;
        }
    }
    Attack();
    // After the attack, so a new target is first struck next frame.
    PlayerUnit& unit = GetPlayerUnit();
    Enemy::EnemyUnit* target = unit.CurrentTarget.Get();
    if (target != nullptr && !target->IsDead() && range > Distance(unit, *target)) {
        return;
    }
    unit.CurrentTarget = nullptr;
    FindTarget(range);
}

void PlayerAttackSystem::Attack() {
    PlayerUnit& unit = GetPlayerUnit();
    Enemy::EnemyUnit* target = unit.CurrentTarget.Get();
    if (target == nullptr || unit.IsDead()) {
        return;
    }
    const Engine::Scene::Ref<Enemy::EnemyUnit> t(target);
    for (const auto& item : playerModel->EquippedItems()) {
        if (item->Config->SlotType != ItemSlotType::Weapon || item->Cooldown > 0.0f) {
            continue;
        }
        item->Cooldown = item->Config->AttackCooldown;
        Unit::HitData hit;
        hit.Source = Engine::Scene::Ref<Unit::UnitCore>(&unit);
        hit.Target = Engine::Scene::Ref<Unit::UnitCore>(t.Get());
        hit.Weapon = item;
        hit.DamageType = item->Config->DamageType;
        Core::World::Require<Unit::UnitDamageSystem>().ApplyDamage(hit);
        if (hitVfx && t) {
            auto& fx = GetScene().Instantiate(*hitVfx, t->GetTransform().Position() + Engine::Scene::Vector3(0, 1, 0),
                                              Engine::Scene::IdentityRotation());
            GetScene().Destroy(fx, HitEffectLifetime);
        }
    }
}

void PlayerAttackSystem::FindTarget(double range) {
    PlayerUnit& unit = GetPlayerUnit();
    for (const auto& enemy : enemiesModel->Enemies) {
        if (Enemy::EnemyUnit* e = enemy.Get(); e != nullptr && Distance(unit, *e) <= range) {
            unit.CurrentTarget = e;
            return;
        }
    }
}

}  // namespace Codebase::Player
