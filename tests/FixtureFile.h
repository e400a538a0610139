#pragma once
// The small levels and input scripts that tests and benchmarks play (tests/fixtures/README.md),
// read through the same loader as the shipped level.
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "Level/LevelLoader.h"
#include "TestFiles.h"

namespace Tests {

inline std::string FixturePath(const std::string& name) {
    return std::string(TENDRIL_FIXTURE_DIR) + "/" + name;
}

inline std::string ReadFixture(const std::string& name) {
    if (!std::ifstream(FixturePath(name))) {
        throw std::runtime_error("no fixture file " + FixturePath(name));
    }
    return FileText(FixturePath(name));
}

// A fixture level as a document to patch before it is checked.
inline nlohmann::ordered_json FixtureDocument(const std::string& name) {
    return nlohmann::ordered_json::parse(ReadFixture(name));
}

// The checked level of a (patched) fixture document; throws Level::LevelError listing its problems.
inline std::shared_ptr<const Level::LevelData> CheckedLevel(const nlohmann::ordered_json& document,
                                                            const std::string& name) {
    Level::LoadResult result = Level::LevelLoader::Parse(document.dump(), name);
    if (!result.Ok()) {
        throw Level::LevelError(std::move(result.Errors));
    }
    return result.Data;
}

}  // namespace Tests
