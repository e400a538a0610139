/*
 * Pins down how numbers become text and how text becomes numbers again. Writing comes in three
 * forms: by pattern, in a general form with limited digits, and in a round-trip form that keeps
 * the exact double. Parsing reads the same notation, and both directions share one process-wide
 * decimal separator, which a scoped guard replaces for one test. The tables hold the edge cases:
 * ties, carries, negative zero, exponents, infinities and NaN.
 */
#include "Engine/Text/NumberFormat.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "Engine/Text/NumberCulture.h"

using Engine::Text::NumberCulture;
using Engine::Text::NumberFormat;

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

struct PatternRow {
    double value;
    const char* pattern;
    const char* text;
};

// Ties go away from zero, not to the even neighbour: 2.5 gives 3, -2.5 gives -3 and 0.125 gives
// 0.13. A carry can remove the decimals, so 9.999 with "0.##" becomes 10.00 and is written as 10.
// A value that rounds to zero loses its sign, as -0.001 does. In a pattern, 0 is a digit that is
// written in any case and # one that is dropped when it is a trailing zero.
TEST(NumberFormat, PatternsRoundHalfAwayFromZeroOnTheValueTakenTo15Digits) {
    const PatternRow rows[] = {
        {7, "0", "7"},
        {12.7, "0", "13"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.5, "0", "1"},
        {0.49, "0", "0"},
        {999.4, "0", "999"},
        {1e20, "0", "100000000000000000000"},
        {7.5, "0.##", "7.5"},
        {0.125, "0.##", "0.13"},
        {1.005, "0.##", "1.01"},  // 1.00499999999999989... is 1.005 at 15 digits
        {9.999, "0.##", "10"},
        {1.5, "0.##", "1.5"},
        {999.999, "0.##", "1000"},
        {-12.5, "0.##", "-12.5"},
        {-0.001, "0.##", "0"},
        {0.0, "0.##", "0"},
        {-0.0, "0", "0"},
        {0.1 + 0.2, "0.##", "0.3"},
        {2.34, "0.#", "2.3"},
        {2.35, "0.#", "2.4"},
        {2.96, "0.#", "3"},
        {0.04, "0.#", "0"},
        {0.05, "0.#", "0.1"},
        {1.2, "0.00", "1.20"},
        {1.234, "0.0#", "1.23"},
        {29.5, "F0", "30"},
        {29.4, "F0", "29"},
        {0.0, "F0", "0"},
        {1, "F2", "1.00"},
        {1.0 / 3.0, "G", "0.333333333333333"},
        {nan, "0.##", "NaN"},
        {inf, "0.#", "Infinity"},
        {-inf, "F0", "-Infinity"},
    };
    for (const PatternRow& row : rows) {
        EXPECT_EQ(NumberFormat::Format(row.value, row.pattern), row.text)
            << row.value << " with \"" << row.pattern << "\"";
    }
}

// The value is held as a double even for float rows, which is exact; asFloat selects the overload,
// and with it the digit limit.
struct GeneralRow {
    double value;
    bool asFloat;
    const char* text;
};

// The switch to an exponent follows the digit limit: 123456789012345 has 15 digits and is written
// in full, while 1e15 needs 16 and becomes 1E+15. As a float, 12345678 has one digit too many and
// becomes 1.234568E+07. Small values switch between 0.0001 and 1.5e-5.
TEST(NumberFormat, GeneralFormatUses15DigitsForDoublesAnd7ForFloatsWithoutTrailingZeros) {
    const GeneralRow rows[] = {
        {7, false, "7"},
        {-12.5, false, "-12.5"},
        {0.1 + 0.2, false, "0.3"},
        {1.0 / 3.0, false, "0.333333333333333"},
        {123456789012345.0, false, "123456789012345"},
        {1e15, false, "1E+15"},
        {1.5e-5, false, "1.5E-05"},
        {0.0001, false, "0.0001"},
        {-0.0, false, "0"},
        {1e300, false, "1E+300"},
        {nan, false, "NaN"},
        {-inf, false, "-Infinity"},
        {25, true, "25"},
        {150, true, "150"},
        {0.07f * 100.0f, true, "7"},  // 7.0000005 in a float
        {1.0f / 3.0f, true, "0.3333333"},
        {12345678, true, "1.234568E+07"},
    };
    for (const GeneralRow& row : rows) {
        const std::string text = row.asFloat ? NumberFormat::General(static_cast<float>(row.value))
                                             : NumberFormat::General(row.value);
        EXPECT_EQ(text, row.text) << row.value << (row.asFloat ? " as float" : " as double");
    }
}

