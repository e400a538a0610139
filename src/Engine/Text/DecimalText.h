#pragma once
// Reads a whole text as a decimal number exactly as std::from_chars (chars_format::general) does:
// an optional '-', digits with at most one '.' and at least one digit, an optional exponent
// ("e-5", "E+20"), or "inf", "infinity", "nan" in any case; '.' whatever the locale. The result is
// correctly rounded, so the save texts that read numbers back (the 15- or 17-digit choice) come
// out the same on every platform.
#include <optional>
#include <string_view>

namespace Engine::Text {

class DecimalText {
public:
    // The value, or nothing when the text is not all one number or lies beyond the type's range
    // (a finite text that reads as an infinity, or a nonzero one that reads as zero). F is float
    // or double. Uses the standard library's from_chars where it has a floating one, else
    // ReadWithStrtod.
    template <class F>
    static std::optional<F> Read(std::string_view text);

    // The same through strtod or strtof (the program keeps the C locale) after checking the text's form, for
    // standard libraries without a floating from_chars (the browser build's).
    template <class F>
    static std::optional<F> ReadWithStrtod(std::string_view text);
};

}  // namespace Engine::Text
