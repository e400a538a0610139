/*
 * Checks how a stat folds its modifiers into one value and how stats share a modifier list. Two
 * helpers build the modifiers and a Damage stat over a fresh list, so the cases differ only in
 * base, kinds and values. The fold adds flat values, applies the summed additive percents and then
 * multiplies, saturating at the limits and throwing on a null entry.
 */
#include "Codebase/Unit/Stat.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

using namespace Codebase::Unit;

namespace {

std::shared_ptr<StatModifier> Modifier(ModifierType type, float value) {
    return std::make_shared<StatModifier>(
        StatModifier{"", StatType::Damage, type, ModifierSource::Enemy, value});
}

// The list is new for each call, but the modifier objects stay shared with the caller, which lets
// a test change one afterwards.
Stat DamageStat(double base, std::vector<std::shared_ptr<StatModifier>> modifiers) {
    return Stat(base, StatType::Damage, std::make_shared<StatModifierList>(std::move(modifiers)));
}

TEST(Stat, FlatIsAddedFirstThenAdditivePercentsThenMultiplicativeFactors) {
    // The entries stand out of order, so applying them one by one as listed would give 37.7
    // instead of 45.
    const Stat stat = DamageStat(
        10, {Modifier(ModifierType::PercentMultiplicative, 2), Modifier(ModifierType::PercentAdditive, 0.2f),
             Modifier(ModifierType::Flat, 5), Modifier(ModifierType::PercentAdditive, 0.3f)});
    // 2 × ((1 + 0.2 + 0.3) × (10 + 5)) = 45, exactly so with the fractions as the floats they are stored as.
    EXPECT_NEAR(stat.Get(), 45.0, 1e-6);
    // The grouping is part of the check, because adding or multiplying the same terms in another
    // order could change the last bit.
    EXPECT_EQ(stat.Get(), 2.0 * ((1.0 + double(0.2f) + double(0.3f)) * 15.0));
}

// Additive values are summed onto 1, so 0.5 + 0.5 doubles the 10 to 20. Multiplicative values are
// the factors themselves, so 10 × 0.5 × 0.5 leaves 2.5.
TEST(Stat, PercentKindsCombineAsFactorsNotPercentages) {
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<StatModifier>> modifiers;
        double expected;
    };
    const Case cases[] = {
        {"no modifiers", {}, 10},
        {"two additive halves double",
         {Modifier(ModifierType::PercentAdditive, 0.5f), Modifier(ModifierType::PercentAdditive, 0.5f)},
         20},
        {"two multiplicative halves quarter",
         {Modifier(ModifierType::PercentMultiplicative, 0.5f),
          Modifier(ModifierType::PercentMultiplicative, 0.5f)},
         2.5},
        {"a multiplicative 0 zeroes",
         {Modifier(ModifierType::Flat, 100), Modifier(ModifierType::PercentMultiplicative, 0)},
         0},
        {"negative additive shrinks", {Modifier(ModifierType::PercentAdditive, -0.25f)}, 7.5},
        {"unknown kinds are ignored",
         {Modifier(static_cast<ModifierType>(3), 50), Modifier(static_cast<ModifierType>(-1), 50)},
         10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DamageStat(10, c.modifiers).Get(), c.expected) << c.what;
    }
}

// Nine factors of 3e38 come to about 2e346, beyond the 1.8e308 a double can hold. In the last case
// the additive -1 makes the percent factor 1 - 1 = 0, and infinity times zero would be NaN unless
// handled.
TEST(Stat, OverflowingModifiersSaturateAndNeverGiveNaN) {
    const auto huge = [] { return Modifier(ModifierType::PercentMultiplicative, 3e38f); };
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<StatModifier>> modifiers;
        double expected;
    };
    const Case cases[] = {
        {"factors beyond a double",
         {huge(), huge(), huge(), huge(), huge(), huge(), huge(), huge(), huge()},
         Stat::MaxValue},
        {"and below",
         {huge(), huge(), huge(), huge(), huge(), huge(), huge(), huge(), huge(),
          Modifier(ModifierType::PercentMultiplicative, -1)},
         -Stat::MaxValue},
        {"an overflow times zero",
         {huge(), huge(), huge(), huge(), huge(), huge(), huge(), huge(), huge(),
          Modifier(ModifierType::PercentAdditive, -1)},
         0.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DamageStat(10, c.modifiers).Get(), c.expected) << c.what;
    }
}

TEST(Stat, EmptyStatReturnsItsBaseValueExactly) {
    // The sum is 0.30000000000000004, so rounding or a trip through float would show.
    const double base = 0.1 + 0.2;  // not representable as a short decimal
    EXPECT_EQ(Stat(base, StatType::Health).Get(), base);
}

TEST(Stat, NullListGivesEachStatItsOwnListAndAGivenListIsShared) {
    Stat a(1, StatType::Health);
    Stat b(1, StatType::Health);
    ASSERT_NE(a.Modifiers, nullptr);
    EXPECT_NE(a.Modifiers, b.Modifiers);

    auto shared = std::make_shared<StatModifierList>();
    Stat c(10, StatType::Damage, shared);
    Stat d(20, StatType::Damage, shared);
    // Pushed through one stat and read through the other: 20 + 5 = 25.
    c.Modifiers->push_back(Modifier(ModifierType::Flat, 5));
    EXPECT_EQ(d.Modifiers, shared);
    EXPECT_EQ(d.Get(), 25);
}

TEST(Stat, ModifierIsReadLiveOnEveryGet) {
    auto modifier = Modifier(ModifierType::Flat, 5);
    Stat stat = DamageStat(10, {modifier});
    EXPECT_EQ(stat.Get(), 15);
    // Changes the modifier without any call on the stat, so a remembered total would still read
    // 15.
    modifier->Value = 1;
    EXPECT_EQ(stat.Get(), 11);
}

// A null entry is accepted when the stat is built; the error comes from Get.
TEST(Stat, NullModifierEntryIsAnErrorNamingTheStat) {
    const Stat stat = DamageStat(10, {nullptr});
    try {
        stat.Get();
        FAIL() << "expected an exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "the Damage stat holds a null modifier");
    }
}

}  // namespace
