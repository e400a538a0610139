/*
 * Checks both directions of the Json code: numbers and strings are turned into text, parsed again
 * and read through a JsonCursor, and must come back unchanged. Further tests check that parsing
 * keeps the order of members, and that parse and read errors name the text and the place in it.
 * The Written helper supplies cursors that throw, so a failed read shows up as an exception whose
 * message can be compared.
 */
#include "Engine/Storage/Json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "Engine/Storage/JsonCursor.h"

using Engine::Storage::Json;
using Engine::Storage::JsonCursor;
using Engine::Storage::JsonProblems;
using ::testing::HasSubstr;

namespace {

// A cursor on `value` that throws at the first problem, under the written texts' rules.
struct Written {
    JsonProblems problems{"", JsonProblems::Mode::Throw, Engine::Storage::WrittenJson};
    // The cursor is given the address of value, so value must outlive it. A temporary from
    // Json::Parse lasts to the end of the full expression, enough for a chained read but not for a
    // cursor that is kept.
    JsonCursor At(const JsonCursor::Json& value, std::string path) {
        return JsonCursor(&value, path, problems);
    }
};

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// value is a double in float rows too; the test narrows it back to a float before writing it.
struct NumberRow {
    double value;
    bool asFloat;
    const char* text;
};

TEST(Json, NumbersAreWrittenAsTheShortestTextThatReadsBackExactly) {
    // Whole numbers keep a \".0\", and 1e15 already takes an exponent while 123456789012345 does
    // not. A third needs more digits than 0.1: 17 as a double and 9 as a float, which are enough
    // to restore any value of those types. The literal 16777217.0f is already 16777216, because a
    // float has 24 significant bits. JSON has no NaN or infinities, so they are written as
    // strings.
    const NumberRow rows[] = {
        {100.0, false, "100.0"},
        {0.5, false, "0.5"},
        {0.1, false, "0.1"},
        {0.1 + 0.2, false, "0.30000000000000004"},
        {1.0 / 3.0, false, "0.33333333333333331"},
        {1e20, false, "1e+20"},
        {1e15, false, "1e+15"},
        {123456789012345.0, false, "123456789012345.0"},
        {-0.0, false, "-0.0"},
        {-2.5e-7, false, "-2.5e-07"},
        {nan, false, "\"NaN\""},
        {inf, false, "\"Infinity\""},
        {-inf, false, "\"-Infinity\""},
        {100.0, true, "100.0"},
        {0.1f, true, "0.1"},
        {1.0f / 3.0f, true, "0.333333343"},
        {16777217.0f, true, "16777216.0"},
        {1e20f, true, "1e+20"},
        {-0.0f, true, "-0.0"},
        {nan, true, "\"NaN\""},
        {-inf, true, "\"-Infinity\""},
    };
    for (const NumberRow& row : rows) {
        const std::string text =
            row.asFloat ? Json::FloatText(static_cast<float>(row.value)) : Json::DoubleText(row.value);
        EXPECT_EQ(text, row.text) << row.value << (row.asFloat ? " as float" : " as double");

        // What is written reads back to the very same bits.
        const auto parsed = Json::Parse(text, "number");
        Written read;
        if (row.asFloat) {
            const float back = read.At(parsed, "number").Float().value();
            const auto expected = static_cast<float>(row.value);
            // Bits are compared because == would accept 0.0 for -0.0. NaN gets its own test, since
            // its bits may differ after a round trip and it does not equal itself.
            EXPECT_TRUE(std::bit_cast<std::uint32_t>(back) == std::bit_cast<std::uint32_t>(expected) ||
                        (std::isnan(back) && std::isnan(expected)))
                << text;
        } else {
            const double back = read.At(parsed, "number").Number().value();
            EXPECT_TRUE(std::bit_cast<std::uint64_t>(back) == std::bit_cast<std::uint64_t>(row.value) ||
                        (std::isnan(back) && std::isnan(row.value)))
                << text;
        }
    }
}

TEST(Json, StringsEscapeQuotesBackslashesAndControlCharactersAndPassUtf8Through) {
    EXPECT_EQ(Json::Quote("say \"hi\" \\ now"), R"("say \"hi\" \\ now")");
    EXPECT_EQ(Json::Quote("\b\f\n\r\t"), R"("\b\f\n\r\t")");
    // The length is given because the text holds a zero byte, at which a plain C string would end.
    EXPECT_EQ(Json::Quote(std::string("\x01\x1f\0", 3)), R"("\u0001\u001f\u0000")");
    // A slash, the delete character and UTF-8 bytes pass through without an escape.
    EXPECT_EQ(Json::Quote("Grüße ✓ /\x7f"), "\"Grüße ✓ /\x7f\"");
    Written read;
    EXPECT_EQ(read.At(Json::Parse(Json::Quote("a\"\n\x02ü"), "text"), "text").String(), "a\"\n\x02ü");
}

TEST(Json, ParseKeepsTheDocumentAsWrittenAndARepeatedMemberTakesTheFirstOnesPlace) {
    const std::string text =
        R"({"b":[1,{"x":[],"y":{}},[[null]],"s",true,-2,3.5,18446744073709551615],"a":{"k":1,"j":2,"k":[3]}})";
    // b stays ahead of a, so members are not sorted. The largest unsigned 64-bit number keeps all
    // its digits, and the repeated k has its last value, [3], in its first place before j.
    EXPECT_EQ(Json::Parse(text, "text").dump(), R"({"b":[1,{"x":[],"y":{}},[[null]],"s",true,-2,3.5,)"
                                                R"(18446744073709551615],"a":{"k":[3],"j":2}})");
}

TEST(Json, ParseAndReadErrorsNameWhatWasBeingRead) {
    // Runs read and returns the message of its runtime_error. The fallback text makes a missing
    // exception fail the comparison with something readable.
    const auto message = [](auto&& read) -> std::string {
        try {
            read();
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "no exception";
    };
    EXPECT_THAT(message([] { Json::Parse("{\"Key\":", "PlayerModelItems"); }),
                HasSubstr("PlayerModelItems: not valid JSON: "));
    // Big fits a 64-bit integer but exceeds 2147483647, so only reading it as an Int fails.
    const auto record = Json::Parse(R"({"Level":"two","Big":3000000000,"Name":null})", "record");
    Written read;
    EXPECT_THAT(message([&] { read.At(record, "PlayerModelItems/0")["Level"].Int(); }),
                HasSubstr("PlayerModelItems/0/Level: expected a 32-bit integer, got \"two\""));
    EXPECT_THAT(message([&] { read.At(record, "")["Big"].Int(); }), HasSubstr("expected a 32-bit integer"));
    EXPECT_THAT(message([&] { read.At(record["Level"], "BaseValue").Number(); }),
                HasSubstr("BaseValue: expected a number"));
    EXPECT_THAT(message([&] { read.At(record, "Gates").Array(); }), HasSubstr("Gates: expected an array"));
    // A null is an accepted answer here, not a problem, so nothing is thrown.
    EXPECT_EQ(read.At(record, "")["Name"].StringOrNull(), std::nullopt);
    // The lowest 32-bit value is still inside the range and must be read.
    EXPECT_EQ(read.At(Json::Parse("-2147483648", "n"), "n").Int(), std::numeric_limits<std::int32_t>::min());
    // What the parser itself cannot hold is a line naming the text and the pointer, never its own
    // exception without a place.
    EXPECT_EQ(message([] { Json::Parse(R"({"Position":{"x":1e400}})", "PlayerModelPosition"); }),
              "PlayerModelPosition: /Position/x: the number 1e400 is too large");
    EXPECT_EQ(message([] { Json::Parse("[[-1e999]]", "list"); }),
              "list: /0/0: the number -1e999 is too large");
    // Deep nesting has to end in an error with a place instead of using up the stack. Each array
    // adds \"/0\" to the pointer, hence the ending.
    EXPECT_THAT(message([] { Json::Parse(std::string(100000, '[') + std::string(100000, ']'), "script"); }),
                ::testing::EndsWith("/0/0: nested deeper than 256 arrays and objects"));
    // Exactly 256 levels are still allowed.
    EXPECT_NO_THROW(Json::Parse(std::string(256, '[') + std::string(256, ']'), "list"));
    // A float's text beyond a float's range is reported, not converted (that would be undefined).
    EXPECT_THAT(message([&] { read.At(Json::Parse(R"({"x":1e40})", "p"), "p")["x"].Float(); }),
                HasSubstr("p/x: the number 1e+40 is too large"));
}

}  // namespace
