#pragma once
// The spawners section: one entry per element, kept even when broken so later checks can name
// them by index.
#include <optional>
#include <vector>

#include "Level/Reading/LevelChecks.h"

namespace Level::Reading {

class SpawnersReader {
public:
    static std::optional<std::vector<LevelSpawner>> Read(const JsonCursor& c, LevelChecks& checks);
};

}  // namespace Level::Reading
