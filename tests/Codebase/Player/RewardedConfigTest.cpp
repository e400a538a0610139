#include "Codebase/Player/RewardedConfig.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(&zeros.GetRandomReward(), &zeros.Reward[0]);
}

TEST(RewardPool, EntriesAreDrawnByWeight) {
    Engine::Scene::Random::InitState(3);
    const RewardPool pool{
        {{StatType::Damage, 1.0f}, {StatType::Health, 3.0f}, {StatType::HealthRegen, 0.0f}}};
    std::map<StatType, int> drawn;
    for (int i = 0; i < 4000; ++i) {
        ++drawn[pool.GetRandomReward().Type];
    }
    EXPECT_NEAR(drawn[StatType::Damage], 1000, 120);
    EXPECT_NEAR(drawn[StatType::Health], 3000, 120);
    EXPECT_EQ(drawn[StatType::HealthRegen], 0);
}

}  // namespace
