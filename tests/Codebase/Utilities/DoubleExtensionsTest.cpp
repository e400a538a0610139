#include "Codebase/Utilities/DoubleExtensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using Codebase::Utilities::DoubleExtensions;

namespace {

struct FormatCase {
    double input;
    const char* expected;
};

TEST(DoubleExtensions, FormatPrintsEachRangeWithItsPatternAndSuffix) {
    const FormatCase cases[] = {
        // whole numbers below 10, then "0.##" below 10
        {7, "7"},
        {0, "0"},
        {7.5, "7.5"},
        {0.125, "0.13"},  // half away from zero, not to even
        {9.999, "10"},
        {0.001, "0"},
        // "0" below 1000
        {10, "10"},
        {12.7, "13"},
        {10.5, "11"},
        {999.4, "999"},
        {999.5, "1000"},
        // K with two decimals, M/B/T with one
        {1000, "1K"},
        {1500, "1.5K"},
        {123456, "123.46K"},
        {999999, "1000K"},
        {1000000, "1M"},
        {1234567, "1.2M"},
        {2340000, "2.3M"},
        {999999999, "1000M"},
        {1e9, "1B"},
        {1.25e9, "1.3B"},
        {1e12, "1T"},
        {1e15, "1000T"},
        // negative numbers are below 10 and never abbreviated
        {-12, "-12"},
        {-12.5, "-12.5"},
        {-500, "-500"},
        {-1500000, "-1500000"},
        {-0.125, "-0.13"},
        {-0.001, "0"},
        {-0.0, "0"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(DoubleExtensions::Format(c.input), c.expected) << "input " << c.input;
    }
}

TEST(DoubleExtensions, FormatRoundsTheFifteenDigitValueNotTheExactBinaryOne) {
    // 1.005 and 2.675 are stored just below the half; at 15 significant digits they are exact halves.
    EXPECT_EQ(DoubleExtensions::Format(1.005), "1.01");
    EXPECT_EQ(DoubleExtensions::Format(2.675), "2.68");
    EXPECT_EQ(DoubleExtensions::Format(1234.565), "1.23K");  // /1000 = 1.234565 -> 1.23
}

TEST(DoubleExtensions, FormatTreatsNaNAsASmallNumberAndInfinityAsHuge) {
    EXPECT_EQ(DoubleExtensions::Format(std::nan("")), "NaN");
    EXPECT_EQ(DoubleExtensions::Format(-std::numeric_limits<double>::infinity()), "-Infinity");
    EXPECT_EQ(DoubleExtensions::Format(std::numeric_limits<double>::infinity()), "InfinityT");
}

}  // namespace
