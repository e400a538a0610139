/*
 * Turns floating-point values into text by working on their decimal digits instead of on binary
 * arithmetic. SignificantDigits has the standard library write the magnitude in scientific form
 * and splits it into a digit string and a power of ten. Decimals then rounds that string at a
 * fixed decimal place, while General keeps seven digits and chooses between plain and scientific
 * layout. Both deal with non-finite values and zero first, because Digits describes only finite,
 * non-zero magnitudes, and both add the sign themselves.
 */
#include "Codebase/Utilities/NumberPatterns.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace Codebase::Utilities {

char DecimalSeparator() {
    return '.';
}

namespace {

// A finite, non-zero magnitude as significant digits d1 d2 ... dn meaning 0.d1d2...dn × 10^(exponent + 1),
// i.e. `exponent` is the power of ten of the first digit.
struct Digits {
    std::string digits;
    int exponent = 0;
};

template <class F>
Digits SignificantDigits(F magnitude, int count) {
    // "d.ddd...e±xx": correctly rounded from the exact binary value.
    std::array<char, 64> buffer{};
    // The precision counts digits after the point, so one less than `count` gives `count` in all.
    // 64 characters leave ample room for the 15 digits asked for at most.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::scientific, count - 1);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t e = text.find('e');
    Digits out;
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.') {
            out.digits.push_back(text[i]);
        }
    }
    // from_chars accepts a leading minus but no plus, so a plus is skipped; otherwise the exponent
    // would stay 0.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    out.exponent);
    return out;
}

// NaN must be tested first: it compares false with 0 and would otherwise print as Infinity.
std::string NonFinite(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    return value < 0 ? "-Infinity" : "Infinity";
}

void TrimTrailingZeros(std::string& digits) {
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
}

}  // namespace

std::string NumberPatterns::Decimals(double value, int maxDecimals) {
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    if (value == 0.0) {
        return "0";
    }
    // For 0.125 with two decimals the digits are 125 and zeros, the exponent is -1 and kept is 2.
    // The third digit, 5, rounds 12 up to 13, giving 0.13.
    Digits d = SignificantDigits(std::fabs(value), 15);

    // Round the digit string half away from zero at the last decimal the pattern keeps.
    const long kept = static_cast<long>(d.exponent) + 1 + maxDecimals;
    // The first digit lies at least one place beyond the last kept decimal, so it cannot round up:
    // 0.0004 with two decimals gives -1. At exactly 0 the first digit still decides, and 0.006
    // becomes 0.01.
    if (kept < 0) {
        return "0";
    }
    if (kept < static_cast<long>(d.digits.size())) {
        const bool up = d.digits[static_cast<std::size_t>(kept)] >= '5';
        d.digits.resize(static_cast<std::size_t>(kept));
        if (up) {
            long i = kept - 1;
            for (; i >= 0; --i) {
                char& c = d.digits[static_cast<std::size_t>(i)];
                if (c == '9') {
                    c = '0';
                } else {
                    ++c;
                    break;
                }
            }
            if (i < 0) {
                // Carried past the first digit: every kept digit is now 0, so the digits become 1 0...0.
                if (d.digits.empty()) {
                    d.digits.push_back('1');
                } else {
                    d.digits.front() = '1';
                    // The extra zero keeps the last digit at the same decimal place after the
                    // exponent grows: 9.999 with two decimals goes from 999 to 1000 with exponent
                    // 1, which prints 10.
                    d.digits.push_back('0');
                }
                ++d.exponent;
            }
        }
    }
    if (d.digits.find_first_not_of('0') == std::string::npos) {
        return "0";
    }

    // Lay the digits out around the decimal point.
    const long intDigits = static_cast<long>(d.exponent) + 1;
    std::string integerPart;
    std::string fraction;
    for (long pos = 0; pos < intDigits; ++pos) {
        integerPart.push_back(
            pos < static_cast<long>(d.digits.size()) ? d.digits[static_cast<std::size_t>(pos)] : '0');
    }
    if (integerPart.empty()) {
        integerPart.push_back('0');
    }
    // Positions before the first digit (a value below 0.1) are leading zeros of the fraction.
    for (long pos = intDigits; pos < static_cast<long>(d.digits.size()); ++pos) {
        fraction.push_back(pos < 0 ? '0' : d.digits[static_cast<std::size_t>(pos)]);
    }
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }

    std::string out;
    // Added only after every path that returns "0", so a small negative value never prints as -0.
    if (value < 0) {
        out.push_back('-');
    }
    out += integerPart;
    if (!fraction.empty()) {
        out.push_back(DecimalSeparator());
        out += fraction;
    }
    return out;
}

std::string NumberPatterns::General(float value) {
    constexpr int precision = 7;
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    if (value == 0.0f) {
        return "0";
    }
    Digits d = SignificantDigits(std::fabs(value), precision);
    TrimTrailingZeros(d.digits);

    std::string out;
    if (value < 0) {
        out.push_back('-');
    }
    // The exponent is read after rounding to seven digits, so 9999999.5 would already count as
    // 1E+07.
    if (d.exponent < -4 || d.exponent >= precision) {
        out.push_back(d.digits[0]);
        if (d.digits.size() > 1) {
            out.push_back(DecimalSeparator());
            out.append(d.digits, 1);
        }
        out.push_back('E');
        out.push_back(d.exponent < 0 ? '-' : '+');
        const int magnitude = std::abs(d.exponent);
        // The exponent has at least two digits, as in E-05.
        if (magnitude < 10) {
            out.push_back('0');
        }
        out += std::to_string(magnitude);
        return out;
    }
    const int intDigits = d.exponent + 1;
    if (intDigits <= 0) {
        out += "0";
        out.push_back(DecimalSeparator());
        // For 0.00015 the exponent is -4, so three zeros go before the digits 15.
        out.append(static_cast<std::size_t>(-intDigits), '0');
        out += d.digits;
        return out;
    }
    for (int pos = 0; pos < intDigits; ++pos) {
        // Trimming may have removed zeros that belong to the integer part: 1200000 is held as 12
        // and needs five of them back.
        out.push_back(pos < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(pos)]
                                                              : '0');
    }
    if (static_cast<int>(d.digits.size()) > intDigits) {
        out.push_back(DecimalSeparator());
        out.append(d.digits, static_cast<std::size_t>(intDigits));
    }
    return out;
}

}  // namespace Codebase::Utilities
