#include "Engine/Storage/Json.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "Engine/Storage/JsonCursor.h"
#include "Engine/Text/DecimalText.h"

namespace Engine::Storage {
namespace {

// The shortest of `shortDigits` or `longDigits` significant digits that reads back exactly.
// to_chars and DecimalText ignore the locale, so the separator is always '.'.
template <class F>
void AppendNumberText(std::string& out, F value, int shortDigits, int longDigits) {
    if (std::isnan(value)) {
        out += "\"NaN\"";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        return;
    }
    char buffer[64];
    auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, shortDigits);
    const std::optional<F> back =
        Text::DecimalText::Read<F>(std::string_view(buffer, static_cast<std::size_t>(written.ptr - buffer)));
    if (back != value) {
        written =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, longDigits);
    }
    const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
    out += text;
    if (text.find_first_of(".eE") == std::string_view::npos) {
        out += ".0";
    }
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

// Where the parser is, to name it in reports: a frame per open container holding only its own
// member name or element index, so the pointer is put together only when something is reported
// (copying it at every level would cost the square of the depth). Bounds the nesting depth, and
// reports members that appear twice in one object when asked to.
class ParseTracker {
public:
    // Thrown out of the parser to stop it; the reason is already reported.
    struct Stop {};

    ParseTracker(JsonProblems& problems, bool duplicates) : problems_(problems), duplicates_(duplicates) {}

    bool operator()(int, nlohmann::json::parse_event_t event, nlohmann::ordered_json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                if (frames_.size() >= Json::MaxDepth) {
                    problems_.Add(Path(), "nested deeper than " + std::to_string(Json::MaxDepth) +
                                              " arrays and objects");
                    throw Stop{};
                }
                frames_.push_back(Frame{event == Event::array_start, 0, {}, {}});
                break;
            case Event::key: {
                Frame& top = frames_.back();
                top.key = parsed.get<std::string>();
                if (duplicates_ && !top.keys.insert(top.key).second) {
                    problems_.Add(Path(),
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

    // The pointer of the value being read: each open container's member name or element index.
    std::string Path() const {
        std::string path;
        for (const Frame& f : frames_) {
            path = JsonCursor::Append(path, f.array ? std::to_string(f.index) : f.key);
        }
        return path;
    }

private:
    struct Frame {
        bool array;
        std::size_t index;
        std::string key;
        std::set<std::string> keys;
    };

    void Completed() {
        if (!frames_.empty() && frames_.back().array) {
            ++frames_.back().index;
        }
    }

    JsonProblems& problems_;
    bool duplicates_;
    std::vector<Frame> frames_;
};

// The number text the parser names in its overflow message ("number overflow parsing '1e400'").
std::string OverflowText(const std::string& what) {
    const auto open = what.find('\'');
    const auto close = what.rfind('\'');
    return open == std::string::npos || close <= open ? "" : what.substr(open + 1, close - open - 1);
}

// Parses `text` with the depth bound; a number that does not fit a double is reported at its
// pointer. Syntax errors are left to the caller, which names them in its own form.
std::optional<nlohmann::ordered_json> ParseTracked(std::string_view text, JsonProblems& problems,
                                                   bool duplicates) {
    ParseTracker tracker(problems, duplicates);
    try {
        return nlohmann::ordered_json::parse(
            text, [&tracker](int depth, nlohmann::json::parse_event_t event, nlohmann::ordered_json& parsed) {
                return tracker(depth, event, parsed);
            });
    } catch (const ParseTracker::Stop&) {
        return std::nullopt;
    } catch (const nlohmann::json::out_of_range& e) {
        problems.Add(tracker.Path(), "the number " + OverflowText(e.what()) + " is too large");
        return std::nullopt;
    }
}

}  // namespace

std::string Json::DoubleText(double value) {
    std::string text;
    AppendDoubleText(text, value);
    return text;
}

std::string Json::FloatText(float value) {
    std::string text;
    AppendFloatText(text, value);
    return text;
}

void Json::AppendDoubleText(std::string& out, double value) {
    AppendNumberText(out, value, 15, 17);
}

void Json::AppendFloatText(std::string& out, float value) {
    AppendNumberText(out, value, 7, 9);
}

std::string Json::Quote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    AppendQuoted(out, text);
    return out;
}

void Json::AppendQuoted(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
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
}

nlohmann::ordered_json Json::Parse(std::string_view text, std::string_view what) {
    JsonProblems problems(std::string(what), JsonProblems::Mode::Throw);
    try {
        return *ParseTracked(text, problems, false);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(std::string(what) + ": not valid JSON: " + e.what());
    }
}

std::optional<nlohmann::ordered_json> Json::ParseDocument(std::string_view text, JsonProblems& problems) {
    try {
        return ParseTracked(text, problems, true);
    } catch (const nlohmann::json::parse_error& e) {
        const auto [line, column] = LineAndColumn(text, e.byte == 0 ? 0 : e.byte - 1);
        problems.AddSyntaxError(line, column, Reason(e.what()));
        return std::nullopt;
    }
}

}  // namespace Engine::Storage
