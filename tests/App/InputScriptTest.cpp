#include "App/InputScript.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using App::InputScript;
using ::testing::HasSubstr;

std::string Refusal(const std::string& events) {
    try {
        InputScript::Parse(R"({"events":[)" + events + "]}", "walk.json");
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "accepted";
}

TEST(InputScript, NumbersThatAreNotNumbersAndUnknownOrRepeatedMembersAreRefusedNamingTheEvent) {
    struct Row {
        const char* events;
        const char* message;
    };
    const Row rows[] = {
        {R"({"time":0,"stick":[0,1]},{"time":"NaN","stick":[0,0]})",
         R"(walk.json: /events/1/time: expected a number, got "NaN")"},
        {R"({"time":0,"stick":["NaN",0]})", R"(walk.json: /events/0/stick/0: expected a number, got "NaN")"},
        {R"({"time":"Infinity","stick":[0,0]})", R"(walk.json: /events/0/time: expected a number)"},
        {R"({"time":0,"stik":[0,1]})",
         R"(walk.json: /events/0/stik: unknown member (known here: time, stick)"},
        {R"({"time":0,"stick":[0,1],"time":3})",
         R"(walk.json: /events/0/time: this member appears twice in one object)"},
        {R"({"time":0,"stick":[0,1]}],"extra":[)", R"(walk.json: /extra: unknown member)"},
        {R"({"time":0,"stick":[0,1])", R"(walk.json:1:35: not valid JSON)"},
    };
    for (const Row& row : rows) {
        EXPECT_THAT(Refusal(row.events), HasSubstr(row.message)) << row.events;
    }
}

TEST(InputScript, AStickLongerThanOneIsClampedToLengthOneKeepingItsDirection) {
    const auto script = InputScript::Parse(
        R"({"events":[{"time":0,"stick":[1e30,1e30]},{"time":1,"stick":[0,-3]},{"time":2,"stick":[0.3,0.4]}]})",
        "walk.json");
    ASSERT_EQ(script.Events().size(), 3u);
    EXPECT_NEAR(script.Events()[0].value.x, 0.70710678f, 1e-6f);
    EXPECT_NEAR(script.Events()[0].value.y, 0.70710678f, 1e-6f);
    EXPECT_EQ(script.Events()[1].value, Engine::Scene::Vector2(0.0f, -1.0f));
    EXPECT_EQ(script.Events()[2].value, Engine::Scene::Vector2(0.3f, 0.4f)) << "shorter ones are kept";
}

}  // namespace
