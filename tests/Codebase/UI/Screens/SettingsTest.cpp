// The settings as a player meets them: pressed on the pause menu's settings panel, in effect at
// once, in the key-value store under the documented keys (docs/settings.md) and back after a
// restart; a stored text that cannot be read gives the default and one error line.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Codebase/Analytics/UserModel.h"
#include "Codebase/Arena.h"
#include "Codebase/Core/World.h"
#include "Codebase/Player/Input/Joystick.h"
#include "Codebase/UI/Screens/DisplaySettings.h"
#include "Codebase/UI/Screens/PauseMenu.h"
#include "Codebase/UI/Screens/SettingsView.h"
#include "Engine/Scene/Log.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Engine/UI/Canvas.h"

using Codebase::Analytics::UserModel;
using Codebase::Core::World;
using Codebase::Player::Input::Joystick;
using Codebase::UI::Screens::DisplaySettings;
using Codebase::UI::Screens::PauseMenu;
using Codebase::UI::Screens::SettingsView;
using Engine::Storage::KeyValueStore;

namespace {

// One launch of the game on the arena level, its store holding what the last launch left.
class Launch {
public:
    // The texts go into the store before Load, so whatever reads its setting while the level
    // starts finds them there, as after a real restart. One step then runs before a test looks at
    // the result.
    explicit Launch(const std::map<std::string, std::string>& stored = {}) {
        for (const auto& [key, text] : stored) {
            arena.store.SetString(key, text);
        }
        arena.Load();
        arena.Step();
    }

    // The pause menu opened on its settings panel.
    SettingsView& Settings() {
        // Looks the menu up at each call and walks the same path as a player, Open and then
        // ShowSettings. The view belongs to this launch's scene, so the reference must not be used
        // once the Launch is gone.
        auto& menu = World::Require<PauseMenu>();
        menu.Open();
        menu.ShowSettings();
        return *menu.settings->GetComponent<SettingsView>();
    }
    // The UI scale on the canvas of the given sorting order.
    float CanvasScale(int sortingOrder) const {
        // Takes the first canvas with that order. When there is none, the test is marked as failed
        // but runs on, and the 0 returned matches none of the scales the tests expect.
        for (const Engine::UI::Canvas* canvas : arena.scene->All<Engine::UI::Canvas>()) {
            if (canvas->sortingOrder == sortingOrder) {
                return canvas->userScale;
            }
        }
        ADD_FAILURE() << "no canvas of sorting order " << sortingOrder;
        return 0.0f;
    }
    std::string Stored(const std::string& key) const { return arena.store.GetString(key); }

