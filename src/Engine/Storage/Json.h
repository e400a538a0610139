#pragma once
// Number text and parsing for the game's JSON formats. Writing goes through JsonWriter; reading
// goes through JsonCursor, so that every failure names the document and the path being read.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Storage/JsonProblems.h"

namespace Engine::Storage {

class Json {
public:
    // The JSON text of a number: the shortest of 15 or 17 significant digits that reads back to
    // the same double (7 or 9 for a float), '.' as decimal separator whatever the locale, and
    // ".0" appended when the text has no '.', 'e' or 'E' (100 -> 100.0, 1e+20 stays). NaN and the
    // infinities are the quoted texts "NaN", "Infinity" and "-Infinity".
    static std::string DoubleText(double value);
    static std::string FloatText(float value);
    // The same texts appended to `out`, which allocates nothing once `out` has room.
    static void AppendDoubleText(std::string& out, double value);
    static void AppendFloatText(std::string& out, float value);

    // `text` as a JSON string literal, quotes included: \" \\ \b \f \n \r \t, \u00xx for the other
    // control characters, every other byte (UTF-8 included) as it is.
    static std::string Quote(std::string_view text);
    static void AppendQuoted(std::string& out, std::string_view text);

    // Arrays and objects nest at most this deep in any text the game reads; deeper is refused.
    static constexpr std::size_t MaxDepth = 256;

    // Parses `text`; throws std::runtime_error "<what>: not valid JSON: <reason>" when it is not,
    // and "<what>: <pointer>: ..." for nesting beyond MaxDepth or a number too large for a double.
    // Read the result through a JsonCursor.
    static nlohmann::ordered_json Parse(std::string_view text, std::string_view what);
    // Parses an authored document, reporting to `problems`: a member that appears twice in one
    // object (the parser would keep only the last, hiding the first without a word), and, when the
    // text is not JSON, "<file>:<line>:<column>: not valid JSON: <reason>", which reads as nothing,
    // as does nesting beyond MaxDepth or a number too large for a double (both at their pointer).
    static std::optional<nlohmann::ordered_json> ParseDocument(std::string_view text, JsonProblems& problems);
};

}  // namespace Engine::Storage
