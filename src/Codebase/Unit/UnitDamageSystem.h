#pragma once
// Turns one hit into a loss of health. The player's weapons on enemies follow one rule (damage
// stats and weapon damage against armour resists), enemies on the player another (flat and
// percent defences).
#include "Codebase/Enemy/WeaponType.h"
#include "Codebase/Unit/HitData.h"
#include "Codebase/Unit/StatType.h"

namespace Codebase::Unit {

class UnitDamageSystem {
public:
    void ApplyDamage(const HitData& data);
    void ApplyDamageToEnemy(const HitData& data);
    void ApplyDamageToPlayer(const HitData& data);
    // The defence stat that protects against `type`; throws std::out_of_range for other values.
    static StatType WeaponTypeToDefence(Enemy::WeaponType type, bool percent);

    // Hits resolved since the start of the run (for the run report).
    long HitCount() const { return hits; }

private:
    long hits = 0;
};

}  // namespace Codebase::Unit
