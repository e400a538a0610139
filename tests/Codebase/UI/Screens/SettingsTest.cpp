// The settings as a player meets them: pressed on the pause menu's settings panel, in effect at
// once, in the key-value store under the documented keys (docs/settings.md) and back after a
// restart; a stored text that cannot be read gives the default and one error line.
#include <gtest/gtest.h>

#include <cstdint>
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
    explicit Launch(const std::map<std::string, std::string>& stored = {}) {
        // Entries go into the store before Start() loads the level, so the settings find them on
        // their first read. Only this constructor has a default argument, so a plain Launch is a
        // fresh install.
        for (const auto& [key, text] : stored) {
            arena.store.SetString(key, text);
        }
        Start();
    }
    // A store holding int entries, such as an older build or a hand edit may leave.
    explicit Launch(const std::map<std::string, std::int32_t>& stored) {
        for (const auto& [key, value] : stored) {
            arena.store.SetInt(key, value);
        }
        Start();
    }
    void Start() {
        arena.Load();
        // One frame runs after loading, so the scene has updated once before a test looks at it.
        arena.Step();
    }

    // The pause menu opened on its settings panel.
    SettingsView& Settings() {
        auto& menu = World::Require<PauseMenu>();
        // The menu is opened before its settings panel is shown. The view returned belongs to this
        // launch's scene and must not be used after the launch ends.
        menu.Open();
        menu.ShowSettings();
        return *menu.settings->GetComponent<SettingsView>();
    }
    // The UI scale on the canvas of the given sorting order.
    float CanvasScale(int sortingOrder) const {
        for (const Engine::UI::Canvas* canvas : arena.scene->All<Engine::UI::Canvas>()) {
            if (canvas->sortingOrder == sortingOrder) {
                return canvas->userScale;
            }
        }
        // A fatal assertion cannot be used in a function that returns a value, so a missing canvas
        // records a failure and gives 0, which matches no scale the tests expect.
        ADD_FAILURE() << "no canvas of sorting order " << sortingOrder;
        return 0.0f;
    }
    std::string Stored(const std::string& key) const { return arena.store.GetString(key); }

    Tests::Arena arena;
};

// Looked up through World on every call, because each launch loads its own model; a reference kept
// past the end of its Launch would dangle.
UserModel& User() {
    return World::Require<UserModel>();
}

Joystick& Stick() {
    return World::Require<Joystick>();
}

TEST(Settings, EachPressShowsTakesEffectAtOnceIsStoredUnderItsKeyAndSurvivesARestart) {
    // One button and its traces: the method it calls, the label it changes, the stored entry, and
    // a check that asks the game itself rather than the label. Member pointers let one loop drive
    // all the buttons on whichever view the current launch has.
    struct Row {
        void (SettingsView::*press)();
        Engine::Scene::Ref<Engine::UI::Text> SettingsView::*label;
        const char* shown;
        const char* key;
        const char* stored;
        std::function<bool(const Launch&)> inEffect;
    };
    // Each row is one press away from the default, so a single call must give the shown text; the
    // UI scale, for instance, goes from 100 to 110.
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
             return game.CanvasScale(0) == 1.1f && game.CanvasScale(1) == 1.1f && game.CanvasScale(3) == 1.0f;
         }},
        {&SettingsView::ToggleJoystickMode, &SettingsView::joystickModeLabel, "Joystick: Fixed",
         "settings.joystick_mode", "fixed", [](const Launch&) { return Stick().IsFixed(); }},
        {&SettingsView::CycleJoystickSize, &SettingsView::joystickSizeLabel, "Joystick size: 110%",
         "settings.joystick_size", "110", [](const Launch&) { return Stick().Radius() == 110.0f; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        // Captures across both launches, so an error line raised while reading back what the press
        // stored also fails the row.
        Engine::Scene::Log::Capture log;
        // Declared outside the block because the first launch and its store are gone before the
        // second one starts.
        std::string stored;
        {
            Launch game;
            // The check must fail before the press; otherwise its success afterwards would prove
            // nothing.
            EXPECT_FALSE(row.inEffect(game)) << "a fresh install starts at the default";
            SettingsView& settings = game.Settings();
            (settings.*row.press)();
            EXPECT_EQ((settings.*row.label)->text, row.shown);
            EXPECT_TRUE(row.inEffect(game)) << "at once";
            stored = game.Stored(row.key);
            EXPECT_EQ(stored, row.stored);
        }
        // The second launch gets nothing but the text the first one wrote, so the setting has to
        // survive as text: "110" must come back as a canvas scale of 1.1. Spelling out the map
        // type selects the text constructor rather than the int one.
        Launch again(std::map<std::string, std::string>{{row.key, stored}});
        EXPECT_TRUE(row.inEffect(again)) << "after a restart";
        EXPECT_EQ((again.Settings().*row.label)->text, row.shown);
        EXPECT_TRUE(log.Errors().empty());
    }
}

