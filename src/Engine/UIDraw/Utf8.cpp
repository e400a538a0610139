/*
 * Turns UTF-8 bytes into code points and back. Decode calls Next until the text is used up; Next
 * takes the sequence length from the lead byte, gathers six bits from each byte after it, then
 * rejects values that are not characters. No state is kept between calls: the position lives in
 * the caller's `at`.
 */
#include "Engine/UIDraw/Utf8.h"

namespace Engine::UIDraw {

// `at` must be below text.size(), since the lead byte is read unchecked.
char32_t Utf8::Next(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    int extra = 0;
    char32_t c = 0;
    // Smallest value that needs this length. C0 80 gives 0, below 0x80, so each of its two bytes
    // reads as Replacement in turn.
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        c = lead & 0x1F;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        c = lead & 0x0F;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        c = lead & 0x07;
        least = 0x10000;
    } else {
        ++at;
        return Replacement;
    }
    // The last byte needed sits at `at + extra`, so this check keeps the loop below inside the
    // text.
    if (at + static_cast<std::size_t>(extra) >= text.size()) {
        ++at;
        return Replacement;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char b = byte(at + static_cast<std::size_t>(i));
        if ((b & 0xC0) != 0x80) {
            ++at;
            return Replacement;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past the last plane are not characters.
    if (c < least || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        ++at;
        return Replacement;
    }
    at += static_cast<std::size_t>(extra) + 1;
    return c;
}

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    // An upper bound, as a code point takes at least one byte.
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        out.push_back(Next(text, at));
    }
    return out;
}

// 0xE9 becomes C3 A9: 0xC0 | 3, then 0x80 | 0x29.
std::string Utf8::Encode(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace Engine::UIDraw
