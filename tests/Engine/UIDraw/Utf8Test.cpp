/*
 * Checks UTF-8 decoding against a table of well-formed and malformed bytes, and encoding by a
 * round trip.
 */
#include "Engine/UIDraw/Utf8.h"

#include <gtest/gtest.h>

using Engine::UIDraw::Utf8;

namespace {

TEST(Utf8, DecodesEveryLengthAndReadsMalformedBytesAsOneReplacementEach) {
    constexpr char32_t R = Utf8::Replacement;
    struct Case {
        const char* what;
        std::string bytes;
        std::u32string decoded;
    };
    // Decoding picks up again at the next byte after a bad one, so the "ab" after a lone \xE2
    // survives. Those literals are split because a hex escape would swallow the letters that
    // follow.
    const Case cases[] = {
        {"ascii", "Ab1", U"Ab1"},
        {"two to four bytes", "\xC3\xA9\xE2\x86\x92\xF0\x9F\x97\xA1", U"\u00E9\u2192\U0001F5E1"},
        {"a stray continuation byte",
         "a\x80"
         "b",
         {U'a', R, U'b'}},
        {"a sequence cut off at the end", "a\xE2\x86", {U'a', R, R}},
        {"a sequence broken by ascii",
         "\xE2"
         "ab",
         {R, U'a', U'b'}},
        {"an overlong slash", "\xC0\xAF", {R, R}},
        {"a surrogate", "\xED\xA0\x80", {R, R, R}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8::Decode(c.bytes), c.decoded) << c.what;
    }
}

TEST(Utf8, EncodingThenDecodingGivesTheCodePointBack) {
    // One code point for each encoded length, from one byte to four.
    for (const char32_t c : {U'A', U'\u00E9', U'\u2694', U'\U0001F5E1'}) {
        EXPECT_EQ(Utf8::Decode(Utf8::Encode(c)), std::u32string(1, c)) << static_cast<unsigned>(c);
    }
}

}  // namespace
