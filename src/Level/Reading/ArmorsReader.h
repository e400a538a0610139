#pragma once
// The armors section: armour sets by name, each a resist per damage type.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Level/Reading/LevelChecks.h"

namespace Level::Reading {

class ArmorsReader {
public:
    static std::optional<std::map<std::string, std::shared_ptr<const Codebase::Enemy::ArmorConfig>>> Read(
        const JsonCursor& c, LevelChecks& checks);
};

}  // namespace Level::Reading
