/*
 * Checks what the input script parser refuses, how it bounds the stick, and that a recording
 * survives the way to text and back. The refusal cases go through one helper that turns the thrown
 * error into a string, so each is a fragment of JSON beside the message it must cause. The last
 * test builds frames and events in memory, writes them with Recorded and Text, parses that text
 * and compares every field.
 */
#include "App/InputScript.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using App::InputScript;
using ::testing::HasSubstr;

// Returns the parser's message, or "accepted" when nothing was thrown. No expected message
// contains that word, so a script wrongly let through fails its row and shows why.
std::string Refusal(const std::string& events) {
    try {
        // The fragment lands inside the events array, and the wrapper closes whatever array is
        // open last. A row can therefore end the events itself and start another member: a
        // fragment ending in ],"extra":[ gives {"events":[...],"extra":[]}.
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
    // Messages are matched as substrings, so some rows give only the beginning of theirs. The
    // position 1:35 counts the wrapper too: 11 characters of {"events":[ and 23 of the unclosed
    // event, so the parser stumbles over the ] in column 35.
    const Row rows[] = {
        {R"({"time":0,"stick":[0,1]},{"time":"NaN","stick":[0,0]})",
         R"(walk.json: /events/1/time: expected a number, got "NaN")"},
        {R"({"time":0,"stick":["NaN",0]})", R"(walk.json: /events/0/stick/0: expected a number, got "NaN")"},
        {R"({"time":"Infinity","stick":[0,0]})", R"(walk.json: /events/0/time: expected a number)"},
        {R"({"time":0,"stik":[0,1]})",
         R"(walk.json: /events/0/stik: unknown member (known here: time, frame, stick)"},
        {R"({"time":0,"stick":[0,1],"time":3})",
         R"(walk.json: /events/0/time: this member appears twice in one object)"},
        {R"({"time":0,"stick":[0,1]}],"extra":[)", R"(walk.json: /extra: unknown member)"},
        {R"({"time":0,"stick":[0,1])", R"(walk.json:1:35: not valid JSON)"},
        // Scripts counted in frames, as --record writes them.
        {R"({"time":0,"frame":0,"stick":[0,1]})",
         R"(walk.json: /events/0: needs exactly one of "time" and "frame")"},
        {R"({"frame":0,"stick":[0,1]},{"time":1,"stick":[0,0]})",
         R"(walk.json: /events/1: a script counted in frames)"},
        {R"({"time":0,"stick":[0,1]},{"frame":1,"stick":[0,0]})",
         R"(walk.json: /events/1: a script counted in seconds)"},
        {R"({"time":0,"stick":[0,1]}],"frames":[0.016)",
         R"(walk.json: /events/0: a script counted in frames)"},
        {R"({"frame":-1,"key":"I"})", R"(walk.json: /events/0/frame: a frame index cannot be negative)"},
        {R"({"frame":2.5,"key":"I"})", R"(walk.json: /events/0/frame: )"},
        {R"({"frame":3,"key":"I"}],"frames":[0.016,0.016)",
         R"(walk.json: /events/0/frame: frame 3 is past the end of the 2 frames)"},
        {R"({"frame":0,"key":"I"}],"frames":[0.016,-0.016)",
         R"(walk.json: /frames/1: a frame cannot be shorter than 0 s)"},
        {R"({"frame":0,"key":"I"}],"frames":[0.016,"NaN")", R"(walk.json: /frames/1: expected a number)"},
        {R"({"frame":0,"key":"I"}],"frames":[[0.016])", R"(walk.json: /frames/0: expected a number)"},
        {R"({"frame":0,"pad":"B"})", R"(walk.json: /events/0/pad: unknown pad button "B")"},
        {R"({"frame":0,"pad":"A","key":"I"})", R"(walk.json: /events/0: needs exactly one of)"},
        {R"({"frame":0,"key":"Enter"})", R"(walk.json: /events/0/key: unknown key "Enter")"},
        {R"({"frame":0,"wheel":[270,400]})", R"(walk.json: /events/0: a "wheel" needs "rows")"},
        {R"({"frame":0,"click":[270,400],"rows":1})",
         R"(walk.json: /events/0/rows: "rows" belongs to a "wheel" event only)"},
        {R"({"frame":0,"wheel":[270,400],"rows":"NaN"})", R"(walk.json: /events/0/rows: expected a number)"},
    };
    for (const Row& row : rows) {
        EXPECT_THAT(Refusal(row.events), HasSubstr(row.message)) << row.events;
    }
}

TEST(InputScript, AStickLongerThanOneIsClampedToLengthOneKeepingItsDirection) {
    // The square of 1e30 does not fit in a float, so a length taken naively in floats would be
    // infinite and the direction lost; the expected result is 1/sqrt(2) on both axes. The third
    // stick has length 0.5 and must come back exactly as written.
    const auto script = InputScript::Parse(
        R"({"events":[{"time":0,"stick":[1e30,1e30]},{"time":1,"stick":[0,-3]},{"time":2,"stick":[0.3,0.4]}]})",
        "walk.json");
    ASSERT_EQ(script.Events().size(), 3u);
    EXPECT_NEAR(script.Events()[0].value.x, 0.70710678f, 1e-6f);
    EXPECT_NEAR(script.Events()[0].value.y, 0.70710678f, 1e-6f);
    EXPECT_EQ(script.Events()[1].value, Engine::Scene::Vector2(0.0f, -1.0f));
    EXPECT_EQ(script.Events()[2].value, Engine::Scene::Vector2(0.3f, 0.4f)) << "shorter ones are kept";
}

// A recording's frame lengths and events come back from its text bit for bit: a replay that steps
// 0.0166666675 s where the window stepped 0.016666668 s would drift apart.
TEST(InputScript, ARecordingReadsBackToTheSameFramesAndEventsBitForBit) {
    using Event = InputScript::Event;
    using Kind = Event::Kind;
    const float diagonal = 0.70710677f;  // W and D held: length 1 within float rounding, kept as it is
    // Neighbouring values such as 0.016666668 need nine significant digits to read back as the
    // same float; the tiny and the zero length cover the ends of the range.
    const std::vector<float> frames = {1.0f / 60.0f, 0.0123456789f, 1e-7f, 0.0f, 0.4f, 0.016666668f};
    std::vector<Event> events;
    // Fields that a kind does not set keep their defaults. They are compared below as well, so
    // parsing must leave them at the same defaults.
    const auto add = [&](int frame, Kind kind, auto&& set) {
        Event e;
        e.frame = frame;
        e.kind = kind;
        set(e);
        events.push_back(e);
    };
    add(0, Kind::Stick, [&](Event& e) { e.value = {diagonal, diagonal}; });
    add(0, Kind::Key, [](Event& e) { e.key = Engine::UI::KeyCode::Pause; });
    add(1, Kind::Press, [](Event& e) { e.value = {270.25f, 0.1f}; });
    add(1, Kind::Drag, [](Event& e) {
        e.value = {271.333333f, 9.5f};
        e.pointer = -1;
    });
    add(2, Kind::Release, [](Event& e) { e.value = {271.0f, 9.0f}; });
    add(2, Kind::Click, [](Event& e) { e.value = {74.0f, 428.0f}; });
    add(3, Kind::FocusMove, [](Event& e) { e.direction = Engine::UI::FocusRing::Direction::Left; });
    add(3, Kind::FocusPress, [](Event&) {});
    add(4, Kind::Key, [](Event& e) { e.key = Engine::UI::KeyCode::M; });
    add(4, Kind::Wheel, [](Event& e) {
        e.value = {300.5f, 412.0f};
        e.rows = -1.5f;
    });
    // There are six frame lengths, with indices 0 to 5, so index 6 equals their count and is still
    // accepted. One further is refused, as the row above with frame 3 and two lengths shows.
    add(6, Kind::Key, [](Event& e) { e.key = Engine::UI::KeyCode::Escape; });  // in the quit frame

    const InputScript read =
        InputScript::Parse(InputScript::Recorded(frames, events).Text(), "recording.json");
    EXPECT_TRUE(read.CountsFrames());
    ASSERT_EQ(read.Frames().size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Comparing bits is stricter than comparing floats, where 0.0 equals -0.0.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read.Frames()[i]), std::bit_cast<std::uint32_t>(frames[i]))
            << "frame " << i;
    }
    ASSERT_EQ(read.Events().size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        const Event& a = events[i];
        const Event& b = read.Events()[i];
        EXPECT_EQ(b.frame, a.frame);
        EXPECT_EQ(b.kind, a.kind);
        // The cast takes both coordinates at once and compiles only while the vector is trivially
        // copyable and exactly 8 bytes.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(b.value), std::bit_cast<std::uint64_t>(a.value));
        EXPECT_EQ(b.pointer, a.pointer);
        EXPECT_EQ(b.key, a.key);
        EXPECT_EQ(b.direction, a.direction);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(b.rows), std::bit_cast<std::uint32_t>(a.rows));
    }
}

}  // namespace
