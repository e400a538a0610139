/*
 * Drives the joystick by calling its pointer handlers directly and reads back its input and the
 * positions of pad and knob. A press moves the pad under the finger, a drag sets the knob and the
 * input from the distance to the pad's pivot, and a release resets the input and the pad. Input
 * from keys is stored separately and shows through only while no finger is down.
 */
#include "Codebase/Player/Input/Joystick.h"

#include <gtest/gtest.h>

#include "Codebase/Core/World.h"
#include "Engine/Render/Screen.h"
#include "Engine/Scene/Scene.h"

using namespace Engine::Scene;
using Codebase::Player::Input::Joystick;
using Engine::UI::PointerEventData;
using Engine::UI::RectTransform;

namespace {

// A 540x960 overlay canvas (scale 1) with the joystick area, a 200-wide pad anchored at the canvas
// centre (a press places it by canvas coordinates) resting low on the screen, and its knob.
class JoystickTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The joystick can be found through World, which lives outside the fixture, so it is
        // cleared before and after each test to keep one test's joystick out of the next.
        Codebase::Core::World::Clear();
        Engine::Render::Screen::Reset();
        scene.Load([this](Scene& s) {
            auto& canvasObject = s.CreateObject("Canvas");
            canvasObject.AddComponent<Engine::UI::Canvas>();
            auto& area = s.CreateObject("Joystick", &canvasObject.GetTransform());
            auto& areaRect = area.AddComponent<RectTransform>();
            // Full width and the lowest 40% of the canvas: 0.4 x 960 = 384 units high.
            areaRect.SetAnchors({0, 0}, {1, 0.4f});
            areaRect.SetSizeDelta({0, 0});
            auto& padObject = s.CreateObject("Pad", &canvasObject.GetTransform());
            pad = &padObject.AddComponent<RectTransform>();
            pad->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            pad->SetSizeDelta({200, 200});
            pad->SetAnchoredPosition({0, -330});
            stick = &s.CreateObject("Stick", &padObject.GetTransform()).AddComponent<RectTransform>();
            stick->SetSizeDelta({90, 90});
            joystick = &area.AddComponent<Joystick>();
            joystick->pad = pad;
            joystick->stick = stick;
        });
    }
    void TearDown() override { Codebase::Core::World::Clear(); }

    // Builds an event at a screen position; the pointer id tells fingers apart when several are
    // down.
    static PointerEventData At(float x, float y, int pointer = 0) {
        PointerEventData e;
        e.pointerId = pointer;
        e.position = {x, y};
        return e;
    }

    Scene scene;
    RectTransform* pad = nullptr;
    RectTransform* stick = nullptr;
    Joystick* joystick = nullptr;
};

TEST_F(JoystickTest, DragsGiveInputProportionalToTheKnobDistanceClampedAtTheRim) {
    // Half of the pad's width of 200.
    EXPECT_FLOAT_EQ(joystick->Radius(), 100.0f);
    EXPECT_EQ(Codebase::Core::World::Get<Joystick>(), joystick);
    auto press = At(200, 300);
    joystick->OnPointerDown(press);
    EXPECT_EQ(joystick->GetInput(), Vector2(0.0f)) << "a press alone gives no input";
    // The anchored position counts from the canvas centre at (270, 480), so a press at (200, 300)
    // gives (-70, -180).
    EXPECT_EQ(pad->AnchoredPosition(), Vector2(200 - 270, 300 - 480)) << "the pad jumps under the finger";

    // Input is the knob offset divided by the radius of 100. The offset (300, 400) has length 500,
    // so it is cut to length 100 in the same direction: knob (60, 80), input (0.6, 0.8).
    struct Row {
        Vector2 offset;  // from the pad's pivot, screen pixels
        Vector2 knob;
        Vector2 input;
    } rows[] = {
        {{50, 0}, {50, 0}, {0.5f, 0.0f}},
        {{300, 400}, {60, 80}, {0.6f, 0.8f}},
        {{0, -100}, {0, -100}, {0.0f, -1.0f}},
    };
    for (const auto& row : rows) {
        // The press moved the pad's pivot to (200, 300), so the offsets are added to that point.
        auto drag = At(200 + row.offset.x, 300 + row.offset.y);
        joystick->OnDrag(drag);
        EXPECT_NEAR(stick->AnchoredPosition().x, row.knob.x, 1e-3) << row.offset.x << "," << row.offset.y;
        EXPECT_NEAR(stick->AnchoredPosition().y, row.knob.y, 1e-3) << row.offset.x << "," << row.offset.y;
        EXPECT_NEAR(joystick->GetInput().x, row.input.x, 1e-5) << row.offset.x << "," << row.offset.y;
        EXPECT_NEAR(joystick->GetInput().y, row.input.y, 1e-5) << row.offset.x << "," << row.offset.y;
    }

    // Where the finger lifts does not matter: input, knob and pad are all reset.
    auto release = At(500, 500);
    joystick->OnPointerUp(release);
    EXPECT_EQ(joystick->GetInput(), Vector2(0.0f));
    EXPECT_EQ(stick->AnchoredPosition(), Vector2(0.0f));
    EXPECT_EQ(pad->AnchoredPosition(), Vector2(0.0f, -330.0f)) << "the pad goes back to rest";
}

TEST_F(JoystickTest, KeysFeedTheInputOnlyWhileNoFingerIsDown) {
    // Length 5, so it is scaled down to (0.6, 0.8).
    joystick->SetExternalInput({3, 4});
    EXPECT_NEAR(joystick->GetInput().x, 0.6f, 1e-6) << "clamped to length 1";
    auto press = At(200, 300);
    joystick->OnPointerDown(press);
    // The finger hides the key input without erasing it; after the release the same value is back
    // although it was not set again.
    EXPECT_EQ(joystick->GetInput(), Vector2(0.0f));
    auto release = At(200, 300);
    joystick->OnPointerUp(release);
    EXPECT_NEAR(joystick->GetInput().y, 0.8f, 1e-6);
}

TEST_F(JoystickTest, ASecondFingerStillSteersAfterTheFirstLiftsAndKeysWaitForTheLastOne) {
    joystick->SetExternalInput({1, 0});
    auto first = At(200, 300, 0);
    auto second = At(400, 300, 1);
    joystick->OnPointerDown(first);
    joystick->OnPointerDown(second);
    // Lifting one finger resets the input to zero, but the other still counts as pressed, so the
    // key input of (1, 0) must not show yet.
    joystick->OnPointerUp(first);
    EXPECT_EQ(joystick->GetInput(), Vector2(0.0f)) << "a release resets the input, keys stay out";
    EXPECT_TRUE(joystick->IsPressed());

    // The release put the pad back at rest: its pivot is at (270, 150) on the screen.
    auto drag = At(320, 150, 1);
    // 320 - 270 = 50 pixels right of the resting pivot, half the radius, hence 0.5. The second
    // finger's own press at (400, 300) plays no part.
    joystick->OnDrag(drag);
    EXPECT_NEAR(joystick->GetInput().x, 0.5f, 1e-5);
    EXPECT_NEAR(joystick->GetInput().y, 0.0f, 1e-5);

    joystick->OnPointerUp(second);
    EXPECT_FALSE(joystick->IsPressed());
    EXPECT_EQ(joystick->GetInput(), Vector2(1.0f, 0.0f)) << "keys again once no finger is down";
}

}  // namespace
