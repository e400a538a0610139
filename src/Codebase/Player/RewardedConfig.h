#pragma once
// Weighted reward tables behind the rewarded-ad offers: chance pools pick the offered stat type,
// amount tables give the amount for it.
#include <vector>

#include "Codebase/Unit/StatType.h"

namespace Codebase::Player {

struct WeightedReward {
    Unit::StatType Type = Unit::StatType::MovementSpeed;
    // A chance pool's relative chance, or an amount table's amount.
    float Weight = 0.0f;
};

struct RewardPool {
    std::vector<WeightedReward> Reward;

    // One entry drawn by weight (an entry of Reward itself); throws "Reward pool is empty".
    const WeightedReward& GetRandomReward() const;
    // The entry a draw of `r` in [0, total weight] selects: the first whose running sum of weights
    // reaches r (so a draw on the edge between two entries takes the earlier one), else the last.
    const WeightedReward& Pick(float r) const;
};

struct RewardedConfig {
    std::vector<RewardPool> RewardChances;  // indexed by the user model's PoolIndex
    std::vector<RewardPool> RewardGpms;     // indexed by the user model's GpmIndex
};

}  // namespace Codebase::Player
