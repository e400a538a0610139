#pragma once
// The settings panel's layout: one button per setting, each showing its value, and Back.
#include <functional>

#include "Codebase/UI/LayoutBuilder.h"

namespace Codebase::UI::Screens {

class SettingsLayout {
public:
    SettingsLayout() = delete;

    // Adds the panel with its SettingsView to `screen`; `back` is called by its Back button.
    static Engine::Scene::GameObject& Panel(const LayoutBuilder& screen, std::function<void()> back);
};

}  // namespace Codebase::UI::Screens
