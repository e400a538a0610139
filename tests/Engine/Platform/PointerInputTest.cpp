/*
 * Sends mouse and finger input through a PointerInput and compares the pointer events it reports,
 * written as text. Positions come in as window units or as fractions from the top left, and go out
 * as screen pixels from the bottom left.
 */
#include "Engine/Platform/PointerInput.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Render/Screen.h"

using Engine::Platform::PointerInput;
using Engine::Render::Screen;
using Engine::Scene::Vector2;
using ::testing::ElementsAre;

namespace {

class PointerInputTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(540, 960); }
    void TearDown() override { Screen::Reset(); }

    // The callback writes to events, which is declared after input, so it must not run while input
    // is being constructed.
    PointerInput input{[this](PointerInput::Phase phase, int id, Vector2 p) {
        // Indexed by the phase's value, so the order must match the enum: Down, Move, Up.
        const char* names[] = {"down", "move", "up"};
        events.push_back(std::string(names[static_cast<int>(phase)]) + " " + std::to_string(id) + " " +
                         std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)));
    }};
    std::vector<std::string> events;
};

// The y axis is flipped: 60 from the top of 960 is 900 from the bottom.
TEST_F(PointerInputTest, TheMouseIsPointerMinusOneWithTheOriginAtTheBottomLeft) {
    input.SetWindowSize(540, 960);
    input.MouseMotion(10, 10);  // hovering is not a drag
    input.MouseButton(true, 100, 60);
    input.MouseButton(true, 100, 60);  // a repeated press changes nothing
    input.MouseMotion(120, 80);
    input.MouseButton(false, 120, 80);
    EXPECT_THAT(events, ElementsAre("down -1 100,900", "move -1 120,880", "up -1 120,880"));
}

// The screen has 1080 / 540 = 2 pixels per window unit, so (100, 60) becomes 200 and (960 - 60) *
// 2 = 1800.
TEST_F(PointerInputTest, WindowUnitsAreScaledToPixelsOnDenseDisplays) {
    Screen::SetSize(1080, 1920);
    input.SetWindowSize(540, 960);
    input.MouseButton(true, 100, 60);
    EXPECT_THAT(events, ElementsAre("down -1 200,1800"));
}

// Finger 9001 gets id 0 and 42 gets 1. Lifting 9001 frees 0, which finger 7 then takes, while 42
// keeps 1.
TEST_F(PointerInputTest, FingersTakeTheSmallestFreeIdAndUnknownFingersAreIgnored) {
    input.Finger(PointerInput::Phase::Down, 9001, 0.5f, 0.5f);
    input.Finger(PointerInput::Phase::Down, 42, 0.0f, 1.0f);
    input.Finger(PointerInput::Phase::Up, 9001, 0.5f, 0.25f);
    input.Finger(PointerInput::Phase::Down, 7, 1.0f, 0.0f);
    input.Finger(PointerInput::Phase::Move, 555, 0.1f, 0.1f);
    input.Finger(PointerInput::Phase::Move, 42, 0.25f, 0.75f);
    EXPECT_THAT(events, ElementsAre("down 0 270,480", "down 1 0,0", "up 0 270,720", "down 0 540,960",
                                    "move 1 135,240"));

    events.clear();
    // Fingers 42 and 7 are still down here.
    input.Forget();
    input.Finger(PointerInput::Phase::Up, 42, 0.0f, 0.0f);
    input.MouseButton(false, 0, 0);
    EXPECT_TRUE(events.empty()) << "forgotten pointers report nothing";
}

}  // namespace
