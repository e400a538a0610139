#pragma once
// The firecamp section: where the player heals, and how fast.
#include <optional>

#include "Level/Reading/LevelChecks.h"

namespace Level::Reading {

class FirecampReader {
public:
    static std::optional<FirecampDef> Read(const JsonCursor& c, LevelChecks& checks);
};

}  // namespace Level::Reading
