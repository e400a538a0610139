#pragma once
// The settings panel of the pause menu: one button per setting, each showing its current value.
// The sound, music and haptics switches are the user model's; the UI scale and the joystick's
// mode and size are the DisplaySettings'. A press changes the setting, stores it and applies it.
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Text.h"

namespace Codebase::UI::Screens {

class SettingsView : public Engine::Scene::Component {
public:
    Engine::Scene::Ref<Engine::UI::Text> soundLabel;
    Engine::Scene::Ref<Engine::UI::Text> musicLabel;
    Engine::Scene::Ref<Engine::UI::Text> hapticsLabel;
    Engine::Scene::Ref<Engine::UI::Text> uiScaleLabel;
    Engine::Scene::Ref<Engine::UI::Text> joystickModeLabel;
    Engine::Scene::Ref<Engine::UI::Text> joystickSizeLabel;

    void OnEnable() override { Refresh(); }

    void ToggleSound();
    void ToggleMusic();
    void ToggleHaptics();
    void CycleUiScale();
    void ToggleJoystickMode();
    void CycleJoystickSize();

    // Writes every label from the current values.
    void Refresh();
};

}  // namespace Codebase::UI::Screens