    Tests::Arena arena;
};

// Looked up afresh at each call, so a check made after a restart reads the new launch's model and
// not a reference kept from the one before.
UserModel& User() {
    return World::Require<UserModel>();
}

Joystick& Stick() {
    return World::Require<Joystick>();
}

TEST(Settings, EachPressShowsTakesEffectAtOnceIsStoredUnderItsKeyAndSurvivesARestart) {
    struct Row {
        // Pointers to members let one loop drive every setting: the row names the handler and the
        // label, and the loop applies both to the view of whichever launch is running.
        void (SettingsView::*press)();
        Engine::Scene::Ref<Engine::UI::Text> SettingsView::*label;
        const char* shown;
        const char* key;
        const char* stored;
        // Asked three times for each row: it must be false on a fresh install, true right after
        // the press and true again after the restart. A new row therefore needs a pressed state
        // that differs from the default.
        std::function<bool(const Launch&)> inEffect;
    };
    const Row rows[] = {
        {&SettingsView::ToggleSound, &SettingsView::soundLabel, "Sound: Off", "sound_enabled", "False",
         [](const Launch&) { return !User().SoundEnabled->Value(); }},
        {&SettingsView::ToggleMusic, &SettingsView::musicLabel, "Music: Off", "music_enabled", "False",
         [](const Launch&) { return !User().MusicEnabled->Value(); }},
        {&SettingsView::ToggleHaptics, &SettingsView::hapticsLabel, "Haptics: Off", "haptics_enabled",
         "False", [](const Launch&) { return !User().HapticsEnabled->Value(); }},
        // The world overlay and the HUD take the scale; the menus above them keep fitting the screen.
        {&SettingsView::CycleUiScale, &SettingsView::uiScaleLabel, "UI scale: 110%", "settings.ui_scale",
         "110",
         [](const Launch& game) {
             // The comparison is exact, so 110 percent has to reach both canvases as the very
             // float 1.1f, while the canvas of order 3 stays at 1.
             return game.CanvasScale(0) == 1.1f && game.CanvasScale(1) == 1.1f && game.CanvasScale(3) == 1.0f;
         }},
        {&SettingsView::ToggleJoystickMode, &SettingsView::joystickModeLabel, "Joystick: Fixed",
         "settings.joystick_mode", "fixed", [](const Launch&) { return Stick().IsFixed(); }},
        {&SettingsView::CycleJoystickSize, &SettingsView::joystickSizeLabel, "Joystick size: 110%",
         "settings.joystick_size", "110", [](const Launch&) { return Stick().Radius() == 110.0f; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        // Opened before the first launch and read after the second, so an error line from either
        // of them, or from the shutdown between them, fails the row.
        Engine::Scene::Log::Capture log;
        std::string stored;
        {
            // The inner block ends the first launch before the second begins. Only the text copied
            // into the outer string outlives it, so the setting can come back through the store
            // alone.
            Launch game;
            EXPECT_FALSE(row.inEffect(game)) << "a fresh install starts at the default";
            SettingsView& settings = game.Settings();
            (settings.*row.press)();
            EXPECT_EQ((settings.*row.label)->text, row.shown);
            EXPECT_TRUE(row.inEffect(game)) << "at once";
            stored = game.Stored(row.key);
            EXPECT_EQ(stored, row.stored);
        }
        // Only the pressed key is handed on, which makes its stored text the one thing that sets
        // this launch apart from a fresh install.
        Launch again(std::map<std::string, std::string>{{row.key, stored}});
        EXPECT_TRUE(row.inEffect(again)) << "after a restart";
        EXPECT_EQ((again.Settings().*row.label)->text, row.shown);
        EXPECT_TRUE(log.Errors().empty());
    }
}

TEST(Settings, TheSizeButtonsStepByTenAndWrapFromTheLargestToTheSmallest) {
    // The store is declared first because the scoped instance refers to it: destruction runs in
    // reverse, so the instance is withdrawn while the store still exists.
    KeyValueStore store{":memory:"};
    KeyValueStore::ScopedInstance installed{store};
    DisplaySettings display;
    // 200 is cut down to the largest scale, which also puts the next cycle right at the wrap.
    display.SetUiScale(200);
    EXPECT_EQ(display.UiScale(), DisplaySettings::MaxUiScale) << "a set value is clamped";
    display.CycleUiScale();
    EXPECT_EQ(display.UiScale(), DisplaySettings::MinUiScale);
    EXPECT_EQ(store.GetString(DisplaySettings::UiScaleKey), "80");
    // The same wrap for the joystick: one press leads from the largest size to the smallest, and
    // the next, a step of ten, gives 80, so the smallest is 70.
    display.SetJoystickSize(DisplaySettings::MaxJoystickSize);
    display.CycleJoystickSize();
    EXPECT_EQ(display.JoystickSize(), DisplaySettings::MinJoystickSize);
    display.CycleJoystickSize();
    EXPECT_EQ(display.JoystickSize(), 80);
}

TEST(Settings, AStoredTextThatCannotBeReadGivesTheDefaultAndOneErrorLineNamingIt) {
    const std::pair<const char*, const char*> rows[] = {
        {"settings.ui_scale", "big"},
        {"settings.ui_scale", "150"},
        {"settings.ui_scale", "100%"},
        {"settings.joystick_size", "65"},
        {"settings.joystick_mode", "sideways"},
        {"sound_enabled", "maybe"},
        {"music_enabled", "2"},
        {"haptics_enabled", ""},
    };
    // Each row is a launch of its own with a single bad text. A stored number outside the accepted
    // values is not clamped as a set one is: "150" gives 100, not the largest scale.
    for (const auto& [key, text] : rows) {
        SCOPED_TRACE(std::string(key) + " = \"" + text + "\"");
        Engine::Scene::Log::Capture log;
        Launch game(std::map<std::string, std::string>{{key, text}});
        const auto& display = World::Require<DisplaySettings>();
        // All settings are checked in every row, so one unreadable text may not disturb the others
        // either.
        EXPECT_EQ(display.UiScale(), 100);
        EXPECT_EQ(display.JoystickSize(), 100);
        EXPECT_FALSE(display.JoystickFixed());
        EXPECT_TRUE(User().SoundEnabled->Value() && User().MusicEnabled->Value() &&
                    User().HapticsEnabled->Value());
        EXPECT_EQ(game.CanvasScale(1), 1.0f);
        const auto errors = log.Errors();
        // An ASSERT, because the lines below index the first error.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(key), std::string::npos) << errors[0];
        // The text is searched for together with its quotes, so a "2" or "65" that happens to
        // stand elsewhere in the line does not count.
        EXPECT_NE(errors[0].find(std::string("\"") + text + "\""), std::string::npos) << errors[0];
        EXPECT_EQ(game.Stored(key), text) << "left as it was until the next change";
    }
}

}  // namespace
