/*
 * Checks the text a streaming JSON writer builds up call by call, and the exceptions it throws
 * when calls come in an order that cannot give valid JSON. Calls chain, since each returns the
 * writer, and one writer holds the text and the nesting of open objects and arrays. The text can
 * be read once the outermost value is closed; Clear() returns the writer to its empty state, also
 * after an exception.
 */
#include "Engine/Storage/JsonWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "Engine/Storage/Json.h"

using Engine::Storage::Json;
using Engine::Storage::JsonWriter;
using ::testing::HasSubstr;

namespace {

TEST(JsonWriter, WritesARecordCompactlyWithMembersInTheOrderWritten) {
    JsonWriter w;
    w.BeginObject();
    w.Key("Key").String("sword \"of\" dawn");
    w.Key("Level").Int(3);
    w.Key("Slot").OptionalString(std::nullopt);
    w.Key("Unlocked").Bool(false);
    w.Key("Stats").BeginArray();
    // Covers the number forms: a whole double keeps a decimal part, so 100 gives 100.0, and a
    // float is written with its own short digits, so 0.2f gives 0.2 and not the longer digits of
    // its value as a double.
    w.BeginObject()
        .Key("BaseValue")
        .Double(100)
        .Key("StatType")
        .Int(1)
        .Key("Modifiers")
        .BeginArray()
        .EndArray();
    w.EndObject();
    w.BeginObject().Key("Value").Float(0.2f).Key("Name").Null().EndObject();
    w.EndArray();
    w.Key("Nested").BeginObject().Key("watched").BeginObject().Key("key").String("").EndObject().EndObject();
    w.EndObject();

    EXPECT_TRUE(w.Complete());
    EXPECT_EQ(w.Text(), R"({"Key":"sword \"of\" dawn","Level":3,"Slot":null,"Unlocked":false,"Stats":[)"
                        R"({"BaseValue":100.0,"StatType":1,"Modifiers":[]},{"Value":0.2,"Name":null}],)"
                        R"("Nested":{"watched":{"key":""}}})");
    EXPECT_NO_THROW(Json::Parse(w.Text(), "record"));
}

TEST(JsonWriter, AClearedWriterWritesTheNextTextAloneAndCanBeReusedAfterMisuse) {
    JsonWriter w;
    w.BeginObject().Key("Key").String("a much longer first text").Key("n").Int(-12).EndObject();
    w.Clear();
    EXPECT_FALSE(w.Complete());
    w.BeginArray().Double(0.1).Float(2.0f).EndArray();
    EXPECT_EQ(w.Text(), "[0.1,2.0]");

    w.Clear();
    // The exception leaves an object open, so the Clear() that follows must drop the nesting as
    // well as the text.
    EXPECT_THROW(w.BeginObject().Int(1), std::logic_error);
    w.Clear();
    w.BeginObject().Key("k").Null().EndObject();
    EXPECT_EQ(w.Text(), "{\"k\":null}");
}

TEST(JsonWriter, MisuseThrowsSayingWhatToCallInstead) {
    // Runs one misuse on a new writer, so no state carries over between cases, and turns a missing
    // exception into text that none of the matchers accept.
    const auto message = [](auto&& write) -> std::string {
        JsonWriter w;
        try {
            write(w);
        } catch (const std::logic_error& e) {
            return e.what();
        }
        return "no exception";
    };
    EXPECT_THAT(message([](JsonWriter& w) { w.BeginObject().Int(1); }), HasSubstr("needs a Key() first"));
    EXPECT_THAT(message([](JsonWriter& w) { w.BeginArray().Key("x"); }),
                HasSubstr("call BeginObject() first"));
    EXPECT_THAT(message([](JsonWriter& w) { w.BeginObject().Key("a").Key("b"); }),
                HasSubstr("write the previous member's value first"));
    EXPECT_THAT(message([](JsonWriter& w) { w.BeginObject().Key("a").EndObject(); }),
                HasSubstr("write the member's value first"));
    EXPECT_THAT(message([](JsonWriter& w) { w.BeginArray().EndObject(); }), HasSubstr("EndArray()"));
    EXPECT_THAT(message([](JsonWriter& w) { w.BeginArray().Text(); }), HasSubstr("still open"));
    // A finished top-level value ends the document, so a second one is refused.
    EXPECT_THAT(message([](JsonWriter& w) { w.Int(1).Int(2); }), HasSubstr("use a new writer"));
}

}  // namespace
