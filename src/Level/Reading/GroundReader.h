#pragma once
// The ground section: walkable areas, walls, obstacles and their colours. Absent when the areas
// cannot be read or there are none, so that nothing is checked against them.
#include <optional>

#include "Level/Reading/LevelChecks.h"

namespace Level::Reading {

class GroundReader {
public:
    static std::optional<GroundDef> Read(const JsonCursor& c, LevelChecks& checks);
};

}  // namespace Level::Reading
