#pragma once
// One seedable generator for the whole game, so a run is repeatable for a given seed.
#include <cstdint>

namespace Engine::Scene {

class Random {
public:
    static void InitState(std::uint64_t seed);
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    static float value();
};

}  // namespace Engine::Scene
