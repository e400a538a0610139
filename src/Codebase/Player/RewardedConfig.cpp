/*
 * Draws a reward by weight: GetRandomReward sums the weights and passes a random number within
 * that sum to Pick, which walks the running total.
 */
#include "Codebase/Player/RewardedConfig.h"

#include <stdexcept>

#include "Engine/Scene/Random.h"

namespace Codebase::Player {

const WeightedReward& RewardPool::GetRandomReward() const {
    if (Reward.empty()) {
        throw std::logic_error("Reward pool is empty");
    }
    float total = 0.0f;
    for (const auto& r : Reward) {
        total += r.Weight;
    }
    return Pick(Engine::Scene::Random::Range(0.0f, total));
}

const WeightedReward& RewardPool::Pick(float r) const {
    if (Reward.empty()) {
        throw std::logic_error("Reward pool is empty");
    }
    float running = 0.0f;
    for (const auto& entry : Reward) {
        running += entry.Weight;
        // With weights 2, 3 and 5, r = 4 passes 2 and stops at 5, the second entry.
        if (r <= running) {
            return entry;
        }
    }
    return Reward.back();
}

}  // namespace Codebase::Player
