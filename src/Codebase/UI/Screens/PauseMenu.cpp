/*
 * Turns keys and button calls into three states: closed, menu panel, settings panel. ShowMenu and
 * ShowSettings each hide the other panel before showing their own, and Open goes back to the menu
 * when Show succeeds. Start applies the stored display settings before the base class starts.
 */
#include "Codebase/UI/Screens/PauseMenu.h"

#include "Codebase/Core/World.h"
#include "Codebase/UI/Screens/DisplaySettings.h"
#include "Engine/Scene/Scene.h"

namespace Codebase::UI::Screens {

void PauseMenu::Awake() {
    Core::World::Set<PauseMenu>(this);
}

void PauseMenu::Start() {
    // The stored display settings take hold with the HUD's first frame.
    if (const auto* display = Core::World::Find<DisplaySettings>()) {
        display->Apply(GetScene());
    }
    PausingScreen::Start();
}

bool PauseMenu::OnKeyDown(Engine::UI::KeyCode key) {
    using Engine::UI::KeyCode;
    // Unlike Escape, this key neither looks for other open screens nor resumes.
    if (key == KeyCode::Pause) {
        Open();
        return true;
    }
    if (key != KeyCode::Escape) {
        return false;
    }
    // Tested before IsOpen because SettingsShown implies an open screen; in the other order Escape
    // would resume straight from the settings.
    if (SettingsShown()) {
        ShowMenu();
    } else if (IsOpen()) {
        Resume();
    } else {
        // Another screen that is open takes Escape first; one that let it through is closed.
        if (OtherScreenOpen()) {
            return false;
        }
        Open();
    }
    return true;
}

void PauseMenu::Open() {
    if (Show()) {
        ShowMenu();
    }
}

void PauseMenu::Resume() {
    Hide();
}

void PauseMenu::ShowSettings() {
    if (auto* panel = menu.Get()) {
        panel->SetActive(false);
    }
    if (auto* panel = settings.Get()) {
        panel->SetActive(true);
    }
}

void PauseMenu::ShowMenu() {
    if (auto* panel = settings.Get()) {
        panel->SetActive(false);
    }
    if (auto* panel = menu.Get()) {
        panel->SetActive(true);
    }
}

void PauseMenu::Quit() {
    GetScene().RequestQuit();
}

}  // namespace Codebase::UI::Screens
