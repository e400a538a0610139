#pragma once
// The few number-to-text patterns the game's own formatting needs, in the device's culture.
// Kept small and private to the utilities until the engine's number text takes them over.
#include <string>

namespace Codebase::Utilities {

// The device's decimal separator; the one place every number text takes it from.
char DecimalSeparator();

class NumberPatterns {
public:
    NumberPatterns() = delete;

    // The patterns "0", "0.#" and "0.##": at most `maxDecimals` decimals, no trailing zeros and no
    // bare separator. The value is first taken to 15 significant digits, then rounded half away
    // from zero. A value that rounds to zero prints "0", whatever its sign.
    static std::string Decimals(double value, int maxDecimals);

    // The general format of a 32-bit float: at most 7 significant digits, no trailing zeros,
    // scientific form ("1.5E-05", "1E+07") when the exponent is below -4 or 7 and above.
    static std::string General(float value);
};

}  // namespace Codebase::Utilities
