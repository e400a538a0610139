/*
 * Turns numbers into decimal text and reads such text back, with the device's decimal separator in
 * both directions. Formatting passes through one intermediate form: Significant rounds the value
 * to a number of significant digits, RoundDecimals cuts those to the wanted decimals, and
 * FixedText lays them out. Format only interprets the pattern and hands over to General, Fixed or
 * Decimals. RoundTrip tests its own output with TryParse, so the writer and the reader must agree
 * on the separator and on the words for NaN and the infinities.
 */
#include "Engine/Text/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "Engine/Text/DecimalText.h"
#include "Engine/Text/NumberCulture.h"

namespace Engine::Text {
namespace {

// Patterns asking for more decimals than a double can hold are a mistake, not a need.
constexpr int MaxDecimals = 30;

// A finite value as significant decimal digits: ±0.d0d1d2... × 10^point, so `point` digits stand
// before the decimal point (none when point <= 0, with zeros after the digits when point > size).
struct Digits {
    bool negative = false;
    std::string digits;
    // 29.5 is held as digits "295..." with point 2, and 0.00123 as "123..." with point -2.
    int point = 1;
};

// The value correctly rounded to `count` significant digits.
template <class F>
Digits Significant(F value, int count) {
    // At most 17 digits are asked for here, so sign, point and an exponent such as e-308 fit with
    // room to spare.
    char buffer[64];
    // The precision of the scientific form counts the digits after the point, hence one less than
    // `count`.
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, count - 1);
    const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
    Digits d;
    std::size_t i = 0;
    if (text[i] == '-') {
        d.negative = true;
        ++i;
    }
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] != '.') {
            d.digits += text[i];
        }
    }
    // to_chars writes the exponent as e+XX or e-XX; from_chars takes no '+'.
    const std::size_t digitsAt = i + (text[i + 1] == '+' ? 2 : 1);
    int exponent = 0;
    std::from_chars(text.data() + digitsAt, text.data() + text.size(), exponent);
    // Scientific text has one digit before its point and Digits has none, so the exponent moves up
    // by one: 29.5 is written 2.95...e+01 and gets point 2.
    d.point = exponent + 1;
    return d;
}

bool IsZero(const Digits& d) {
    return d.digits.find_first_not_of('0') == std::string::npos;
}

