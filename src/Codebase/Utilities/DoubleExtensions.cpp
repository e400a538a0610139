/*
 * Picks a unit by comparing the raw number with rising limits, divides by that unit and leaves the
 * rounding to the engine's number text.
 */
#include "Codebase/Utilities/DoubleExtensions.h"

#include <cmath>

#include "Engine/Text/NumberFormat.h"

namespace Codebase::Utilities {

std::string DoubleExtensions::Format(double number) {
    // Strict less-than on the raw value, tried in order; NaN counts as a small number.
    if (number < 10.0 || std::isnan(number)) {
        // A zero remainder means a whole number; -2.5 leaves -0.5 and so gets up to two decimals.
        return Engine::Text::NumberFormat::Decimals(number, 0, std::fmod(number, 1.0) == 0.0 ? 0 : 2);
    }
    if (number < 1000.0) {
        return Engine::Text::NumberFormat::Decimals(number, 0, 0);
    }
    if (number < 1e6) {
        return Engine::Text::NumberFormat::Decimals(number / 1e3, 0, 2) + "K";
    }
    if (number < 1e9) {
        return Engine::Text::NumberFormat::Decimals(number / 1e6, 0, 1) + "M";
    }
    if (number < 1e12) {
        return Engine::Text::NumberFormat::Decimals(number / 1e9, 0, 1) + "B";
    }
    // The last unit has no upper limit, so 1e15 becomes 1000T.
    return Engine::Text::NumberFormat::Decimals(number / 1e12, 0, 1) + "T";
}

}  // namespace Codebase::Utilities
