#pragma once
// One change to a stat. Modifiers have reference identity: the same object can sit in an item's
// configuration and in a unit's stat at once, and removing one from a list removes that very object,
// so they are always held through shared pointers and never compared by value.
#include <memory>
#include <string>
#include <vector>

#include "Codebase/Unit/ModifierSource.h"
#include "Codebase/Unit/ModifierType.h"
#include "Codebase/Unit/StatType.h"

namespace Codebase::Unit {

struct StatModifier {
    std::string Name;  // label in stat breakdowns; for item modifiers the item's display name
    Unit::StatType StatType = Unit::StatType::MovementSpeed;
    Unit::ModifierType ModifierType = Unit::ModifierType::Flat;
    ModifierSource Source = ModifierSource::Enemy;
    float Value = 0.0f;  // percent kinds hold fractions or factors: 0.2 means 20 %

    // The short display text: "x 25%" for the percent kinds, "+2.5K" for flat (and unknown) kinds.
    std::string ToString() const;
};

using StatModifierList = std::vector<std::shared_ptr<StatModifier>>;

}  // namespace Codebase::Unit