// Keeps `decimals` digits after the point, rounding half away from zero on the digits.
void RoundDecimals(Digits& d, int decimals) {
    // Index of the first digit to drop. For 0.125 with 2 decimals, point is 0 and keep is 2, so
    // the '5' at index 2 turns "12" into "13".
    const int keep = d.point + decimals;
    // Nothing to drop; FixedText supplies the zeros beyond the last digit.
    if (keep >= static_cast<int>(d.digits.size())) {
        return;
    }
    // A keep of exactly 0 must go on, since the first digit can still round up into the last
    // place: 0.06 with one decimal becomes 0.1.
    if (keep < 0) {
        // Below half of the last kept place.
        d.digits = "0";
        d.point = 1;
        return;
    }
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        // Carries through nines. 9.96 with one decimal keeps "99", which turns into "00"; the '1'
        // put in front and the larger point then make it 10.0.
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[static_cast<std::size_t>(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    // Reached when keep was 0 and the dropped digit was below 5, such as 0.04 with one decimal.
    if (d.digits.empty()) {
        d.digits = "0";
        d.point = 1;
    }
}

// Indexes outside the stored digits read as zero: negative ones are the zeros between the point
// and the first digit, and those past the end are trailing zeros.
char DigitAt(const Digits& d, int index) {
    return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(index)]
                                                                   : '0';
}

// Fixed-point text with between `minDecimals` and `maxDecimals` decimals; the digits must already
// be rounded to `maxDecimals`.
std::string FixedText(const Digits& d, int minDecimals, int maxDecimals) {
    std::string whole;
    for (int i = 0; i < d.point; ++i) {
        whole += DigitAt(d, i);
    }
    // Drops leading zeros; a value below one has no whole digits at all when point is 0 or less,
    // and still needs its "0".
    const std::size_t firstNonZero = whole.find_first_not_of('0');
    whole = firstNonZero == std::string::npos ? "0" : whole.substr(firstNonZero);
    std::string fraction;
    for (int k = 0; k < maxDecimals; ++k) {
        fraction += DigitAt(d, d.point + k);
    }
    while (static_cast<int>(fraction.size()) > minDecimals && fraction.back() == '0') {
        fraction.pop_back();
    }
    // Decided on the finished digits, not on the value, so that a negative number rounded away to
    // zero loses its sign.
    const bool zero = whole == "0" && fraction.find_first_not_of('0') == std::string::npos;
    std::string out = d.negative && !zero ? "-" : "";
    out += whole;
    if (!fraction.empty()) {
        out += NumberCulture::DecimalSeparator();
        out += fraction;
    }
    return out;
}

// Must run before Significant, which expects digits and an exponent. TryParse accepts the same
// three words.
std::optional<std::string> NonFinite(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    return std::nullopt;
}

std::string DecimalsText(double value, int required, int optional) {
    if (auto special = NonFinite(value)) {
        return *special;
    }
    // Rounding to 15 digits first hides binary error from the second rounding. The double nearest
    // 1.005 lies slightly below it, but its 15 digits are 1.00500000000000, so two decimals give
    // 1.01.
    Digits d = Significant(value, 15);
    RoundDecimals(d, required + optional);
    return FixedText(d, required, required + optional);
}

// The general format at `precision` significant digits.
template <class F>
std::string GeneralText(F value, int precision) {
    if (auto special = NonFinite(static_cast<double>(value))) {
        return *special;
    }
    Digits d = Significant(value, precision);
    // Also guarantees a nonzero digit for the trimming below, and gives negative zero no sign.
    if (IsZero(d)) {
        return "0";
    }
    const std::size_t last = d.digits.find_last_not_of('0');
    d.digits.resize(last + 1);
    const int exponent = d.point - 1;
    // At 15 digits, 0.0001 has exponent -4 and stays fixed, while 0.00001 has -5 and becomes
    // "1E-05".
    if (exponent > -5 && exponent < precision) {
        // Exactly the decimals the trimmed digits need: "125" with point 1 needs two, and "15"
        // with point 4 (1500) needs none.
        const int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.point);
        return FixedText(d, 0, decimals);
    }
    std::string out = d.negative ? "-" : "";
    out += d.digits[0];
    if (d.digits.size() > 1) {
        out += NumberCulture::DecimalSeparator();
        out += d.digits.substr(1);
    }
    const int magnitude = std::abs(exponent);
    out += exponent < 0 ? "E-" : "E+";
    // The exponent has at least two digits.
    if (magnitude < 10) {
        out += '0';
    }
    out += std::to_string(magnitude);
    return out;
}

[[noreturn]] void BadPattern(std::string_view pattern) {
    throw std::invalid_argument("unsupported number pattern \"" + std::string(pattern) +
                                "\": use \"0\", \"0.#\", \"0.##\", \"0.00\", \"F<n>\" or \"G\"");
}

int CountDecimals(std::string_view digits, std::string_view pattern) {
    int n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            BadPattern(pattern);
        }
        n = n * 10 + (c - '0');
        // Checked after each digit, so a long run of digits is refused before `n` can overflow.
        if (n > MaxDecimals) {
            BadPattern(pattern);
        }
    }
    return n;
}

}  // namespace

std::string NumberFormat::Format(double value, std::string_view pattern) {
    if (pattern.empty() || pattern == "G" || pattern == "g") {
        return General(value);
    }
    if (pattern[0] == 'F' || pattern[0] == 'f') {
        // A bare "F" is refused here because CountDecimals would read the empty rest as 0.
        if (pattern.size() == 1) {
            BadPattern(pattern);
        }
        return Fixed(value, CountDecimals(pattern.substr(1), pattern));
    }
    if (pattern == "0") {
        return Decimals(value, 0, 0);
    }
    if (pattern.size() < 2 || pattern[0] != '0' || pattern[1] != '.') {
        BadPattern(pattern);
    }
    int required = 0;
    int optional = 0;
    for (const char c : pattern.substr(2)) {
        // A '0' after a '#' falls through to BadPattern: "0.0#" is accepted and "0.#0" is not.
        if (c == '0' && optional == 0) {
            ++required;
        } else if (c == '#') {
            ++optional;
        } else {
            BadPattern(pattern);
        }
    }
    if (required + optional > MaxDecimals) {
        BadPattern(pattern);
    }
    return Decimals(value, required, optional);
}

