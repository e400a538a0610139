#pragma once
// The compact display form of numbers that every screen prints: whole numbers below 10 as they
// are, other small numbers with up to two decimals, larger ones abbreviated with K, M, B and T.
#include <string>

namespace Codebase::Utilities {

class DoubleExtensions {
public:
    DoubleExtensions() = delete;

    // 7 -> "7", 0.125 -> "0.13", 12.7 -> "13", 1500 -> "1.5K", 999999 -> "1000K", 2340000 -> "2.3M".
    // Negative numbers are never abbreviated.
    static std::string Format(double number);
};

}  // namespace Codebase::Utilities
