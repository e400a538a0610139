#pragma once
// Reads and checks a level file (docs/level-format.md). The checked form returns the level or every
// problem the file has, one line each ("level.json: /spawners/3/armor: no armour set named 'stone'");
// the fatal forms are for the launcher, which cannot go on without a level.
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Level/LevelData.h"

namespace Level {

struct LoadResult {
    // Set exactly when Errors is empty.
    std::shared_ptr<const LevelData> Data;
    std::vector<std::string> Errors;

    bool Ok() const { return Errors.empty(); }
};

// Thrown by the fatal forms; what() holds every problem, one per line.
class LevelError : public std::runtime_error {
public:
    explicit LevelError(std::vector<std::string> errors);
    const std::vector<std::string>& Errors() const { return errors_; }

private:
    std::vector<std::string> errors_;
};

class LevelLoader {
public:
    // Reads the file at `path`; messages name the file as `path` is written.
    static LoadResult Load(const std::string& path);
    // Checks `text` as the contents of a file called `fileName`.
    static LoadResult Parse(std::string_view text, const std::string& fileName);

    // The level, or throws LevelError listing every problem.
    static std::shared_ptr<const LevelData> LoadOrThrow(const std::string& path);
    // The level, or nullptr after writing every problem to `errors`, one per line, followed by a
    // count; the launcher then exits with a non-zero code.
    static std::shared_ptr<const LevelData> LoadOrReport(const std::string& path, std::ostream& errors);
};

}  // namespace Level
