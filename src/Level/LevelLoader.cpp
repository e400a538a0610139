/*
 * Turns a level file into either the level or the lines that say what is wrong with it. Load reads
 * the whole file into memory and hands the text to Parse, which parses the JSON and lets
 * LevelReader build the data, both steps reporting into one JsonProblems. LoadOrThrow and
 * LoadOrReport wrap Load and differ in how they pass a failure on.
 */
#include "Level/LevelLoader.h"

#include <fstream>
#include <ostream>
#include <sstream>

#include "Engine/Storage/Json.h"
#include "Level/Building/ItemBuilder.h"
#include "Level/LevelReader.h"

namespace Level {
namespace {

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) {
        out += (out.empty() ? "" : "\n") + l;
    }
    return out;
}

}  // namespace

// The base class is initialised before errors_, so JoinLines reads the vector before it is moved
// from.
LevelError::LevelError(std::vector<std::string> errors)
    : std::runtime_error(JoinLines(errors)), errors_(std::move(errors)) {}

LoadResult LevelLoader::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return LoadResult{nullptr, {path + ": cannot open the level file"}};
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        return LoadResult{nullptr, {path + ": cannot read the level file"}};
    }
    return Parse(text.str(), path);
}

LoadResult LevelLoader::Parse(std::string_view text, const std::string& fileName) {
    Engine::Storage::JsonProblems problems(fileName, Engine::Storage::JsonProblems::Mode::Collect,
                                           LevelReader::Rules);
    const auto root = Engine::Storage::Json::ParseDocument(text, problems);
    // back() needs at least one line, so this relies on ParseDocument reporting a problem whenever
    // it returns nothing.
    if (!root) {
        // The text's problem alone: what was found before the parser stopped may be its echo.
        return LoadResult{nullptr, {problems.Lines().back()}};
    }
    auto data = LevelReader::Read(*root, problems, Building::ItemBuilder::ViewTemplate);
    // Data built alongside any collected problem is dropped, which keeps Data and Errors from both
    // being set.
    if (!problems.Empty()) {
        return LoadResult{nullptr, problems.Lines()};
    }
    return LoadResult{std::move(data), {}};
}

std::shared_ptr<const LevelData> LevelLoader::LoadOrThrow(const std::string& path) {
    LoadResult result = Load(path);
    if (!result.Ok()) {
        throw LevelError(std::move(result.Errors));
    }
    return result.Data;
}

std::shared_ptr<const LevelData> LevelLoader::LoadOrReport(const std::string& path, std::ostream& errors) {
    LoadResult result = Load(path);
    if (result.Ok()) {
        return result.Data;
    }
    for (const auto& line : result.Errors) {
        errors << line << '\n';
    }
    errors << path << ": " << result.Errors.size() << (result.Errors.size() == 1 ? " problem" : " problems")
           << "; the level was not loaded\n";
    return nullptr;
}

}  // namespace Level
