/*
 * Drives FrameLoop by feeding it PlatformEvents through Handle and stepping it with RunFrame or
 * Run, then reads the results from the scene, the event system and the static Time, Keyboard,
 * Gamepad and Screen state. Keys and pad buttons take effect inside Handle, while touches and
 * mouse presses wait for the next frame. Pausing stops the stepping but not the drawing or the
 * menus. Because input and time state is shared by the whole process, the fixture resets it around
 * its tests. The last test needs no window: it runs the loop from a FrameClock whose steps are
 * known beforehand.
 */
#include "Engine/Platform/FrameLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "Engine/Platform/Gamepad.h"
#include "Engine/Platform/Keyboard.h"
#include "Engine/Render/Screen.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/FocusRing.h"
#include "Engine/UI/PointerHandlers.h"
#include "Engine/UI/RectTransform.h"

using namespace Engine::Platform;
using Engine::Scene::Time;
using Kind = PlatformEvent::Kind;

namespace {

// Records where presses land, in the coordinates the event system hands out, so a test can check
// both the delivery and the conversion.
class Pad : public Engine::Scene::Component, public Engine::UI::IPointerDownHandler {
public:
    void OnPointerDown(Engine::UI::PointerEventData& e) override { presses.push_back(e.position); }
    std::vector<Engine::Scene::Vector2> presses;
};

// Needs a display; CTest runs these under a virtual display as frame_loop_display.
class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here also skips the test body, but TearDown still runs, with window, scene and
        // loop null.
        if (std::getenv("TENDRIL_DISPLAY_TESTS") == nullptr) {
            GTEST_SKIP() << "needs a display";
        }
        // These are static and outlive a test: keys or frame counts left by an earlier one would
        // change the results of this one.
        Time::Reset();
        Keyboard::ReleaseAll();
        Gamepad::ReleaseAll();
        WindowSettings ws;
        ws.Vsync = false;
        window = std::make_unique<Window>(ws);
        scene = std::make_unique<Engine::Scene::Scene>();
        scene->AddHook(Engine::Scene::Scene::Hook::Render, [this] { ++draws; });
        settings.OnFocusLost = [this] { ++focusLosses; };
        settings.PaceFrames = false;
    }
    void TearDown() override {
        // The loop was built on references to the window and the scene, so it goes before both.
        loop.reset();
        scene.reset();
        window.reset();
        Keyboard::ReleaseAll();
        Engine::Render::Screen::Reset();
    }
    // Builds the loop on first use, so a test can change settings before asking for it. For other
    // settings later, reset loop, change them and call this again; the scene carries over.
    FrameLoop& Loop() {
        if (!loop) {
            loop = std::make_unique<FrameLoop>(*window, *scene, settings);
        }
        return *loop;
    }
    static PlatformEvent Key(Kind kind, PlatformEvent::Key key, bool repeat = false) {
        PlatformEvent e;
        e.kind = kind;
        e.key = key;
        e.repeat = repeat;
        return e;
    }
    // Two buttons one above the other: the upper one counts a click as 1, the lower as 100.
    void AddTwoButtons() {
        Engine::Render::Screen::SetSize(540, 960);
        auto& canvas = scene->CreateObject("Canvas").AddComponent<Engine::UI::Canvas>();
        for (const float y : {600.0f, 300.0f}) {
            auto& obj = scene->CreateObject("Button", &canvas.GetTransform());
            auto& rect = obj.AddComponent<Engine::UI::RectTransform>();
            rect.SetAnchors({0, 0}, {0, 0});
            rect.SetSizeDelta({200, 80});
            rect.SetAnchoredPosition({270, y});
            // y is captured by value because the listener outlives the loop variable. The weights
            // keep the two buttons apart in one total: 101 means one click on each.
            obj.AddComponent<Engine::UI::Button>().AddListener([this, y] { clicks += y > 400.0f ? 1 : 100; });
        }
    }
    static PlatformEvent Of(Kind kind) {
        PlatformEvent e;
        e.kind = kind;
        return e;
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<Engine::Scene::Scene> scene;
    std::unique_ptr<FrameLoop> loop;
    LoopSettings settings;
    int draws = 0;
    int focusLosses = 0;
    int clicks = 0;
};

