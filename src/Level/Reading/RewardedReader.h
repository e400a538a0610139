#pragma once
// The rewarded section: the chance pools and amount tables of rewarded offers, by tier. Absent when
// either list cannot be read.
#include <optional>

#include "Level/Reading/LevelChecks.h"

namespace Level::Reading {

class RewardedReader {
public:
    static std::optional<Codebase::Player::RewardedConfig> Read(const JsonCursor& c, LevelChecks& checks);
};

}  // namespace Level::Reading
