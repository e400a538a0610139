#include "Codebase/Unit/StatModifier.h"

#include "Codebase/Utilities/DoubleExtensions.h"
#include "Engine/Text/NumberFormat.h"

namespace Codebase::Unit {

std::string StatModifier::ToString() const {
    if (ModifierType == Unit::ModifierType::PercentAdditive ||
        ModifierType == Unit::ModifierType::PercentMultiplicative) {
        // Scaled in 32-bit float on purpose: the shown digits are those of the float product.
        const float percent = Value * 100.0f;
        return "x " + Engine::Text::NumberFormat::General(percent) + "%";
    }
    return "+" + Utilities::DoubleExtensions::Format(static_cast<double>(Value));
}

}  // namespace Codebase::Unit
