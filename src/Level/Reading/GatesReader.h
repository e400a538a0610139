#pragma once
// The gates section (optional: a level without gates has none).
#include <optional>
#include <vector>

#include "Level/Reading/LevelChecks.h"

namespace Level::Reading {

class GatesReader {
public:
    static std::optional<std::vector<GateDef>> Read(const JsonCursor& c, LevelChecks& checks);
};

}  // namespace Level::Reading
