#pragma once
// The iconStyles section: the sprites that stand for stats, resists, damage types and rarities.
#include <optional>

#include "Level/Reading/LevelChecks.h"

namespace Level::Reading {

class IconStylesReader {
public:
    static std::optional<IconLists> Read(const JsonCursor& c, LevelChecks& checks);
};

}  // namespace Level::Reading
