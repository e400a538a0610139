/*
 * Checks that a quoted value appears whole up to the bound, and past it as its start, an ellipsis
 * and its full length in bytes.
 */
#include "Engine/Text/Excerpt.h"

#include <gtest/gtest.h>

#include <string>

using Engine::Text::Excerpt;

namespace {

TEST(Excerpt, AShortValueIsQuotedWholeAndALongOneByItsStartAndLength) {
    const std::string atBound(Excerpt::ShownBytes, 'x');
    // Two-byte characters from the 200th byte on: the one the bound cuts is left out whole.
    const std::string accented = std::string(Excerpt::ShownBytes - 1, 'a') + "\xC3\xA9\xC3\xA9";
    // The written lengths rest on a bound of 200: 200 + 1 is 201, and 199 letters with two 2-byte
    // characters are 203.
    const struct {
        std::string value;
        std::string quoted;
    } rows[] = {
        {"", "\"\""},
        {"big", "\"big\""},
        {atBound, "\"" + atBound + "\""},
        {atBound + "y", "\"" + atBound + "...\" (201 bytes)"},
        {accented, "\"" + std::string(Excerpt::ShownBytes - 1, 'a') + "...\" (203 bytes)"},
        {std::string(1 << 20, 'z'), "\"" + std::string(Excerpt::ShownBytes, 'z') + "...\" (1048576 bytes)"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Excerpt::Quoted(row.value), row.quoted) << row.value.substr(0, 20);
    }
}

}  // namespace
