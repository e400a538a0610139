/*
 * Runs weapon cooldowns down each frame, strikes the current target, then keeps or replaces that
 * target. Start must run first, since it fetches the two models the other methods use. The target
 * is stored on the player's unit, and Update and Attack refill the same equipped list, so Attack
 * is called only after the cooldown walk has ended.
 */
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

void PlayerAttackSystem::Update() {
    const double range = playerModel->GetStatValue(Unit::StatType::AttackRange);
    playerModel->EquippedItems(equipped);
    for (const auto& item : equipped) {
        if (item->Config->SlotType == ItemSlotType::Weapon) {
            // Falls below zero while there is no target, so an idle weapon is ready the moment one
            // is found.
            item->Cooldown -= Engine::Scene::Time::deltaTime;
        }
    }
    Attack();
    // After the attack, so a new target is first struck next frame.
    PlayerUnit& unit = playerModel->RequireUnit();
    Enemy::EnemyUnit* target = unit.CurrentTarget.Get();
    if (target != nullptr && !target->IsDead() && range > Unit::UnitCore::Distance(unit, *target)) {
        return;
    }
    unit.CurrentTarget = nullptr;
    FindTarget(range);
}

void PlayerAttackSystem::Attack() {
    PlayerUnit& unit = playerModel->RequireUnit();
    Enemy::EnemyUnit* target = unit.CurrentTarget.Get();
    if (target == nullptr || unit.IsDead()) {
        return;
    }
    // Taken once: every ready weapon strikes this target, even after an earlier strike killed it.
    const Engine::Scene::Ref<Enemy::EnemyUnit> t(target);
    playerModel->EquippedItems(equipped);
    for (const auto& item : equipped) {
        if (item->Config->SlotType != ItemSlotType::Weapon || item->Cooldown > 0.0f) {
            continue;
        }
        // Set to the full period, not added to what is left: with a cooldown of 1, a value of
        // -0.02 becomes 1, not 0.98, so idle time never builds up extra strikes.
        item->Cooldown = item->Config->AttackCooldown;
        Unit::HitData hit;
        hit.Source = Engine::Scene::Ref<Unit::UnitCore>(&unit);
        hit.Target = Engine::Scene::Ref<Unit::UnitCore>(t.Get());
        hit.Weapon = item;
        hit.DamageType = item->Config->DamageType;
        Core::World::Require<Unit::UnitDamageSystem>().ApplyDamage(hit);
        // Tested again because the damage just applied may have removed the target.
        if (hitVfx && t) {
            auto& fx = GetScene().Instantiate(*hitVfx,
                                              t->GetTransform().Position() + Engine::Scene::Vector3(0, 1, 0),
                                              Engine::Scene::IdentityRotation());
            GetScene().Destroy(fx, HitEffectLifetime);
        }
    }
}

void PlayerAttackSystem::FindTarget(double range) {
    PlayerUnit& unit = playerModel->RequireUnit();
    // Takes the first enemy in list order within range, not the nearest; if none qualifies, the
    // target stays cleared by Update.
    for (const auto& enemy : enemiesModel->Enemies) {
        if (Enemy::EnemyUnit* e = enemy.Get(); e != nullptr && Unit::UnitCore::Distance(unit, *e) <= range) {
            unit.CurrentTarget = e;
            return;
        }
    }
}

}  // namespace Codebase::Player
