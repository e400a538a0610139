#pragma once
// The armors section: armour sets by name, each a resist per damage type.
#include <optional>
#include <map>
#include <memory>
#include <string>

#include "Level/Reading/LevelChecks.h"

namespace Level::Reading {

class ArmorsReader {
public:
    static std::optional<std::map<std::string, std::shared_ptr<const Codebase::Enemy::ArmorConfig>>> Read(const JsonCursor& c, LevelChecks& checks);
};

}  // namespace Level::Reading
