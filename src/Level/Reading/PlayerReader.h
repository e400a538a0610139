#pragma once
// The player section: start stats, slots and weapon, spawn point, look and agent.
#include <optional>

#include "Level/Reading/LevelChecks.h"

namespace Level::Reading {

class PlayerReader {
public:
    static std::optional<LevelPlayer> Read(const JsonCursor& c, LevelChecks& checks);
};

}  // namespace Level::Reading
