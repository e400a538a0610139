#pragma once
// The enemies section: enemy kinds by name, with their looks and agents.
#include <map>
#include <optional>
#include <string>

#include "Level/Reading/LevelChecks.h"

namespace Level::Reading {

class EnemiesReader {
public:
    static std::optional<std::map<std::string, EnemyKindDef>> Read(const JsonCursor& c, LevelChecks& checks);
};

}  // namespace Level::Reading