TEST(NumberFormat, TheDeviceDecimalSeparatorIsUsedForWritingAndReading) {
    // The separator is shared state and the other tests expect '.', so it is changed through a
    // guard that lasts for this test.
    NumberCulture::ScopedSeparator comma(',');
    EXPECT_EQ(NumberFormat::Format(0.125, "0.##"), "0,13");
    EXPECT_EQ(NumberFormat::Format(1, "F2"), "1,00");
    EXPECT_EQ(NumberFormat::General(1.5e-5), "1,5E-05");
    EXPECT_EQ(NumberFormat::General(2.5f), "2,5");
    EXPECT_EQ(NumberFormat::RoundTrip(0.1 + 0.2), "0,30000000000000004");
    EXPECT_EQ(NumberFormat::Parse("-12,5"), -12.5);
    EXPECT_EQ(NumberFormat::TryParse("12.5"), std::nullopt) << "'.' is not this culture's separator";
    // A digit as separator would make number text ambiguous, so it is refused.
    EXPECT_THROW(NumberCulture::SetDecimalSeparator('5'), std::invalid_argument);
}

TEST(NumberFormat, RoundTripTextParsesBackToTheSameDouble) {
    // Includes the smallest positive double, 5e-324, and the largest finite one, where lost digits
    // or a range error would show first.
    for (double value :
         {0.1, 0.1 + 0.2, 1.0 / 3.0, 1e20, -2.5e-300, 123456.789, 5e-324, 1.7976931348623157e308}) {
        const std::string text = NumberFormat::RoundTrip(value);
        EXPECT_EQ(NumberFormat::Parse(text), value) << text;
    }
    // The shortest text that reads back the same is wanted; a fixed 17 digits would give
    // 0.10000000000000001.
    EXPECT_EQ(NumberFormat::RoundTrip(0.1), "0.1");
    EXPECT_TRUE(std::isnan(NumberFormat::Parse(NumberFormat::RoundTrip(nan))));
}

// Spaces around the number and a leading plus are accepted, but the whole text must be used up, so
// "12abc" fails. Some refused forms, such as "inf", "nan" and "0x10", would be accepted by the C
// library's strtod. "1e999" is refused as out of range and does not turn into infinity.
TEST(NumberFormat, ParseTakesNumberTextAndRefusesEverythingElse) {
    struct Row {
        const char* text;
        std::optional<double> value;
    };
    const Row rows[] = {
        {"42", 42},
        {" -12.5 ", -12.5},
        {"+3", 3},
        {".5", 0.5},
        {"1E+20", 1e20},
        {"2.5e-3", 0.0025},
        {"Infinity", inf},
        {"-Infinity", -inf},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1.2.3", std::nullopt},
        {"12abc", std::nullopt},
        {"--1", std::nullopt},
        {"+-1", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1,5", std::nullopt},
        {"1e999", std::nullopt},
        {"0x10", std::nullopt},
        {"-", std::nullopt},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(NumberFormat::TryParse(row.text), row.value) << '"' << row.text << '"';
    }
    // NaN is checked apart from the table because it does not compare equal to itself.
    EXPECT_TRUE(std::isnan(NumberFormat::Parse("NaN")));
    try {
        NumberFormat::Parse("ten");
        FAIL() << "expected an exception";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("\"ten\" is not a number"));
    }
}

TEST(NumberFormat, UnsupportedPatternsThrowNamingThePattern) {
    // Refused are grouping, a required digit after an optional one, F without a valid digit count,
    // an unknown letter, and too many decimals.
    for (const char* pattern : {"#,##0", "0.#0", "F", "Fx", "N2", "0.###############################"}) {
        EXPECT_THROW(NumberFormat::Format(1, pattern), std::invalid_argument) << pattern;
    }
}

}  // namespace