std::string NumberFormat::General(double value) {
    return GeneralText(value, 15);
}

// Seven digits keep the float's own error out of sight: 0.1f gives "0.1", where 15 digits would
// show 0.100000001490116.
std::string NumberFormat::General(float value) {
    return GeneralText(value, 7);
}

std::string NumberFormat::Fixed(double value, int decimals) {
    if (decimals < 0 || decimals > MaxDecimals) {
        throw std::invalid_argument("NumberFormat::Fixed: " + std::to_string(decimals) +
                                    " decimals; use 0 to " + std::to_string(MaxDecimals));
    }
    return DecimalsText(value, decimals, 0);
}

std::string NumberFormat::Decimals(double value, int required, int optional) {
    if (required < 0 || optional < 0 || required + optional > MaxDecimals) {
        throw std::invalid_argument("NumberFormat::Decimals: " + std::to_string(required) + " required and " +
                                    std::to_string(optional) + " optional decimals; use 0 to " +
                                    std::to_string(MaxDecimals) + " in all");
    }
    return DecimalsText(value, required, optional);
}

// The sum 0.1 + 0.2 gives "0.3" at 15 digits, which reads back as a different double, so 17 digits
// give "0.30000000000000004". NaN is tested separately because it never equals itself.
std::string NumberFormat::RoundTrip(double value) {
    std::string text = GeneralText(value, 15);
    const std::optional<double> back = TryParse(text);
    if (std::isnan(value) || (back && *back == value)) {
        return text;
    }
    return GeneralText(value, 17);
}

std::optional<double> NumberFormat::TryParse(std::string_view text) {
    constexpr std::string_view spaces = " \t\n\r\f\v";
    const std::size_t begin = text.find_first_not_of(spaces);
    if (begin == std::string_view::npos) {
        return std::nullopt;
    }
    text = text.substr(begin, text.find_last_not_of(spaces) - begin + 1);
    // These words are matched exactly, including case, before the sign is taken off; "-NaN" is
    // therefore refused.
    if (text == "NaN") {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (text == "Infinity" || text == "+Infinity") {
        return std::numeric_limits<double>::infinity();
    }
    if (text == "-Infinity") {
        return -std::numeric_limits<double>::infinity();
    }
    const bool negative = text[0] == '-';
    if (text[0] == '-' || text[0] == '+') {
        text.remove_prefix(1);
    }
    // DecimalText reads '.' whatever the locale; map the culture's separator onto it.
    const char separator = NumberCulture::DecimalSeparator();
    std::string ascii;
    bool seenSeparator = false;
    for (const char c : text) {
        if (c == separator) {
            if (seenSeparator) {
                return std::nullopt;
            }
            seenSeparator = true;
            ascii += '.';
        } else if (c == '.') {
            return std::nullopt;
        } else {
            ascii += c;
        }
    }
    // Only digits may lead: DecimalText alone would also take "inf", "nan" and a second sign.
    if (ascii.empty() || !((ascii[0] >= '0' && ascii[0] <= '9') || ascii[0] == '.')) {
        return std::nullopt;
    }
    const std::optional<double> value = DecimalText::Read<double>(ascii);
    if (!value) {
        return std::nullopt;
    }
    // The sign is applied last, so "-0" gives negative zero.
    return negative ? -*value : *value;
}

double NumberFormat::Parse(std::string_view text) {
    if (const std::optional<double> value = TryParse(text)) {
        return *value;
    }
    throw std::runtime_error("\"" + std::string(text) + "\" is not a number (decimal separator '" +
                             NumberCulture::DecimalSeparator() + "')");
}

}  // namespace Engine::Text
