#pragma once
// Number text for display and for values stored as text, in the device's number culture
// (NumberCulture). Whatever the pattern: the minus sign is '-', a result that shows only zeros has
// no sign (-0.001 with "0.##" is "0"), and NaN and the infinities print as "NaN", "Infinity" and
// "-Infinity".
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Text {

class NumberFormat {
public:
    // `value` in a pattern:
    //   "0"                  whole number
    //   "0.#", "0.##", ...   at most that many decimals, trailing zeros and a bare point dropped
    //   "0.0", "0.00", ...   exactly that many decimals ('0's are kept, '#'s after them optional)
    //   "F0", "F1", ...      exactly n decimals
    //   "G" or ""            the general format (General)
    // Rounding is half away from zero on the decimal digits of the value taken to 15 significant
    // digits: 0.125 with "0.##" is "0.13", 2.5 with "0" is "3". Throws std::invalid_argument for
    // any other pattern.
    static std::string Format(double value, std::string_view pattern);

    // The general format: at most 15 significant digits for a double, 7 for a float, no trailing
    // zeros; scientific ("1E+15", "1.5E-05") when the exponent is below -4 or at least the digit
    // count.
    static std::string General(double value);
    static std::string General(float value);

    // Fixed decimals ("F<decimals>"): 29.5 with 0 decimals is "30".
    static std::string Fixed(double value, int decimals);

    // At least `required` and at most `required + optional` decimals (the pattern "0." followed by
    // `required` '0's and `optional` '#'s).
    static std::string Decimals(double value, int required, int optional);

    // Text that parses back to exactly `value`: the general format with 15 significant digits, or
    // 17 when 15 do not read back.
    static std::string RoundTrip(double value);

    // Reads number text in the device's culture: optional surrounding spaces, an optional sign,
    // digits with at most one decimal separator, an optional exponent ("1E+20"), or one of "NaN",
    // "Infinity", "-Infinity". Parse throws std::runtime_error quoting the text when it is not a
    // number (or overflows a double); TryParse returns nothing instead.
    static double Parse(std::string_view text);
    static std::optional<double> TryParse(std::string_view text);
};

}  // namespace Engine::Text
