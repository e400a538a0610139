#pragma once
// The camera section: the follow rig's geometry and the lens.
#include <optional>

#include "Level/Reading/LevelChecks.h"

namespace Level::Reading {

class CameraReader {
public:
    static std::optional<LevelCamera> Read(const JsonCursor& c, LevelChecks& checks);
};

}  // namespace Level::Reading
