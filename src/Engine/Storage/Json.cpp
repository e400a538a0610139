#include "Engine/Storage/Json.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <unordered_map>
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

// Builds the document from the parser's events and knows where the parser is, to name it in reports:
// a frame per open container holding only its own member name or element index, so the pointer is
// put together only when something is reported (copying it at every level would cost the square of
// the depth). Bounds the nesting depth, and reports members that appear twice in one object when
// asked to. Each value goes straight into its place: the parser's own builders search a container
// for the value to put or drop at every member and element, which costs the square of its length.
class DocumentBuilder {
public:
    using Document = nlohmann::ordered_json;

    // Thrown out of the parser to stop it; the reason is already reported.
    struct Stop {};

    DocumentBuilder(JsonProblems& problems, bool duplicates) : problems_(problems), duplicates_(duplicates) {}

    Document Take() { return std::move(root_); }

    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(Document::number_integer_t value) { return Put(value); }
    bool number_unsigned(Document::number_unsigned_t value) { return Put(value); }
    bool number_float(Document::number_float_t value, const Document::string_t&) { return Put(value); }
    bool string(Document::string_t& value) { return Put(value); }
    bool binary(Document::binary_t& value) { return Put(std::move(value)); }

    bool start_object(std::size_t) { return Open(Document::object()); }
    bool start_array(std::size_t) { return Open(Document::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(Document::string_t& name) {
        Frame& top = frames_.back();
        top.key = name;
        auto& members = top.value->get_ref<Document::object_t&>();
        const auto [seen, added] = top.keys.emplace(name, members.size());
        if (added) {
            // Known to be new, so no search: the object's own insert looks through every member.
            members.Container::emplace_back(name, nullptr);
            member_ = &members.back().second;
            return true;
        }
        if (duplicates_) {
            problems_.Add(Path(), "this member appears twice in one object; only the last would be used");
        }
        // The last one is kept, in the first one's place.
        member_ = &(members.begin() + static_cast<std::ptrdiff_t>(seen->second))->second;
        *member_ = nullptr;
        return true;
    }

    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& e) {
        throw e;
    }

    // The pointer of the value being read: each open container's member name or element index.
    std::string Path() const {
        std::string path;
        for (const Frame& f : frames_) {
            path = JsonCursor::Append(path, f.value->is_array() ? std::to_string(f.index) : f.key);
        }
        return path;
    }

private:
    struct Frame {
        Document* value;
        std::size_t index;
        std::string key;
        // Every member name so far, with its place in the object.
        std::unordered_map<std::string, std::size_t> keys;
    };

    // The new value's place: the root, the next element of the open array, or the member just named.
    template <class V>
    Document* Place(V&& value) {
        if (frames_.empty()) {
            root_ = Document(std::forward<V>(value));
            return &root_;
        }
        Document& top = *frames_.back().value;
        if (top.is_array()) {
            auto& elements = top.get_ref<Document::array_t&>();
            elements.emplace_back(std::forward<V>(value));
            return &elements.back();
        }
        *member_ = Document(std::forward<V>(value));
        return member_;
    }

    template <class V>
    bool Put(V&& value) {
        Place(std::forward<V>(value));
        Completed();
        return true;
    }

    bool Open(Document empty) {
        if (frames_.size() >= Json::MaxDepth) {
            problems_.Add(Path(),
                          "nested deeper than " + std::to_string(Json::MaxDepth) + " arrays and objects");
            throw Stop{};
        }
        // Containers further up take no new values while this one is open, so the place stays put.
        Document* value = Place(std::move(empty));
        frames_.push_back(Frame{value, 0, {}, {}});
        return true;
    }

    bool Close() {
        frames_.pop_back();
        Completed();
        return true;
    }

    void Completed() {
        if (!frames_.empty() && frames_.back().value->is_array()) {
            ++frames_.back().index;
        }
    }

    JsonProblems& problems_;
    bool duplicates_;
    Document root_;
    std::vector<Frame> frames_;
    Document* member_ = nullptr;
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
    DocumentBuilder builder(problems, duplicates);
    try {
        nlohmann::ordered_json::sax_parse(text, &builder);
        return builder.Take();
    } catch (const DocumentBuilder::Stop&) {
        return std::nullopt;
    } catch (const nlohmann::json::out_of_range& e) {
        problems.Add(builder.Path(), "the number " + OverflowText(e.what()) + " is too large");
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
