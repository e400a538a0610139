/*
 * Handles the buttons of a settings panel and keeps its labels in step with the models. Each
 * handler looks its model up in the World, changes it and ends in Refresh, which rereads the
 * values instead of tracking what changed. A model that is not found is skipped together with its
 * labels, so the rest of the panel still works. Display changes are also applied to this
 * component's scene at once.
 */
#include "Codebase/UI/Screens/SettingsView.h"

#include <string>

#include "Codebase/Analytics/UserModel.h"
#include "Codebase/Core/World.h"
#include "Codebase/UI/Screens/DisplaySettings.h"
#include "Engine/Scene/Scene.h"

namespace Codebase::UI::Screens {

namespace {

// A label that resolves to null is skipped, so the others still refresh.
void Write(const Engine::Scene::Ref<Engine::UI::Text>& label, const std::string& text) {
    if (auto* shown = label.Get()) {
        shown->text = text;
    }
}

std::string OnOff(const char* name, bool on) {
    return std::string(name) + (on ? ": On" : ": Off");
}

void Flip(Analytics::ObservableProperty<Game::Core::DataVar<bool>>& property) {
    property->SetValue(!property->Value());
}

}  // namespace

void SettingsView::ToggleSound() {
    if (auto* user = Core::World::Find<Analytics::UserModel>()) {
        Flip(user->SoundEnabled);
    }
    Refresh();
}

void SettingsView::ToggleMusic() {
    if (auto* user = Core::World::Find<Analytics::UserModel>()) {
        Flip(user->MusicEnabled);
    }
    Refresh();
}

void SettingsView::ToggleHaptics() {
    if (auto* user = Core::World::Find<Analytics::UserModel>()) {
        Flip(user->HapticsEnabled);
    }
    Refresh();
}

void SettingsView::CycleUiScale() {
    if (auto* display = Core::World::Find<DisplaySettings>()) {
        // Moves by 10 and wraps: 120 becomes 130, and the next press gives 80. Apply has to
        // follow, as the change is stored but does not reach the canvases by itself.
        display->CycleUiScale();
        display->Apply(GetScene());
    }
    Refresh();
}

void SettingsView::ToggleJoystickMode() {
    if (auto* display = Core::World::Find<DisplaySettings>()) {
        display->SetJoystickFixed(!display->JoystickFixed());
        display->Apply(GetScene());
    }
    Refresh();
}

void SettingsView::CycleJoystickSize() {
    if (auto* display = Core::World::Find<DisplaySettings>()) {
        // Wraps on its own range: after 140 comes 70.
        display->CycleJoystickSize();
        display->Apply(GetScene());
    }
    Refresh();
}

void SettingsView::Refresh() {
    if (const auto* user = Core::World::Find<Analytics::UserModel>()) {
        Write(soundLabel, OnOff("Sound", user->SoundEnabled->Value()));
        Write(musicLabel, OnOff("Music", user->MusicEnabled->Value()));
        Write(hapticsLabel, OnOff("Haptics", user->HapticsEnabled->Value()));
    }
    if (const auto* display = Core::World::Find<DisplaySettings>()) {
        Write(uiScaleLabel, "UI scale: " + std::to_string(display->UiScale()) + "%");
        Write(joystickModeLabel,
              std::string("Joystick: ") + (display->JoystickFixed() ? "Fixed" : "Floating"));
        Write(joystickSizeLabel, "Joystick size: " + std::to_string(display->JoystickSize()) + "%");
    }
}

}  // namespace Codebase::UI::Screens
