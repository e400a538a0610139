/*
 * Estimates a fight between the player and one enemy from stats alone, without running it. Two
 * durations are worked out separately: how long the player lasts under the enemy's hits, and how
 * long the equipped weapons take to empty the enemy's health. Readiness then turns their ratio
 * into a score.
 */
#include "Codebase/Enemy/FightOdds.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Codebase/Unit/UnitDamageSystem.h"

namespace Codebase::Enemy {
namespace {

constexpr double Infinite = std::numeric_limits<double>::infinity();

// The first entry of the type counts; a missing stat reads as 0, so callers must handle zero
// before dividing.
double StatOf(const EnemySpawnerConfig& enemy, Unit::StatType type) {
    for (const auto& stat : enemy.Stats) {
        if (stat && stat->Type == type) {
            return stat->Get();
        }
    }
    return 0.0;
}

}  // namespace

double FightOdds::Readiness() const {
    if (Winnable()) {
        return 1.0;
    }
    // An endless Clears is caught first, since infinity over infinity would be NaN. Surviving 20 s
    // of a needed 50 s gives 0.4, unless Winnable already holds.
    return std::isinf(Clears) ? 0.0 : Survives / Clears;
}

FightOdds FightOdds::Of(const Player::PlayerModel& player, const EnemySpawnerConfig& enemy,
                        std::vector<Player::PlayerModel::ItemPtr>& equipped) {
    FightOdds odds;
    const Player::PlayerUnit* unit = player.Unit.Get();
    if (unit == nullptr) {
        return odds;
    }
    // The enemy's hit as the damage rule takes it off the player.
    const double hit =
        std::max(StatOf(enemy, Unit::StatType::Damage) -
                     unit->GetStatValue(Unit::UnitDamageSystem::WeaponTypeToDefence(enemy.WeaponType, false)),
                 0.0) *
        std::max(
            1.0 - unit->GetStatValue(Unit::UnitDamageSystem::WeaponTypeToDefence(enemy.WeaponType, true)),
            0.0);
    const double every = StatOf(enemy, Unit::StatType::AttackCooldown);
    // A hit of 15 every 1.5 s against 4 regeneration loses 6 health per second. Without a positive
    // cooldown nothing is lost, and Survives becomes infinite.
    const double loss = every > 0.0 ? hit / every - unit->GetStatValue(Unit::StatType::HealthRegen) : 0.0;
    odds.Survives = loss > 0.0 ? unit->GetStatValue(Unit::StatType::Health) / loss : Infinite;

    // The player's weapons on the enemy, each on its own cooldown, by the rule for hits on enemies.
    double perSecond = 0.0;
    player.EquippedItems(equipped);
    for (const auto& item : equipped) {
        const auto& config = item ? item->Config : nullptr;
        if (!config || config->SlotType != Player::Inventory::ItemSlotType::Weapon ||
            config->AttackCooldown <= 0.0f) {
            continue;
        }
        const Armor* armor = enemy.ArmorConfig ? enemy.ArmorConfig->Find(config->DamageType) : nullptr;
        const double kept = static_cast<double>(1.0f - (armor != nullptr ? armor->Resist : 0.0f));
        const double strike = unit->GetStatValue(config->DamageStatTypePercent) *
                              ((unit->GetStatValue(Unit::StatType::Damage) + item->Damage() +
                                unit->GetStatValue(config->DamageStatTypeFlat)) *
                               kept);
        // Clamped per weapon, so a resist above 1 cannot cancel another weapon's damage.
        perSecond += std::max(strike, 0.0) / static_cast<double>(config->AttackCooldown);
    }
    const double health = StatOf(enemy, Unit::StatType::Health);
    // Zero health is tested first, so it needs no weapon at all.
    odds.Clears = health <= 0.0 ? 0.0 : perSecond > 0.0 ? health / perSecond : Infinite;
    return odds;
}

}  // namespace Codebase::Enemy
