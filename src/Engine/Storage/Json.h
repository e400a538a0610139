#pragma once
// Number text and reading helpers for the game's JSON formats (saved game, analytics payloads).
// Writing goes through JsonWriter; parsing goes through nlohmann::json, wrapped here so that every
// failure names what was being read.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Storage {

class Json {
public:
    // The JSON text of a number: the shortest of 15 or 17 significant digits that reads back to
    // the same double (7 or 9 for a float), '.' as decimal separator whatever the locale, and
    // ".0" appended when the text has no '.', 'e' or 'E' (100 -> 100.0, 1e+20 stays). NaN and the
    // infinities are the quoted texts "NaN", "Infinity" and "-Infinity".
    static std::string DoubleText(double value);
    static std::string FloatText(float value);

    // `text` as a JSON string literal, quotes included: \" \\ \b \f \n \r \t, \u00xx for the other
    // control characters, every other byte (UTF-8 included) as it is.
    static std::string Quote(std::string_view text);

    // Parses `text`; throws std::runtime_error "<what>: not valid JSON: <reason>" when it is not.
    static nlohmann::json Parse(std::string_view text, std::string_view what);

    // Readers that throw std::runtime_error "<what>: expected <kind>, got <value>" when `value`
    // is of another kind. The number readers also take the quoted "NaN", "Infinity", "-Infinity".
    static double ReadDouble(const nlohmann::json& value, std::string_view what);
    static float ReadFloat(const nlohmann::json& value, std::string_view what);
    static std::int32_t ReadInt(const nlohmann::json& value, std::string_view what);
    static bool ReadBool(const nlohmann::json& value, std::string_view what);
    static std::string ReadString(const nlohmann::json& value, std::string_view what);
    // A string, or nothing for null.
    static std::optional<std::string> ReadOptionalString(const nlohmann::json& value, std::string_view what);
    // Checks the kind of a container before its members are read.
    static const nlohmann::json& ExpectObject(const nlohmann::json& value, std::string_view what);
    static const nlohmann::json& ExpectArray(const nlohmann::json& value, std::string_view what);
};

}  // namespace Engine::Storage
