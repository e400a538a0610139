#include "Codebase/Unit/UnitCore.h"

#include <gtest/gtest.h>

#include "Codebase/Arena.h"

using namespace Tests;
using Codebase::Unit::UnitCore;

namespace {

TEST(UnitCore, StatLookupTakesTheFirstOfATypeAndReadsAMissingOneAsZero) {
    UnitCore unit;
    unit.Stats = {MakeStat(StatType::Damage, 4), MakeStat(StatType::Damage, 9)};
    unit.Stats[0]->Modifiers->push_back(MakeModifier("edge", StatType::Damage, ModifierType::Flat, 1));
    EXPECT_EQ(unit.GetStatValue(StatType::Damage), 5.0);
    EXPECT_EQ(unit.GetStatValue(StatType::Health), 0.0);
}

TEST(UnitCore, ExactlyZeroHealthIsDeadAndAnyPositiveHealthAlive) {
    UnitCore unit;
    for (double health : {-1.0, 0.0, 1e-300}) {
        unit.CurrentHealth = health;
        EXPECT_EQ(unit.IsDead(), health <= 0.0) << health;
    }
}

}  // namespace
