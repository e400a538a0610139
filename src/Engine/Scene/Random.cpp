/*
 * Draws every random number from one shared 256-bit state, so the results depend on the seed and
 * on the order of all draws, whichever method makes them. Until InitState is called, the sequence
 * is that of seed 0.
 */
#include "Engine/Scene/Random.h"

namespace Engine::Scene {
namespace {

// splitmix64 seeding a xoshiro256** generator: fast, and the same sequence on every platform.
struct Generator {
    std::uint64_t s[4];

    void Seed(std::uint64_t seed) {
        // The seed advances before each word, so the four words differ and even seed 0 avoids the
        // all-zero state, from which Next would return only zeros.
        for (auto& v : s) {
            seed += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            v = z ^ (z >> 31);
        }
    }

    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::uint64_t Next() {
        const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
        const std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};

Generator& Gen() {
    static Generator g = [] {
        Generator x{};
        x.Seed(0);
        return x;
    }();
    return g;
}

}  // namespace

void Random::InitState(std::uint64_t seed) {
    Gen().Seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Widened to 64 bits because the span of two ints can exceed an int. Range(-2, 3) has span 5,
    // so the remainder 0..4 gives -2..2.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(Gen().Next() % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(Gen().Next() >> 40) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace Engine::Scene