TEST_F(FrameLoopTest, EscapePausesSteppingButTheSceneIsStillDrawn) {
    FrameLoop& l = Loop();
    ASSERT_TRUE(l.RunFrame());
    EXPECT_EQ(Time::frameCount, 1);
    l.Handle(Key(Kind::KeyDown, PlatformEvent::Key::Escape));
    EXPECT_TRUE(l.Paused());
    l.Handle(Key(Kind::KeyDown, PlatformEvent::Key::Escape, true));
    EXPECT_TRUE(l.Paused()) << "a held Escape does not toggle again";
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(l.RunFrame());
    }
    EXPECT_EQ(Time::frameCount, 1);
    // One drawn with the step and three while paused: 1 + 3 = 4, although frameCount stayed at 1.
    EXPECT_EQ(draws, 4);
    l.Handle(Key(Kind::KeyUp, PlatformEvent::Key::Escape));
    l.Handle(Key(Kind::KeyDown, PlatformEvent::Key::Escape));
    ASSERT_TRUE(l.RunFrame());
    EXPECT_EQ(Time::frameCount, 2);
    EXPECT_LT(Time::deltaTime, 0.05f) << "the paused time is not stepped";
}

TEST_F(FrameLoopTest, LosingFocusSavesPausesAndLetsGoOfInputUntilTheFocusReturns) {
    FrameLoop& l = Loop();
    l.Handle(Key(Kind::KeyDown, PlatformEvent::Key::W));
    EXPECT_EQ(Keyboard::MoveVector(), Engine::Scene::Vector2(0, 1));
    // Leaves pointer 0 held down, so that losing the focus has a press to drop as well as a key.
    Engine::UI::EventSystem::PointerDown(*scene, 0, {10, 10});
    l.Handle(Of(Kind::FocusLost));
    EXPECT_EQ(focusLosses, 1);
    EXPECT_TRUE(l.Paused());
    EXPECT_FALSE(scene->WindowFocused()) << "what runs on while paused can tell";
    EXPECT_EQ(Keyboard::MoveVector(), Engine::Scene::Vector2(0, 0));
    EXPECT_FALSE(Engine::UI::EventSystem::IsPressed(*scene, 0));
    l.Handle(Of(Kind::FocusGained));
    EXPECT_FALSE(l.Paused());
    EXPECT_TRUE(scene->WindowFocused());

    // Two reasons to pause now overlap. Regaining the focus withdraws its own and leaves the one
    // from Escape. The focus callback runs though the loop was already paused, which makes the
    // count 2.
    l.Handle(Key(Kind::KeyDown, PlatformEvent::Key::Escape));
    l.Handle(Of(Kind::FocusLost));
    l.Handle(Of(Kind::FocusGained));
    EXPECT_EQ(focusLosses, 2);
    EXPECT_TRUE(l.Paused()) << "a pause chosen with Escape outlasts the focus";
}

TEST_F(FrameLoopTest, FingersAndTheMouseReachTheUiAtTheStartOfTheNextFrame) {
    Engine::Render::Screen::SetSize(540, 960);
    auto& canvas = scene->CreateObject("Canvas").AddComponent<Engine::UI::Canvas>();
    auto& obj = scene->CreateObject("Pad", &canvas.GetTransform());
    auto& rect = obj.AddComponent<Engine::UI::RectTransform>();
    // Anchors at opposite corners and no extra size stretch the pad over the whole canvas, so a
    // press anywhere on it is recorded.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& pad = obj.AddComponent<Pad>();

    FrameLoop& l = Loop();
    PlatformEvent finger = Of(Kind::FingerDown);
    // Finger positions are fractions of the window with y running down, while the UI's y runs up:
    // 0.75 from the top becomes 0.25 of the height. x stays 0.25.
    finger.x = 0.25f;
    finger.y = 0.75f;
    finger.finger = 123456789;
    l.Handle(finger);
    EXPECT_TRUE(pad.presses.empty()) << "delivered with the frame, not at once";
    ASSERT_TRUE(l.RunFrame());
    ASSERT_EQ(pad.presses.size(), 1u);
    EXPECT_NEAR(pad.presses[0].x, 0.25f * static_cast<float>(Engine::Render::Screen::width), 1e-3f);
    EXPECT_NEAR(pad.presses[0].y, 0.25f * static_cast<float>(Engine::Render::Screen::height), 1e-3f);
    EXPECT_TRUE(Engine::UI::EventSystem::IsPressed(*scene, 0));

    PlatformEvent up = finger;
    up.kind = Kind::FingerUp;
    // Both events wait for the same frame. The finger's release frees pointer 0 and the mouse
    // presses under an id of its own, so the two do not disturb each other.
    l.Handle(up);
    PlatformEvent mouse = Of(Kind::MouseDown);
    mouse.x = 10;
    mouse.y = 20;
    l.Handle(mouse);
    ASSERT_TRUE(l.RunFrame());
    EXPECT_FALSE(Engine::UI::EventSystem::IsPressed(*scene, 0));
    EXPECT_TRUE(Engine::UI::EventSystem::IsPressed(*scene, Engine::UI::EventSystem::MousePointerId));
}

