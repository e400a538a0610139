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
    // The level; null when any problem was reported (now or before, while parsing). The view
    // templates of the items that have a look are made by `itemView`.
    static std::shared_ptr<LevelData> Read(const Engine::Storage::JsonCursor::Json& root,
                                           Engine::Storage::JsonProblems& problems,
                                           const Reading::ItemsReader::ViewBuilder& itemView);
};

}  // namespace Level
