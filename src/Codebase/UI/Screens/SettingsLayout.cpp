/*
 * Builds the settings panel from a table that pairs each label of SettingsView with the method its
 * button calls, so a new setting needs one more row there and enough panel height.
 */
#include "Codebase/UI/Screens/SettingsLayout.h"

#include <utility>

#include "Codebase/UI/Screens/MenuLayout.h"
#include "Codebase/UI/Screens/SettingsView.h"

namespace Codebase::UI::Screens {

using Engine::UI::Text;

Engine::Scene::GameObject& SettingsLayout::Panel(const LayoutBuilder& screen, std::function<void()> back) {
    const LayoutBuilder panel = MenuLayout::Panel(screen, "Settings", {460.0f, 640.0f}, "SETTINGS");
    auto& view = panel.Add<SettingsView>();
    const std::pair<Engine::Scene::Ref<Text> SettingsView::*, void (SettingsView::*)()> rows[] = {
        {&SettingsView::soundLabel, &SettingsView::ToggleSound},
        {&SettingsView::musicLabel, &SettingsView::ToggleMusic},
        {&SettingsView::hapticsLabel, &SettingsView::ToggleHaptics},
        {&SettingsView::uiScaleLabel, &SettingsView::CycleUiScale},
        {&SettingsView::joystickModeLabel, &SettingsView::ToggleJoystickMode},
        {&SettingsView::joystickSizeLabel, &SettingsView::CycleJoystickSize},
    };
    float y = 86.0f;
    for (const auto& [label, step] : rows) {
        Text* text = nullptr;
        // The button starts with no words; its text object is handed to the view, whose Refresh
        // writes the value.
        MenuLayout::Button(panel, "Setting", "", {400.0f, 58.0f}, y, &text).AddListener(Calls(view, step));
        view.*label = *text;
        y += 70.0f;
    }
    // After six rows `y` is 86 + 6 * 70 = 506, so Back starts at 520 and ends at 578 of the
    // panel's 640.
    MenuLayout::Button(panel, "Back", "Back", {200.0f, 58.0f}, y + 14.0f).AddListener(std::move(back));
    return panel.Object();
}

}  // namespace Codebase::UI::Screens
