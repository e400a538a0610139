#include "Engine/Storage/Json.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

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

// A short view of an offending value for error messages.
std::string Shown(const nlohmann::json& value) {
    std::string text = value.dump();
    constexpr std::size_t limit = 60;
    if (text.size() > limit) {
        text = text.substr(0, limit) + "...";
    }
    return text;
}

[[noreturn]] void Expected(std::string_view what, const char* kind, const nlohmann::json& value) {
    throw std::runtime_error(std::string(what) + ": expected " + kind + ", got " + Shown(value));
}

// The special number words that DoubleText writes for values JSON cannot hold.
std::optional<double> SpecialNumber(const nlohmann::json& value) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "NaN") {
            return std::numeric_limits<double>::quiet_NaN();
        }
        if (text == "Infinity") {
            return std::numeric_limits<double>::infinity();
        }
        if (text == "-Infinity") {
            return -std::numeric_limits<double>::infinity();
        }
    }
    return std::nullopt;
}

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

nlohmann::json Json::Parse(std::string_view text, std::string_view what) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string(what) + ": not valid JSON: " + e.what());
    }
}

double Json::ReadDouble(const nlohmann::json& value, std::string_view what) {
    if (value.is_number()) {
        return value.get<double>();
    }
    if (const std::optional<double> special = SpecialNumber(value)) {
        return *special;
    }
    Expected(what, "a number", value);
}

float Json::ReadFloat(const nlohmann::json& value, std::string_view what) {
    if (value.is_number()) {
        return value.get<float>();
    }
    if (const std::optional<double> special = SpecialNumber(value)) {
        return static_cast<float>(*special);
    }
    Expected(what, "a number", value);
}

std::int32_t Json::ReadInt(const nlohmann::json& value, std::string_view what) {
    constexpr auto low = std::numeric_limits<std::int32_t>::min();
    constexpr auto high = std::numeric_limits<std::int32_t>::max();
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(high)) {
            return static_cast<std::int32_t>(n);
        }
    } else if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n >= low && n <= high) {
            return static_cast<std::int32_t>(n);
        }
    }
    Expected(what, "a 32-bit integer", value);
}

bool Json::ReadBool(const nlohmann::json& value, std::string_view what) {
    if (!value.is_boolean()) {
        Expected(what, "true or false", value);
    }
    return value.get<bool>();
}

std::string Json::ReadString(const nlohmann::json& value, std::string_view what) {
    if (!value.is_string()) {
        Expected(what, "a string", value);
    }
    return value.get<std::string>();
}

std::optional<std::string> Json::ReadOptionalString(const nlohmann::json& value, std::string_view what) {
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_string()) {
        Expected(what, "a string or null", value);
    }
    return value.get<std::string>();
}

const nlohmann::json& Json::ExpectObject(const nlohmann::json& value, std::string_view what) {
    if (!value.is_object()) {
        Expected(what, "an object", value);
    }
    return value;
}

const nlohmann::json& Json::ExpectArray(const nlohmann::json& value, std::string_view what) {
    if (!value.is_array()) {
        Expected(what, "an array", value);
    }
    return value;
}

}  // namespace Engine::Storage