TEST_F(FrameLoopTest, TheRunEndsOnQuitOrAtItsLimits) {
    settings.MaxFrames = 3;
    EXPECT_EQ(Loop().Run(), 3);

    // The loop is built anew so that it gets the changed settings. MaxFrames 0 sets no frame
    // limit, which leaves the 0.05 s to end the run; how many frames fit depends on the machine,
    // so the test asks for at least one.
    loop.reset();
    settings.MaxFrames = 0;
    settings.MaxSeconds = 0.05;
    const int frames = Loop().Run();
    EXPECT_GE(frames, 1);
    EXPECT_GE(scene->UnscaledElapsedTime(), 0.05f);

    loop.reset();
    settings.MaxSeconds = 0;
    FrameLoop& l = Loop();
    // Quit arrives before this loop has run a frame and stays in force: RunFrame refuses, and a
    // later Run returns 0 frames.
    l.Handle(Of(Kind::Quit));
    EXPECT_FALSE(l.RunFrame());
    EXPECT_EQ(l.Run(), 0);

    // A signal reaches the loop through QuitRequested: it ends like a closed window, paused too.
    loop.reset();
    bool signalled = false;
    settings.QuitRequested = [&signalled] { return signalled; };
    FrameLoop& asked = Loop();
    ASSERT_TRUE(asked.RunFrame());
    asked.SetPaused(true);
    ASSERT_TRUE(asked.RunFrame());
    signalled = true;
    EXPECT_FALSE(asked.RunFrame());
}

TEST_F(FrameLoopTest, AGamepadSteersPausesWithStartAndPressesTheFocusedButton) {
    AddTwoButtons();
    FrameLoop& l = Loop();
    auto pad = [&l](Kind kind, PlatformEvent::PadButton button) {
        PlatformEvent e = Of(kind);
        e.pad = button;
        l.Handle(e);
    };
    auto stick = [&l](PlatformEvent::PadAxis axis, float value) {
        PlatformEvent e = Of(Kind::PadAxis);
        e.axis = axis;
        e.value = value;
        l.Handle(e);
    };

    // The stick reports up as negative, the move vector as positive, so -1 becomes (0, 1).
    stick(PlatformEvent::PadAxis::LeftY, -1.0f);  // pushed away from the player: up
    EXPECT_EQ(Gamepad::MoveVector(), Engine::Scene::Vector2(0, 1));
    pad(Kind::PadButtonDown, PlatformEvent::PadButton::Start);
    EXPECT_TRUE(l.Paused());
    EXPECT_EQ(Gamepad::MoveVector(), Engine::Scene::Vector2(0, 0)) << "let go on pausing";
    stick(PlatformEvent::PadAxis::LeftX, 1.0f);
    EXPECT_EQ(Gamepad::MoveVector(), Engine::Scene::Vector2(0, 0)) << "no steering while paused";

    // The menu answers while paused: the first press focuses, the next clicks.
    pad(Kind::PadButtonDown, PlatformEvent::PadButton::A);
    EXPECT_EQ(clicks, 0);
    pad(Kind::PadButtonDown, PlatformEvent::PadButton::A);
    EXPECT_EQ(clicks, 1);
    // Down moves the focus to the lower button, so the next A adds 100 to the 1 already there.
    pad(Kind::PadButtonDown, PlatformEvent::PadButton::Down);
    pad(Kind::PadButtonUp, PlatformEvent::PadButton::Down);
    pad(Kind::PadButtonDown, PlatformEvent::PadButton::A);
    EXPECT_EQ(clicks, 101);
    pad(Kind::PadButtonDown, PlatformEvent::PadButton::B);
    EXPECT_FALSE(l.Paused()) << "B backs out of a pause";

    // Unplugged mid-push: the creature stops; a pad that was never opened is no trouble either.
    stick(PlatformEvent::PadAxis::LeftX, 1.0f);
    EXPECT_EQ(Gamepad::MoveVector(), Engine::Scene::Vector2(1, 0));
    PlatformEvent removed = Of(Kind::PadRemoved);
    // No event has added this device id; its removal still lets go of the stick.
    removed.device = 4242;
    l.Handle(removed);
    EXPECT_EQ(Gamepad::MoveVector(), Engine::Scene::Vector2(0, 0));
    PlatformEvent added = Of(Kind::PadAdded);
    added.device = 99;
    l.Handle(added);
    EXPECT_TRUE(l.RunFrame());
}

