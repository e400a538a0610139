#include "Engine/Storage/Json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

using Engine::Storage::Json;
using ::testing::HasSubstr;

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

struct NumberRow {
    double value;
    bool asFloat;
    const char* text;
};

TEST(Json, NumbersAreWrittenAsTheShortestTextThatReadsBackExactly) {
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
        const nlohmann::json parsed = Json::Parse(text, "number");
        if (row.asFloat) {
            const float back = Json::ReadFloat(parsed, "number");
            const auto expected = static_cast<float>(row.value);
            EXPECT_TRUE(std::bit_cast<std::uint32_t>(back) == std::bit_cast<std::uint32_t>(expected) ||
                        (std::isnan(back) && std::isnan(expected)))
                << text;
        } else {
            const double back = Json::ReadDouble(parsed, "number");
            EXPECT_TRUE(std::bit_cast<std::uint64_t>(back) == std::bit_cast<std::uint64_t>(row.value) ||
                        (std::isnan(back) && std::isnan(row.value)))
                << text;
        }
    }
}

TEST(Json, StringsEscapeQuotesBackslashesAndControlCharactersAndPassUtf8Through) {
    EXPECT_EQ(Json::Quote("say \"hi\" \\ now"), R"("say \"hi\" \\ now")");
    EXPECT_EQ(Json::Quote("\b\f\n\r\t"), R"("\b\f\n\r\t")");
    EXPECT_EQ(Json::Quote(std::string("\x01\x1f\0", 3)), R"("\u0001\u001f\u0000")");
    EXPECT_EQ(Json::Quote("Grüße ✓ /\x7f"), "\"Grüße ✓ /\x7f\"");
    EXPECT_EQ(Json::ReadString(Json::Parse(Json::Quote("a\"\n\x02ü"), "text"), "text"), "a\"\n\x02ü");
}

TEST(Json, ParseAndReadErrorsNameWhatWasBeingRead) {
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
    const nlohmann::json record = Json::Parse(R"({"Level":"two","Big":3000000000,"Name":null})", "record");
    EXPECT_THAT(message([&] { Json::ReadInt(record["Level"], "PlayerModelItems/0/Level"); }),
                HasSubstr("PlayerModelItems/0/Level: expected a 32-bit integer, got \"two\""));
    EXPECT_THAT(message([&] { Json::ReadInt(record["Big"], "Big"); }),
                HasSubstr("expected a 32-bit integer"));
    EXPECT_THAT(message([&] { Json::ReadDouble(record["Level"], "BaseValue"); }),
                HasSubstr("BaseValue: expected a number"));
    EXPECT_THAT(message([&] { Json::ExpectArray(record, "Gates"); }), HasSubstr("Gates: expected an array"));
    EXPECT_EQ(Json::ReadOptionalString(record["Name"], "Name"), std::nullopt);
    EXPECT_EQ(Json::ReadInt(Json::Parse("-2147483648", "n"), "n"), std::numeric_limits<std::int32_t>::min());
}

}  // namespace
