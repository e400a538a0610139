#pragma once
// The rarityColors section: one colour per rarity, in rarity order.
#include <optional>
#include <vector>

#include "Level/Reading/LevelChecks.h"

namespace Level::Reading {

class RarityColorsReader {
public:
    static std::optional<std::vector<Vector4>> Read(const JsonCursor& c, LevelChecks& checks);
};

}  // namespace Level::Reading
