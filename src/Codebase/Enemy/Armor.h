#pragma once
// One resist entry of an enemy's armour.
#include "Codebase/Enemy/WeaponType.h"

namespace Codebase::Enemy {

struct Armor {
    WeaponType Type = WeaponType::Stabbing;
    // Fraction of damage of this type that is ignored: damage is multiplied by (1 - Resist).
    float Resist = 0.0f;
};

}  // namespace Codebase::Enemy
