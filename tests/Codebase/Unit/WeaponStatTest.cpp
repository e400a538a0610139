/*
 * Checks that damage types and their stats map to each other one to one. Find turns a weapon, a
 * defence flag and a percent flag into a stat, and Of must turn that stat back into the same three
 * values. The unit's own stats and a number outside the damage types must give an empty result.
 */
#include "Codebase/Unit/WeaponStat.h"

#include <gtest/gtest.h>

#include <set>

using Codebase::Enemy::WeaponType;
using Codebase::Unit::StatType;
using Codebase::Unit::WeaponStat;

namespace {

TEST(WeaponStat, EachDamageTypeOwnsFourDistinctStatsThatLeadBackToIt) {
    std::set<StatType> seen;
    for (const WeaponType weapon : Codebase::Enemy::WeaponTypeNames.Values()) {
        for (const bool defence : {false, true}) {
            for (const bool percent : {false, true}) {
                const auto stat = WeaponStat::Find(weapon, defence, percent);
                // An assertion that stops the test, because the next lines dereference the
                // optional.
                ASSERT_TRUE(stat.has_value()) << static_cast<int>(weapon) << defence << percent;
                // insert reports false for a stat already returned for another combination, so a
                // shared stat fails here.
                EXPECT_TRUE(seen.insert(*stat).second) << Codebase::Unit::StatTypeName(*stat);
                const auto about = WeaponStat::Of(*stat);
                ASSERT_TRUE(about.has_value());
                EXPECT_EQ(about->Weapon, weapon);
                EXPECT_EQ(about->Defence, defence);
                EXPECT_EQ(about->Percent, percent);
            }
        }
    }
    EXPECT_EQ(WeaponStat::Find(WeaponType::Magic, true, true), StatType::MagicDefencePercent);
    EXPECT_EQ(WeaponStat::Find(WeaponType::Cutting, false, false), StatType::CutDamageFlat);
}

TEST(WeaponStat, TheUnitsOwnStatsAndUnknownTypesBelongToNoDamageType) {
    for (const StatType own : {StatType::MovementSpeed, StatType::Health, StatType::HealthRegen,
                               StatType::Damage, StatType::AttackRange, StatType::AttackCooldown}) {
        EXPECT_FALSE(WeaponStat::Of(own).has_value()) << Codebase::Unit::StatTypeName(own);
    }
    // The damage types are numbered 0 to 3, so 4 is the first value past them.
    EXPECT_FALSE(WeaponStat::Find(static_cast<WeaponType>(4), false, false).has_value());
}

}  // namespace
