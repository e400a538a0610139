#pragma once
// The player's display and control settings beside the user model's switches: the UI scale of
// the HUD (text and widgets) and the joystick's mode and size. Each is a string entry of the
// key-value store read once at creation; an entry that cannot be read logs one error line and
// the default is used. A change is stored and flushed at once, and Apply puts the values on a
// scene's HUD canvases and joystick.
#include <cstdint>
#include <string>

#include "Codebase/Core/DataVar.h"

namespace Engine::Scene {
class Scene;
}

namespace Codebase::UI::Screens {

class DisplaySettings {
public:
    static constexpr const char* UiScaleKey = "settings.ui_scale";            // percent, "100"
    static constexpr const char* JoystickModeKey = "settings.joystick_mode";  // "floating" or "fixed"
    static constexpr const char* JoystickSizeKey = "settings.joystick_size";  // percent, "100"
    static constexpr std::int32_t MinUiScale = 80;
    static constexpr std::int32_t MaxUiScale = 130;
    static constexpr std::int32_t MinJoystickSize = 70;
    static constexpr std::int32_t MaxJoystickSize = 140;
    static constexpr std::int32_t Step = 10;  // percent per press of a setting's button

    // Reads the entries from the installed store.
    DisplaySettings();
    DisplaySettings(const DisplaySettings&) = delete;
    DisplaySettings& operator=(const DisplaySettings&) = delete;

    std::int32_t UiScale() const { return uiScale; }
    bool JoystickFixed() const { return joystickFixed; }
    std::int32_t JoystickSize() const { return joystickSize; }

    // Each setter clamps to its range, stores the value and flushes.
    void SetUiScale(std::int32_t percent);
    void SetJoystickFixed(bool fixed);
    void SetJoystickSize(std::int32_t percent);
    // One step up, wrapping from the largest value back to the smallest (one button per setting).
    void CycleUiScale();
    void CycleJoystickSize();

    // The HUD canvases (sorting order 1 and below: the world overlay and the HUD) take the UI
    // scale; full-screen panels above them keep fitting the screen. The joystick takes its mode
    // and size.
    void Apply(Engine::Scene::Scene& scene) const;

private:
    Game::Core::DataVar<std::string> uiScaleEntry;
    Game::Core::DataVar<std::string> joystickModeEntry;
    Game::Core::DataVar<std::string> joystickSizeEntry;
    std::int32_t uiScale = 100;
    bool joystickFixed = false;
    std::int32_t joystickSize = 100;
};

}  // namespace Codebase::UI::Screens
