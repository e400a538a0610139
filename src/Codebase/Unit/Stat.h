#pragma once
// A unit's stat: a base value plus the modifiers applied to it. The effective value is recomputed
// on every Get; nothing is cached, so a modifier added or removed anywhere shows at once.
#include <memory>

#include "Codebase/Unit/StatModifier.h"
#include "Codebase/Unit/StatType.h"

namespace Codebase::Unit {

class Stat {
public:
    Stat();
    // Keeps `modifiers` itself (no copy), so stats built from one list share it; null gives a new list.
    Stat(double baseValue, StatType type, std::shared_ptr<StatModifierList> modifiers = nullptr);

    // multiplicative × (additive × (BaseValue + flat)): flat values summed, PercentAdditive values
    // summed onto 1, PercentMultiplicative values multiplied onto 1; unknown kinds are ignored.
    // One pass, no allocation. The value saturates at +-MaxValue, and reads 0 where modifiers that
    // overflow meet (infinity times zero), so no stat is ever infinite or NaN.
    double Get() const;

    static constexpr double MaxValue = 1e30;

    StatType Type = StatType::MovementSpeed;
    double BaseValue = 0.0;
    // Applied modifiers in the order they were added; never null after construction.
    std::shared_ptr<StatModifierList> Modifiers;
};

}  // namespace Codebase::Unit
