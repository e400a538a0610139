/*
 * Computes a stat in one pass over its modifier list: each kind gathers into its own accumulator,
 * and these meet the base value at the end, so modifiers of different kinds can be mixed in any
 * order.
 */
#include "Codebase/Unit/Stat.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace Codebase::Unit {

Stat::Stat() : Modifiers(std::make_shared<StatModifierList>()) {}

Stat::Stat(double baseValue, StatType type, std::shared_ptr<StatModifierList> modifiers)
    : Type(type),
      BaseValue(baseValue),
      Modifiers(modifiers ? std::move(modifiers) : std::make_shared<StatModifierList>()) {}

double Stat::Get() const {
    double flat = 0.0;
    double additive = 1.0;
    double multiplicative = 1.0;
    if (Modifiers) {
        for (const auto& modifier : *Modifiers) {
            if (!modifier) {
                throw std::logic_error("the " + StatTypeName(Type) + " stat holds a null modifier");
            }
            const double value = modifier->Value;
            switch (modifier->ModifierType) {
                case ModifierType::Flat:
                    flat += value;
                    break;
                case ModifierType::PercentAdditive:
                    additive += value;
                    break;
                case ModifierType::PercentMultiplicative:
                    // A whole factor, not an increase: 1.2 adds a fifth, while 0.2 leaves a fifth.
                    multiplicative *= value;
                    break;
                default:
                    break;
            }
        }
    }
    // Base 10 with flat 5, additive 0.2 and 0.3 and a multiplicative 2 gives 2 * (1.5 * 15) = 45.
    const double value = multiplicative * (additive * (BaseValue + flat));
    // Needs its own test, as std::clamp would let a NaN through.
    if (std::isnan(value)) {
        return 0.0;
    }
    return std::clamp(value, -MaxValue, MaxValue);
}

}  // namespace Codebase::Unit
