#include "Codebase/Utilities/DoubleExtensions.h"

#include <cmath>

#include "Codebase/Utilities/NumberPatterns.h"

namespace Codebase::Utilities {

std::string DoubleExtensions::Format(double number) {
    // Strict less-than on the raw value, tried in order; NaN counts as a small number.
    if (number < 10.0 || std::isnan(number)) {
        return NumberPatterns::Decimals(number, std::fmod(number, 1.0) == 0.0 ? 0 : 2);
    }
    if (number < 1000.0) {
        return NumberPatterns::Decimals(number, 0);
    }
    if (number < 1e6) {
        return NumberPatterns::Decimals(number / 1e3, 2) + "K";
    }
    if (number < 1e9) {
        return NumberPatterns::Decimals(number / 1e6, 1) + "M";
    }
    if (number < 1e12) {
        return NumberPatterns::Decimals(number / 1e9, 1) + "B";
    }
    return NumberPatterns::Decimals(number / 1e12, 1) + "T";
}

}  // namespace Codebase::Utilities
