#include "Codebase/Unit/UnitDamageSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "Codebase/Core/World.h"
#include "Codebase/Enemy/EnemyUnit.h"
#include "Codebase/Player/Inventory/ItemSlotModel.h"
#include "Codebase/Player/PlayerModel.h"
#include "Codebase/Unit/DamageEvents.h"
#include "Codebase/Unit/WeaponStat.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Log.h"
#include "Engine/Scene/Time.h"
#include "Engine/Text/NumberFormat.h"

namespace Codebase::Unit {
namespace {

using Engine::Text::NumberFormat;

UnitCore& Require(const Engine::Scene::Ref<UnitCore>& unit, const char* role) {
    if (UnitCore* u = unit.Get()) {
        return *u;
    }
    throw std::invalid_argument(std::string("the hit has no ") + role + " unit");
}

// Five decimals, ties to even; values too large to scale are already whole.
double RoundTo5(double v) {
    if (std::fabs(v) >= 1e16) {
        return v;
    }
    return std::nearbyint(v * 100000.0) / 100000.0;
}

}  // namespace

StatType UnitDamageSystem::WeaponTypeToDefence(Enemy::WeaponType type, bool percent) {
    if (const auto stat = WeaponStat::Find(type, true, percent)) {
        return *stat;
    }
    const std::string value = std::to_string(static_cast<std::int32_t>(type));
    throw std::out_of_range("type: " + value + " is not a weapon type (parameter 'type', actual value " +
                            value + ")");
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
    // Every check comes before the first change: a failed hit changes nothing.
    const auto& armor = target->ArmorConfig();
    if (!armor) {
        throw std::logic_error("the enemy '" + target->GetGameObject().Name() + "' has no armour");
    }
    const Enemy::Armor* a = armor->Find(data.DamageType);
    if (a == nullptr) {
        throw std::logic_error("the armour '" + armor->Name + "' of '" + target->GetGameObject().Name() +
                               "' has no entry for " + Enemy::WeaponTypeName(data.DamageType));
    }
    UnitCore& source = Require(data.Source, "source");
    if (!data.Weapon || !data.Weapon->Config) {
        throw std::invalid_argument("a hit on the enemy '" + target->GetGameObject().Name() +
                                    "' needs the striking weapon and its configuration");
    }
    const auto& weapon = *data.Weapon;
    const double b = source.GetStatValue(StatType::Damage);
    const double w = weapon.Damage();
    const double f = source.GetStatValue(weapon.Config->DamageStatTypeFlat);
    const double p = source.GetStatValue(weapon.Config->DamageStatTypePercent);
    // Single precision, then widened: a Resist of 0.3 gives the float nearest 0.7, not the double.
    const double k = static_cast<double>(1.0f - a->Resist);
    // Not clamped: a resist above 1 or a negative multiplier heals.
    const double d = p * ((b + w + f) * k);
    ++hits;
    Core::Events::Raise<EnemyStruck>(data.DamageType);

    target->HealthWillChange();
    target->CurrentHealth -= d;
    // On every hit that leaves the enemy at or below 0; its spawner unsubscribes on the first.
    if (target->CurrentHealth <= 0.0 && target->OnDied.HasSubscribers()) {
        target->OnDied.Invoke(*target);
    }
    Core::Events::Raise<DamageDealt>(data, d, static_cast<double>(a->Resist));
    Engine::Scene::Log::Debug(
        "Dealt " + NumberFormat::General(RoundTo5(d)) + " dmg to " + target->GetGameObject().Name() +
        " with " + weapon.Config->Key + " (" + NumberFormat::General(b) + " base + " +
        NumberFormat::General(w) + " from weapon + " + NumberFormat::General(f) + " from type), " +
        NumberFormat::General(a->Resist) + " resist, weapon/armor type: " +
        Enemy::WeaponTypeName(weapon.Config->DamageType) + " / " + Enemy::WeaponTypeName(a->Type));
}

void UnitDamageSystem::ApplyDamageToPlayer(const HitData& data) {
    const StatType tf = WeaponTypeToDefence(data.DamageType, false);
    const StatType tp = WeaponTypeToDefence(data.DamageType, true);
    UnitCore& source = Require(data.Source, "source");
    UnitCore& target = Require(data.Target, "target");
    const double b = source.GetStatValue(StatType::Damage);
    const double df = target.GetStatValue(tf);
    const double dp = target.GetStatValue(tp);
    // Each factor is clamped on its own: more defence never turns into damage (two negative
    // factors would otherwise multiply into a positive hit).
    const double d = std::max(b - df, 0.0) * std::max(1.0 - dp, 0.0);
    // A hit the defences swallow leaves no trace, not even the time of the hit.
    if (d <= 0.0) {
        return;
    }
    ++hits;
    Core::Events::Raise<PlayerStruck>();
    target.HealthWillChange();
    target.CurrentHealth -= d;
    target.LastDamageGet = static_cast<double>(Engine::Scene::Time::time);
    Core::Events::Raise<DamageDealt>(data, d, 1.0 - b / d);
    if (target.CurrentHealth <= 0.0) {
        Core::World::Require<Player::PlayerModel>().Revive();
        Core::Events::Raise<PlayerRevived>();
    }
}

}  // namespace Codebase::Unit
