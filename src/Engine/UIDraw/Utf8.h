#pragma once
// UTF-8 to code points, for drawing text one glyph at a time.
#include <string>
#include <string_view>

namespace Engine::UIDraw {

class Utf8 {
public:
    static constexpr char32_t Replacement = 0xFFFD;

    // Reads the code point that starts at `at` and moves `at` past it. A malformed or cut-off
    // sequence reads as Replacement and skips one byte, so decoding always moves on.
    static char32_t Next(std::string_view text, std::size_t& at);
    static std::u32string Decode(std::string_view text);
    static std::string Encode(char32_t c);
};

}  // namespace Engine::UIDraw
