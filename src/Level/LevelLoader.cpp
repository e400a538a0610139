#include "Level/LevelLoader.h"

#include <fstream>
#include <ostream>
#include <set>
#include <sstream>

#include "Level/JsonCursor.h"
#include "Level/LevelReader.h"

namespace Level {
namespace {

using Json = JsonCursor::Json;

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) {
        out += (out.empty() ? "" : "\n") + l;
    }
    return out;
}

// Line and column (both from 1) of the character at `offset`.
std::pair<std::size_t, std::size_t> LineAndColumn(std::string_view text, std::size_t offset) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

// The parser's own reason, without its prefix and position (which we give ourselves).
std::string Reason(const std::string& what) {
    const auto column = what.find(", column ");
    const auto colon = column == std::string::npos ? std::string::npos : what.find(": ", column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

// Tracks where the parser is, as a JSON pointer, to report members that appear twice in one object:
// the parser keeps only the last of them, which would hide the first without a word.
class DuplicateMembers {
public:
    explicit DuplicateMembers(Problems& problems) : problems_(problems) {}

    bool operator()(int, nlohmann::json::parse_event_t event, Json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                frames_.push_back(Frame{event == Event::array_start, 0, {}, {}, ChildPath()});
                break;
            case Event::key: {
                Frame& top = frames_.back();
                top.key = parsed.get<std::string>();
                if (!top.keys.insert(top.key).second) {
                    problems_.Add(JsonCursor::Append(top.path, top.key),
                                  "this member appears twice in one object; only the last would be used");
                }
                break;
            }
            case Event::object_end:
            case Event::array_end:
                frames_.pop_back();
                Completed();
                break;
            case Event::value:
                Completed();
                break;
        }
        return true;
    }

private:
    struct Frame {
        bool array;
        std::size_t index;
        std::string key;
        std::set<std::string> keys;
        std::string path;
    };

    std::string ChildPath() const {
        if (frames_.empty()) {
            return "";
        }
        const Frame& top = frames_.back();
        return JsonCursor::Append(top.path, top.array ? std::to_string(top.index) : top.key);
    }
    void Completed() {
        if (!frames_.empty() && frames_.back().array) {
            ++frames_.back().index;
        }
    }

    Problems& problems_;
    std::vector<Frame> frames_;
};

}  // namespace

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
    Problems problems(fileName);
    Json root;
    try {
        root = Json::parse(text, DuplicateMembers(problems));
    } catch (const nlohmann::json::parse_error& e) {
        const auto [line, column] = LineAndColumn(text, e.byte == 0 ? 0 : e.byte - 1);
        return LoadResult{nullptr,
                          {fileName + ":" + std::to_string(line) + ":" + std::to_string(column) +
                           ": not valid JSON: " + Reason(e.what())}};
    }
    auto data = LevelReader(root, problems).Read();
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
