#include "Engine/Storage/Json.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "Engine/Storage/JsonCursor.h"

namespace Engine::Storage {
namespace {

// The shortest of `shortDigits` or `longDigits` significant digits that reads back exactly.
// to_chars and from_chars ignore the locale, so the separator is always '.'.
template <class F>
std::string NumberText(F value, int shortDigits, int longDigits) {
    if (std::isnan(value)) {
        return "\"NaN\"";
    }
    if (std::isinf(value)) {
        return value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    }
    char buffer[64];
    auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, shortDigits);
    F back{};
    std::from_chars(buffer, written.ptr, back);
    if (back != value) {
        written =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, longDigits);
    }
    std::string text(buffer, written.ptr);
    if (text.find_first_of(".eE") == std::string::npos) {
        text += ".0";
    }
    return text;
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

// Tracks where the parser is, as a JSON pointer, to report members that appear twice in one object.
class DuplicateMembers {
public:
    explicit DuplicateMembers(JsonProblems& problems) : problems_(problems) {}

    bool operator()(int, nlohmann::json::parse_event_t event, nlohmann::ordered_json& parsed) {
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

    JsonProblems& problems_;
    std::vector<Frame> frames_;
};

}  // namespace

std::string Json::DoubleText(double value) {
    return NumberText(value, 15, 17);
}

std::string Json::FloatText(float value) {
    return NumberText(value, 7, 9);
}

std::string Json::Quote(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default: {
                const auto byte = static_cast<unsigned char>(c);
                if (byte < 0x20) {
                    out += "\\u00";
                    out += hex[byte >> 4];
                    out += hex[byte & 0xf];
                } else {
                    out += c;
                }
            }
        }
    }
    out += '"';
    return out;
}

nlohmann::ordered_json Json::Parse(std::string_view text, std::string_view what) {
    try {
        return nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string(what) + ": not valid JSON: " + e.what());
    }
}

std::optional<nlohmann::ordered_json> Json::ParseDocument(std::string_view text, JsonProblems& problems) {
    try {
        return nlohmann::ordered_json::parse(text, DuplicateMembers(problems));
    } catch (const nlohmann::json::parse_error& e) {
        const auto [line, column] = LineAndColumn(text, e.byte == 0 ? 0 : e.byte - 1);
        problems.AddSyntaxError(line, column, Reason(e.what()));
        return std::nullopt;
    }
}

}  // namespace Engine::Storage
