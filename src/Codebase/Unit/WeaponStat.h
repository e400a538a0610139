#pragma once
// The stats that belong to one damage type: a flat and a percent damage bonus for hits of that
// type, and a flat and a percent defence against them. The one table linking the two
// enumerations, so no code counts its way from a damage type to a stat.
#include <optional>

#include "Codebase/Enemy/WeaponType.h"
#include "Codebase/Unit/StatType.h"

namespace Codebase::Unit {

struct WeaponStat {
    StatType Type = StatType::StabDamageFlat;
    Enemy::WeaponType Weapon = Enemy::WeaponType::Stabbing;
    bool Defence = false;  // a defence against the damage type, else a damage bonus with it
    bool Percent = false;  // a percentage, else a flat amount

    // The stat for this damage type and kind; none for a value that is no damage type.
    static std::optional<StatType> Find(Enemy::WeaponType weapon, bool defence, bool percent);
    // What the stat is about; none for the unit's own stats (health, speed, ...).
    static std::optional<WeaponStat> Of(StatType type);
};

}  // namespace Codebase::Unit
