#include "Codebase/Unit/UnitDamageSystem.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

#include "Codebase/Core/World.h"
#include "Codebase/Enemy/EnemyUnit.h"
#include "Codebase/Player/Inventory/ItemSlotModel.h"
#include "Codebase/Player/PlayerModel.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Log.h"
#include "Engine/Scene/Time.h"

namespace Codebase::Unit {
namespace {

UnitCore& Require(const Engine::Scene::Ref<UnitCore>& unit, const char* role) {
    if (UnitCore* u = unit.Get()) {
        return *u;
    }
    throw std::invalid_argument(std::string("the hit has no ") + role + " unit");
}

// Rounded to 5 decimals with ties to even, as the damage line prints it. ({} prints the
// shortest text that reads back, the general format.)
double RoundTo5(double v) {
    const double scaled = v * 100000.0;
    return std::nearbyint(scaled) / 100000.0;
}

}  // namespace

StatType UnitDamageSystem::WeaponTypeToDefence(Enemy::WeaponType type, bool percent) {
    switch (type) {
        case Enemy::WeaponType::Stabbing:
            return percent ? StatType::StabDefencePercent : StatType::StabDefenceFlat;
        case Enemy::WeaponType::Cutting:
            return percent ? StatType::CutDefencePercent : StatType::CutDefenceFlat;
        case Enemy::WeaponType::Magic:
            return percent ? StatType::MagicDefencePercent : StatType::MagicDefenceFlat;
        case Enemy::WeaponType::Buckshot:
            return percent ? StatType::BuckshotDefencePercent : StatType::BuckshotDefenceFlat;
    }
    throw std::out_of_range("type: " + std::to_string(static_cast<int>(type)) + " is not a weapon type");
}

void UnitDamageSystem::ApplyDamage(const HitData& data) {
    if (dynamic_cast<Enemy::EnemyUnit*>(data.Target.Get()) != nullptr) {
        ApplyDamageToEnemy(data);
    } else {
        ApplyDamageToPlayer(data);
    }
}

void UnitDamageSystem::ApplyDamageToEnemy(const HitData& data) {
    auto* target = dynamic_cast<Enemy::EnemyUnit*>(data.Target.Get());
    if (target == nullptr) {
        throw std::invalid_argument("the hit's target is not an enemy");
    }
    UnitCore& source = Require(data.Source, "source");
    const auto& armor = target->ArmorConfig();
    if (!armor) {
        throw std::logic_error("the enemy '" + target->GetGameObject().Name() + "' has no armour");
    }
    const Enemy::Armor* a = armor->Find(data.DamageType);
    if (a == nullptr) {
        throw std::logic_error("the armour '" + armor->Name + "' has no entry for " +
                               Enemy::WeaponTypeName(data.DamageType));
    }
    if (!data.Weapon) {
        throw std::invalid_argument("a hit on an enemy needs the striking weapon");
    }
    const auto& weapon = *data.Weapon;
    const double b = source.GetStatValue(StatType::Damage);
    const double w = weapon.Damage();
    const double f = source.GetStatValue(weapon.Config->DamageStatTypeFlat);
    const double p = source.GetStatValue(weapon.Config->DamageStatTypePercent);
    // The resist factor is taken in single precision, then widened.
    const double k = static_cast<double>(1.0f - a->Resist);
    const double d = p * ((b + w + f) * k);
    ++hits;

    target->CurrentHealth -= d;
    if (target->CurrentHealth <= 0.0 && target->OnDied.HasSubscribers()) {
        target->OnDied.Invoke(*target);
    }
    Engine::Scene::Log::Debug(fmt::format(
        "Dealt {} dmg to {} with {} ({} base + {} from weapon + {} from type), {} resist, weapon/armor type: {} / {}",
        RoundTo5(d), target->GetGameObject().Name(), weapon.Config->Key, b, w, f, a->Resist,
        Enemy::WeaponTypeName(weapon.Config->DamageType),
        Enemy::WeaponTypeName(a->Type)));
}

void UnitDamageSystem::ApplyDamageToPlayer(const HitData& data) {
    const StatType tf = WeaponTypeToDefence(data.DamageType, false);
    const StatType tp = WeaponTypeToDefence(data.DamageType, true);
    UnitCore& source = Require(data.Source, "source");
    UnitCore& target = Require(data.Target, "target");
    const double b = source.GetStatValue(StatType::Damage);
    const double df = target.GetStatValue(tf);
    const double dp = target.GetStatValue(tp);
    const double d = std::max((b - df) * (1.0 - dp), 0.0);
    if (d <= 0.0) {
        return;
    }
    ++hits;
    target.CurrentHealth -= d;
    target.LastDamageGet = static_cast<double>(Engine::Scene::Time::time);
    if (target.CurrentHealth <= 0.0) {
        Core::World::Require<Player::PlayerModel>().Revive();
    }
}

}  // namespace Codebase::Unit