TEST_F(FrameLoopTest, ArrowsMoveTheFocusWhileAScreenHoldsTheWorldAndEnterOrSpacePressIt) {
    AddTwoButtons();
    FrameLoop& l = Loop();
    auto tap = [&l](PlatformEvent::Key key) {
        l.Handle(Key(Kind::KeyDown, key));
        l.Handle(Key(Kind::KeyUp, key));
    };
    l.Handle(Key(Kind::KeyDown, PlatformEvent::Key::Up));
    EXPECT_EQ(Keyboard::MoveVector(), Engine::Scene::Vector2(0, 1)) << "the world runs: the arrows steer";
    EXPECT_EQ(Engine::UI::FocusRing::Focused(*scene), nullptr);

    scene->RequestPause();  // a screen opened over the world, the arrow still held
    l.Handle(Key(Kind::KeyUp, PlatformEvent::Key::Up));
    EXPECT_EQ(Keyboard::MoveVector(), Engine::Scene::Vector2(0, 0)) << "a key held into a menu lets go";
    // clicks is the running total after the step, so a key that just moves the focus repeats the
    // number above it: 0, 1, 1, 101, 101, 102.
    const struct {
        PlatformEvent::Key key;
        int clicks;
    } steps[] = {
        {PlatformEvent::Key::Down, 0},     // takes the focus: the upper button
        {PlatformEvent::Key::Enter, 1},    //
        {PlatformEvent::Key::Down, 1},     // the lower one
        {PlatformEvent::Key::Space, 101},  //
        {PlatformEvent::Key::Right, 101},  // nothing to the right: wraps to the farthest behind
        {PlatformEvent::Key::Space, 102},
    };
    for (const auto& step : steps) {
        tap(step.key);
        EXPECT_EQ(clicks, step.clicks) << "after key " << static_cast<int>(step.key);
        EXPECT_EQ(Keyboard::MoveVector(), Engine::Scene::Vector2(0, 0)) << "nothing walks in a menu";
    }
    l.Handle(Key(Kind::KeyDown, PlatformEvent::Key::Enter, true));
    EXPECT_EQ(clicks, 102) << "a held Enter presses once";

    scene->ReleasePause();
    l.Handle(Key(Kind::KeyDown, PlatformEvent::Key::Left));
    EXPECT_EQ(Keyboard::MoveVector(), Engine::Scene::Vector2(-1, 0));
}

// Without a window the loop steps its clock's frames, each capped on the game clock like any.
// It stops before the step its clock has no frame for, after that frame's input, so what a
// script holds for after the last frame (a key in the frame that closed a window) still arrives.
TEST(HeadlessFrameLoop, StepsItsClocksFramesAndHandsOverInputOnceMoreAfterTheLast) {
    const std::vector<float> recording{0.5f, 0.25f, 1.0f, 0.1f};
    // HUGE_VAL puts no time limit on the recording, so it ends when its steps run out. With 0.7 s
    // the second step still runs, because 0.5 s have passed by then; after it 0.75 s have, and the
    // run stops without cutting that step short.
    const struct {
        const char* name;
        FrameClock clock;
        std::vector<float> steps;
    } rows[] = {
        {"fixed", FrameClock::Fixed(0.125f, 3), {0.125f, 0.125f, 0.125f}},
        {"none", FrameClock::Fixed(0.125f, 0), {}},
        {"recorded", FrameClock::Recorded(recording, HUGE_VAL), recording},
        {"recorded for 0.7 s", FrameClock::Recorded(recording, 0.7), {0.5f, 0.25f}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // frameCount is static and would otherwise go on from the row before.
        Time::Reset();
        Engine::Scene::Scene scene;
        std::vector<float> unscaled;
        std::vector<float> game;
        scene.AddHook(Engine::Scene::Scene::Hook::BeforeUpdate, [&] {
            unscaled.push_back(Time::unscaledDeltaTime);
            game.push_back(Time::deltaTime);
        });
        std::vector<int> handedOver;  // the frame count each time input was handed over
        LoopSettings settings;
        settings.AfterEvents = [&handedOver] { handedOver.push_back(Time::frameCount); };
        FrameLoop loop(scene, row.clock, settings);
        EXPECT_EQ(loop.Run(), static_cast<int>(row.steps.size()));
        EXPECT_EQ(unscaled, row.steps);
        for (std::size_t i = 0; i < game.size(); ++i) {
            // The cap applies to game time alone: the unscaled steps must equal the clock's own,
            // as checked above.
            EXPECT_EQ(game[i], std::min(row.steps[i], Time::MaximumDeltaTime)) << "frame " << i;
        }
        // Three fixed steps give four entries, the last with frameCount 3; a clock of no frames
        // gives a single entry of 0.
        ASSERT_EQ(handedOver.size(), row.steps.size() + 1);
        EXPECT_EQ(handedOver.back(), static_cast<int>(row.steps.size()));
    }

    // A quit that the frame's input asks for ends the run before that frame's step.
    Time::Reset();
    Engine::Scene::Scene scene;
    LoopSettings settings;
    settings.AfterEvents = [&scene] {
        // A count of 2 means two steps are done, so this is the input of the third frame: its step
        // is dropped and Run returns 2, not 10.
        if (Time::frameCount == 2) {
            scene.RequestQuit();
        }
    };
    EXPECT_EQ(FrameLoop(scene, FrameClock::Fixed(0.125f, 10), settings).Run(), 2);
}

}  // namespace
