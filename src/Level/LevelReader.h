#pragma once
// Turns a parsed level document into LevelData, reporting every problem on the way: fields that
// are missing or of the wrong kind, values out of range, references to things the file does not
// define, and the completeness rules the game relies on (stats, armour, icons, reward tables).
// Each section has its reader (Level/Reading); the rules that tie them together are LevelChecks.
#include <memory>

#include "Engine/Storage/JsonCursor.h"
#include "Level/LevelData.h"
#include "Level/Reading/ItemsReader.h"

namespace Level {

class LevelReader {
public:
    // How a level's values are judged: every float and vector component (positions, sizes,
    // lengths, speeds, times) within +-100000 world units or seconds, far beyond any level and
    // well inside what the navigation grid and its integer cells can hold.
    static constexpr Engine::Storage::JsonRules Rules{false, false, 40, 1e5};

    // The level; null when any problem was reported (now or before, while parsing). The view
    // templates of the items that have a look are made by `itemView`.
    static std::shared_ptr<LevelData> Read(const Engine::Storage::JsonCursor::Json& root,
                                           Engine::Storage::JsonProblems& problems,
                                           const Reading::ItemsReader::ViewBuilder& itemView);
};

}  // namespace Level
