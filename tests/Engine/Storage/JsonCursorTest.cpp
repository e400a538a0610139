/*
 * Reads JSON through cursors that know their path and report each mismatch to a problem list. The
 * list either collects the problems, so reading goes on, or throws at the first one. One set of
 * faulty reads is run in both modes to compare them; the rest covers the rule options, duplicate
 * members and text that is not JSON.
 */
#include "Engine/Storage/JsonCursor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Engine/Storage/Json.h"

namespace {

using Engine::Storage::Json;
using Engine::Storage::JsonCursor;
using Engine::Storage::JsonProblems;
using ::testing::ElementsAre;

constexpr const char* Text =
    R"({"name": "Door", "size": [1, 2], "count": 2.5, "list": [{"a": true}, {"a": 3}]})";

// Reads every member once, each of them wrong except the name.
void ReadAll(const JsonCursor& root) {
    // "count" is left out of the known names, so it is reported here as unknown and again below,
    // where 2.5 is read as a whole number.
    root.Object({"name", "size", "list"});
    root["name"].String();
    root["size"].Vector3();
    root["count"].Int();
    root["missing"].Number();
    // Array gives nothing when the value is not an array, and the loop then runs over an empty
    // list. value_or returns a vector of its own, which stays alive for the whole loop.
    for (const JsonCursor& e : root["list"].Array().value_or(std::vector<JsonCursor>{})) {
        e["a"].Bool();
    }
}

TEST(JsonCursor, ACollectingListKeepsEveryProblemWithItsFileAndPathInReadingOrder) {
    JsonProblems problems("door.json");
    const auto root = Json::ParseDocument(Text, problems);
    ASSERT_TRUE(root);
    // The cursor points into the parsed document, so the document has to outlive it.
    ReadAll(JsonCursor(&*root, "", problems));
    EXPECT_THAT(problems.Lines(),
                ElementsAre("door.json: /count: unknown member (known here: name, size, list)",
                            "door.json: /size: expected [x, y, z], three numbers, got [1,2]",
                            "door.json: /count: expected a whole number, got 2.5",
                            "door.json: /missing: required member is missing",
                            "door.json: /list/1/a: expected true or false, got 3"));
}

TEST(JsonCursor, AThrowingListStopsAtTheFirstProblem) {
    JsonProblems problems("door.json", JsonProblems::Mode::Throw);
    const auto root = Json::Parse(Text, "door.json");
    try {
        ReadAll(JsonCursor(&root, "", problems));
        FAIL() << "expected an exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "door.json: /count: unknown member (known here: name, size, list)");
    }
    // A problem that is thrown is not also stored in the list.
    EXPECT_TRUE(problems.Empty());
}

TEST(JsonCursor, WrittenRulesNameMembersByNameTakeNumberWordsAndWantIntegerTokens) {
    // Under these rules the message begins with the bare member name: neither a leading slash nor
    // "the record" appears in it.
    JsonProblems problems("", JsonProblems::Mode::Collect, {true, true, 60});
    const auto record = Json::Parse(R"({"Value": "Infinity", "Level": 3.0, "Name": null})", "record");
    const JsonCursor at(&record, "the record", problems);
    EXPECT_EQ(at["Value"].Float(), std::numeric_limits<float>::infinity());
    // 3.0 is a whole value, but its text has a fraction part, so it is refused as an integer.
    EXPECT_EQ(at["Level"].Int(), std::nullopt);
    // Null is an allowed answer here and adds no problem. The member exists but does not count as
    // present.
    EXPECT_EQ(at["Name"].StringOrNull(), std::nullopt);
    EXPECT_TRUE(at["Name"].Exists());
    EXPECT_FALSE(at["Name"].Present());
    EXPECT_THAT(problems.Lines(), ElementsAre("Level: expected a 32-bit integer, got 3.0"));
}

TEST(JsonCursor, ADuplicateMemberAndATextThatIsNotJsonAreReportedWhereTheyAre) {
    JsonProblems problems("door.json");
    // A duplicate does not stop parsing: the document is still returned and the problem listed. In
    // the path the slash of "a/b" is written ~1, as JSON Pointer requires.
    EXPECT_TRUE(Json::ParseDocument(R"({"list": [{"a": 1, "a/b": 2, "a/b": 3}]})", problems));
    EXPECT_THAT(problems.Lines(),
                ElementsAre("door.json: /list/0/a~1b: this member appears twice in one object; only the last "
                            "would be used"));

    JsonProblems broken("door.json");
    EXPECT_FALSE(Json::ParseDocument("{\n  \"a\": ]", broken));
    ASSERT_EQ(broken.Lines().size(), 1u);
    EXPECT_THAT(broken.Lines()[0], ::testing::StartsWith("door.json:2:8: not valid JSON: "));
}

}  // namespace
