/*
 * Loads three stored strings into checked numbers and a flag, and writes them back on each change.
 * The constructor does all the reading; afterwards the plain members are what the setters, the
 * Cycle methods and Apply work from, and the entries are only written. The setters don't touch a
 * scene, so a change shows there only once Apply is called with it.
 */
#include "Codebase/UI/Screens/DisplaySettings.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "Codebase/Core/World.h"
#include "Codebase/Player/Input/Joystick.h"
#include "Engine/Scene/Log.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Text/Excerpt.h"
#include "Engine/UI/Canvas.h"

namespace Codebase::UI::Screens {

namespace {

void LogBad(const std::string& key, const std::string& text, const std::string& expected) {
    Engine::Scene::Log::Error("setting \"" + key + "\": the stored text " +
                              Engine::Text::Excerpt::Quoted(text) + " is not " + expected +
                              "; using the default");
}

// A whole percent within [low, high], else nothing.
std::optional<std::int32_t> ParsePercent(const std::string& text, std::int32_t low, std::int32_t high) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // The number must take up the whole text: "100" passes, "100%" stops before the end, and "
    // 100" or "+100" fails because from_chars skips neither spaces nor a plus sign.
    if (error != std::errc() || at != end || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

std::int32_t ReadPercent(const Game::Core::DataVar<std::string>& entry, std::int32_t low, std::int32_t high,
                         std::int32_t fallback) {
    if (const auto value = ParsePercent(entry.Value(), low, high)) {
        return *value;
    }
    LogBad(entry.Key(), entry.Value(),
           "a whole percent from " + std::to_string(low) + " to " + std::to_string(high));
    return fallback;
}

}  // namespace

DisplaySettings::DisplaySettings()
    : uiScaleEntry(UiScaleKey, "100"),
      joystickModeEntry(JoystickModeKey, "floating"),
      joystickSizeEntry(JoystickSizeKey, "100") {
    uiScale = ReadPercent(uiScaleEntry, MinUiScale, MaxUiScale, 100);
    joystickSize = ReadPercent(joystickSizeEntry, MinJoystickSize, MaxJoystickSize, 100);
    const std::string& mode = joystickModeEntry.Value();
    // Any other text leaves `joystickFixed` at its initial false, which is the floating mode.
    if (mode == "fixed" || mode == "floating") {
        joystickFixed = mode == "fixed";
    } else {
        LogBad(JoystickModeKey, mode, "\"floating\" or \"fixed\"");
    }
}

void DisplaySettings::SetUiScale(std::int32_t percent) {
    uiScale = std::clamp(percent, MinUiScale, MaxUiScale);
    uiScaleEntry.SetValue(std::to_string(uiScale));
}

void DisplaySettings::SetJoystickFixed(bool fixed) {
    joystickFixed = fixed;
    joystickModeEntry.SetValue(fixed ? "fixed" : "floating");
}

void DisplaySettings::SetJoystickSize(std::int32_t percent) {
    joystickSize = std::clamp(percent, MinJoystickSize, MaxJoystickSize);
    joystickSizeEntry.SetValue(std::to_string(joystickSize));
}

void DisplaySettings::CycleUiScale() {
    // The largest value is itself reached before the wrap: 120 gives 130, and 130 gives 80 because
    // 140 is over the limit. A stored 125 also goes to 80.
    SetUiScale(uiScale + Step > MaxUiScale ? MinUiScale : uiScale + Step);
}

void DisplaySettings::CycleJoystickSize() {
    SetJoystickSize(joystickSize + Step > MaxJoystickSize ? MinJoystickSize : joystickSize + Step);
}

void DisplaySettings::Apply(Engine::Scene::Scene& scene) const {
    for (Engine::UI::Canvas* canvas : scene.All<Engine::UI::Canvas>()) {
        if (canvas->renderMode == Engine::UI::Canvas::RenderMode::ScreenSpaceOverlay &&
            canvas->sortingOrder <= 1) {
            // The percent becomes a factor, so 130 gives 1.3.
            canvas->userScale = static_cast<float>(uiScale) / 100.0f;
            canvas->Refresh();
        }
    }
    // The joystick is looked up through World rather than in `scene`; when none is found, only the
    // canvases change.
    if (auto* joystick = Core::World::Find<Player::Input::Joystick>()) {
        joystick->SetFixed(joystickFixed);
        joystick->SetSizeScale(static_cast<float>(joystickSize) / 100.0f);
    }
}

}  // namespace Codebase::UI::Screens