TEST(Settings, TheSizeButtonsStepByTenAndWrapFromTheLargestToTheSmallest) {
    KeyValueStore store{":memory:"};
    // Installs the store as the current instance for this scope. It comes before the
    // DisplaySettings, which reads and writes through that instance, and is destroyed after it. No
    // level is needed here.
    KeyValueStore::ScopedInstance installed{store};
    DisplaySettings display;
    display.SetUiScale(200);
    EXPECT_EQ(display.UiScale(), DisplaySettings::MaxUiScale) << "a set value is clamped";
    display.CycleUiScale();
    EXPECT_EQ(display.UiScale(), DisplaySettings::MinUiScale);
    EXPECT_EQ(store.GetString(DisplaySettings::UiScaleKey), "80");
    // From the largest size one press wraps to the smallest and the next adds ten. Ending at 80
    // therefore puts the smallest joystick size at 70, while the smallest UI scale is 80.
    display.SetJoystickSize(DisplaySettings::MaxJoystickSize);
    display.CycleJoystickSize();
    EXPECT_EQ(display.JoystickSize(), DisplaySettings::MinJoystickSize);
    display.CycleJoystickSize();
    EXPECT_EQ(display.JoystickSize(), 80);
}

TEST(Settings, AStoredEntryThatCannotBeReadGivesTheDefaultAndOneErrorLineNamingIt) {
    // 1 << 20 is 1048576 digits, the byte count its row expects in the error line after the first
    // 200 characters.
    const std::string vast(1 << 20, '9');
    // A stored number out of range is refused, not clamped as SetUiScale(200) is: a joystick size
    // of 65 lies below the smallest, 70, and gives 100. An int entry is reported by its type
    // instead of its digits.
    const struct {
        const char* key;
        std::string text;  // the stored text, or the digits of an int entry
        bool asInt = false;
        std::string shown = {};  // what the error line says of it, when not the quoted text
    } rows[] = {
        {"settings.ui_scale", "big"},
        {"settings.ui_scale", "150"},
        {"settings.ui_scale", "100%"},
        {"settings.ui_scale", vast, false, "\"" + vast.substr(0, 200) + "...\" (1048576 bytes)"},
        {"settings.ui_scale", "120", true, "an int entry"},
        {"settings.joystick_size", "65"},
        {"settings.joystick_mode", "sideways"},
        {"sound_enabled", "maybe"},
        {"sound_enabled", "0", true, "an int entry"},
        {"music_enabled", "2"},
        {"haptics_enabled", ""},
    };
    for (const auto& row : rows) {
        // Only the first 20 characters go into the trace, so a failure on the vast row does not
        // print a megabyte.
        SCOPED_TRACE(std::string(row.key) + " = " + (row.asInt ? "int " : "") + row.text.substr(0, 20));
        // Starts before the launch, since the error line is logged while the level loads.
        Engine::Scene::Log::Capture log;
        // The constructor is chosen at run time and the launch must outlive the branch that makes
        // it, hence the pointer.
        std::unique_ptr<Launch> launch;
        if (row.asInt) {
            launch =
                std::make_unique<Launch>(std::map<std::string, std::int32_t>{{row.key, std::stoi(row.text)}});
        } else {
            launch = std::make_unique<Launch>(std::map<std::string, std::string>{{row.key, row.text}});
        }
        Launch& game = *launch;
        const auto& display = World::Require<DisplaySettings>();
        // Every setting is checked, not only the row's own, so one unreadable entry cannot disturb
        // the others.
        EXPECT_EQ(display.UiScale(), 100);
        EXPECT_EQ(display.JoystickSize(), 100);
        EXPECT_FALSE(display.JoystickFixed());
        EXPECT_TRUE(User().SoundEnabled->Value() && User().MusicEnabled->Value() &&
                    User().HapticsEnabled->Value());
        EXPECT_EQ(game.CanvasScale(1), 1.0f);
        const auto errors = log.Errors();
        // Exactly one line: a second report of the same entry fails too. The assertion is fatal
        // because the checks below index errors[0].
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(std::string("\"") + row.key + "\""), std::string::npos) << errors[0];
        const std::string shown = row.shown.empty() ? "\"" + row.text + "\"" : row.shown;
        EXPECT_NE(errors[0].find(shown), std::string::npos) << errors[0];
        EXPECT_LT(errors[0].size(), 500u) << "a value is quoted by its start and length";
        if (row.asInt) {
            // Read back as an int, which shows that falling back to the default did not rewrite
            // the entry as text.
            EXPECT_EQ(game.arena.store.GetInt(row.key), std::stoi(row.text)) << "left as it was";
        } else {
            EXPECT_EQ(game.Stored(row.key), row.text) << "left as it was until the next change";
        }
    }
}

}  // namespace
