/*
 * Checks the weighted draw from a reward pool. GetRandomReward is tested for its error on an empty
 * pool and for its distribution, while Pick is given the drawn number directly, so that the edges
 * between entries can be tested without chance.
 */
#include "Codebase/Player/RewardedConfig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

#include "Engine/Scene/Random.h"

using Codebase::Player::RewardPool;
using Codebase::Unit::StatType;

namespace {

TEST(RewardPool, EmptyPoolIsAnErrorAndZeroWeightsGiveTheFirstEntry) {
    try {
        RewardPool{}.GetRandomReward();
        FAIL() << "no error for an empty pool";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Reward pool is empty");
    }
    const RewardPool zeros{{{StatType::Damage, 0.0f}, {StatType::Health, 0.0f}}};
    // Comparing addresses shows that the draw returns a reference into the pool, not a copy.
    EXPECT_EQ(&zeros.GetRandomReward(), &zeros.Reward[0]);
}

TEST(RewardPool, EntriesAreDrawnByWeight) {
    // A fixed seed makes the 4000 draws repeatable.
    Engine::Scene::Random::InitState(3);
    const RewardPool pool{
        {{StatType::Damage, 1.0f}, {StatType::Health, 3.0f}, {StatType::HealthRegen, 0.0f}}};
    std::map<StatType, int> drawn;
    for (int i = 0; i < 4000; ++i) {
        ++drawn[pool.GetRandomReward().Type];
    }
    // Damage has 1 of the total weight 4, so a quarter of 4000 draws is expected, and Health the
    // other three quarters.
    EXPECT_NEAR(drawn[StatType::Damage], 1000, 120);
    EXPECT_NEAR(drawn[StatType::Health], 3000, 120);
    EXPECT_EQ(drawn[StatType::HealthRegen], 0);
}

TEST(RewardPool, ADrawOnTheEdgeBetweenTwoEntriesSelectsTheEarlierOne) {
    const RewardPool pool{{{StatType::HealthRegen, 0.0f},
                           {StatType::Damage, 1.0f},
                           {StatType::Health, 0.0f},
                           {StatType::AttackRange, 1.0f}}};
    struct Row {
        float draw;
        std::size_t entry;
    };
    // The running totals of the weights are 0, 1, 1 and 2. The first entry whose total is not
    // below the draw wins, so 1.0 stops at Damage and the next larger float goes past Health to
    // AttackRange.
    const Row rows[] = {
        {0.0f, 0},  // on the leading zero-weight entry's edge
        {0.5f, 1},
        {1.0f, 1},  // on the edge of Damage, before the zero-weight Health
        {std::nextafter(1.0f, 2.0f), 3},
        {2.0f, 3},
        {2.5f, 3},  // past the total (rounding): the last entry
    };
    for (const Row& row : rows) {
        EXPECT_EQ(&pool.Pick(row.draw), &pool.Reward[row.entry]) << "draw " << row.draw;
    }
}

}  // namespace
