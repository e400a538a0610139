/*
 * Pins the exact text ToString gives for a modifier, over a table of kinds and values picked for
 * number formatting. Percent kinds are multiplied by 100 and written with an x and a percent sign,
 * while other kinds get a plus and a short number.
 */
#include "Codebase/Unit/StatModifier.h"

#include <gtest/gtest.h>

#include <string>

using namespace Codebase::Unit;

namespace {

// The plus is a fixed prefix, so a flat -5 reads "+-5", and the undefined kind 3 is written like
// Flat. Seven digits also bound large percentages: 100000 × 100 turns into 1E+07.
TEST(StatModifier, ToStringPrintsPercentKindsScaledAndOtherKindsWithPlus) {
    struct Case {
        ModifierType type;
        float value;
        const char* expected;
    };
    const Case cases[] = {
        {ModifierType::PercentAdditive, 0.25f, "x 25%"},
        {ModifierType::PercentMultiplicative, 1.5f, "x 150%"},
        {ModifierType::PercentAdditive, 0.1f, "x 10%"},  // the float product 10.0000001 rounds to 10 in float
        {ModifierType::PercentAdditive, 0.123456789f, "x 12.34568%"},  // seven significant digits
        {ModifierType::PercentAdditive, -0.05f, "x -5%"},
        {ModifierType::PercentMultiplicative, 0.0f, "x 0%"},
        {ModifierType::PercentMultiplicative, 100000.0f, "x 1E+07%"},
        {ModifierType::PercentAdditive, 0.0000015f, "x 0.00015%"},
        {ModifierType::PercentAdditive, 0.0000001f, "x 1E-05%"},
        {ModifierType::Flat, 2500, "+2.5K"},
        {ModifierType::Flat, 2.25f, "+2.25"},
        {ModifierType::Flat, 7, "+7"},
        {ModifierType::Flat, 0.1f, "+0.1"},  // widened float 0.100000001 still formats as 0.1
        {ModifierType::Flat, -5, "+-5"},
        {static_cast<ModifierType>(3), 0.25f, "+0.25"},
    };
    for (const Case& c : cases) {
        const StatModifier modifier{"Sword", StatType::Damage, c.type, ModifierSource::Item, c.value};
        EXPECT_EQ(modifier.ToString(), c.expected) << ModifierTypeName(c.type) << " " << c.value;
    }
}

}  // namespace
