/*
 * Checks that the two readers of decimal text, Read and ReadWithStrtod, accept the same strings
 * and give the same bits, for double and for float. A table of chosen strings fixes which texts
 * count as numbers and where each type's range ends; a seeded run over random bit patterns covers
 * printed values. Both go through ExpectSameForms, which sets one reader against the other. The
 * table then compares Read with a written answer, and the random run checks that the longer print
 * gives back the value it came from.
 */
#include "Engine/Text/DecimalText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>

using Engine::Text::DecimalText;

namespace {

// Comparing bits tells -0.0 from 0.0, which == holds equal. A 4-byte type is copied through a
// 32-bit integer, so the upper half of the result is zero.
template <class F>
std::uint64_t Bits(F value) {
    if constexpr (sizeof(F) == 4) {
        std::uint32_t b = 0;
        std::memcpy(&b, &value, sizeof b);
        return b;
    } else {
        std::uint64_t b = 0;
        std::memcpy(&b, &value, sizeof b);
        return b;
    }
}

template <class F>
std::string Describe(const std::optional<F>& v) {
    // to_string prints six decimals, so 1e-310 would read as 0.000000; the bits keep the
    // descriptions of different values apart, which lets the table compare them as strings.
    return v ? std::to_string(static_cast<double>(*v)) + " bits " + std::to_string(Bits(*v)) : "nothing";
}

// Both forms give the same answer, to the bit (a NaN only as a NaN).
template <class F>
void ExpectSameForms(const std::string& text) {
    const std::optional<F> platform = DecimalText::Read<F>(text);
    const std::optional<F> strtod = DecimalText::ReadWithStrtod<F>(text);
    // An ASSERT leaves the function on failure, so below this line strtod holds a value whenever
    // platform does.
    ASSERT_EQ(platform.has_value(), strtod.has_value())
        << text << ": " << Describe(platform) << " against " << Describe(strtod);
    if (platform && std::isnan(*platform)) {
        EXPECT_TRUE(std::isnan(*strtod)) << text;
    } else if (platform) {
        EXPECT_EQ(Bits(*platform), Bits(*strtod)) << text;
    }
}

struct Row {
    const char* text;
    std::optional<double> asDouble;  // nothing: not a number, or out of range
    std::optional<float> asFloat;
};

TEST(DecimalText, ReadsOnlyWholeDecimalTextWithinRangeInBothForms) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr float finf = std::numeric_limits<float>::infinity();
    // The smallest float is about 1.4e-45: 1e-45 rounds up to it and is a number, while 1e-46
    // rounds to zero and is expected as nothing. At the other end 3.4028236e38 lies just past the
    // point where rounding still gives the largest float.
    const Row rows[] = {
        {"0", 0.0, 0.0f},
        {"-0", -0.0, -0.0f},
        {"12.5", 12.5, 12.5f},
        {".5", 0.5, 0.5f},
        {"1.", 1.0, 1.0f},
        {"00012", 12.0, 12.0f},
        {"1E5", 1e5, 1e5f},
        {"1.5e+2", 150.0, 150.0f},
        {"-2.5e-3", -2.5e-3, -2.5e-3f},
        {"0e999999", 0.0, 0.0f},
        {"0.1", 0.1, 0.1f},
        {"inf", inf, finf},
        {"-Infinity", -inf, -finf},
        // Too small or too large for the type; a subnormal result is still a number.
        {"1e-400", std::nullopt, std::nullopt},
        {"1e-310", 1e-310, std::nullopt},
        {"4.9e-324", 4.9e-324, std::nullopt},
        {"1e-45", 1e-45, 1e-45f},
        {"1e-46", 1e-46, std::nullopt},
        {"1e400", std::nullopt, std::nullopt},
        {"3.4028236e38", 3.4028236e38, std::nullopt},
        // Not all one number, or in a form from_chars does not take.
        {"", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {".", std::nullopt, std::nullopt},
        {"1e", std::nullopt, std::nullopt},
        {"1e+", std::nullopt, std::nullopt},
        {"1.2.3", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {" 1", std::nullopt, std::nullopt},
        {"1 ", std::nullopt, std::nullopt},
        {"+1", std::nullopt, std::nullopt},
        {"--1", std::nullopt, std::nullopt},
        {"infin", std::nullopt, std::nullopt},
        {"e5", std::nullopt, std::nullopt},
    };
    for (const Row& row : rows) {
        ExpectSameForms<double>(row.text);
        ExpectSameForms<float>(row.text);
        const auto d = DecimalText::Read<double>(row.text);
        const auto f = DecimalText::Read<float>(row.text);
        EXPECT_EQ(Describe(d), Describe(row.asDouble)) << row.text;
        EXPECT_EQ(Describe(f), Describe(row.asFloat)) << row.text;
    }
    // NaN is checked apart from the table, whose rows are compared by bits, and a NaN has many bit
    // patterns.
    EXPECT_TRUE(std::isnan(*DecimalText::ReadWithStrtod<double>("nan")));
    EXPECT_TRUE(std::isnan(*DecimalText::ReadWithStrtod<float>("-NaN")));
}

// The save texts choose between the short and the long form by reading the short one back: both
// forms must round the same way for any value, in either length.
template <class F, class Bitsof>
void ExpectSameOnRandomValues(int shortDigits, int longDigits) {
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 20000; ++i) {
        // Random bits reach all magnitudes, subnormals included, where random numbers from a range
        // would crowd near its top. For float the cast keeps the low 32 bits.
        const Bitsof raw = static_cast<Bitsof>(random());
        F value{};
        std::memcpy(&value, &raw, sizeof value);
        if (!std::isfinite(value)) {
            continue;
        }
        for (const int digits : {shortDigits, longDigits}) {
            char buffer[64];
            const auto written =
                std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
            // to_chars writes no terminating zero, so the end pointer sets the length.
            const std::string text(buffer, written.ptr);
            ExpectSameForms<F>(text);
            // 17 digits always identify a double and 9 a float; 15 and 7 may not, so only the long
            // text must return the very same bits.
            if (digits == longDigits) {
                const std::optional<F> back = DecimalText::ReadWithStrtod<F>(text);
                ASSERT_TRUE(back.has_value()) << text;
                EXPECT_EQ(Bits(*back), Bits(value)) << text;
            }
        }
    }
}

TEST(DecimalText, BothFormsRoundEveryValueAlikeAtTheSaveTextsLengths) {
    ExpectSameOnRandomValues<double, std::uint64_t>(15, 17);
    ExpectSameOnRandomValues<float, std::uint32_t>(7, 9);
}

}  // namespace
