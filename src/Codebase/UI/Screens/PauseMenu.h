#pragma once
// The pause menu over a dimmed, frozen world: Resume, Settings and Quit (the run saves on its way
// out). Escape with no other screen open, the HUD's pause button, a game controller's Start and
// the window losing its focus open it; Escape goes back from the settings, then resumes.
#include "Codebase/UI/PausingScreen.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/KeyHandler.h"

namespace Codebase::UI::Screens {

class PauseMenu : public PausingScreen, public Engine::UI::IKeyDownHandler {
public:
    Engine::Scene::Ref<Engine::Scene::GameObject> menu;      // Resume, Settings, Quit
    Engine::Scene::Ref<Engine::Scene::GameObject> settings;  // the settings panel

    void Awake() override;
    void Start() override;
    bool OnKeyDown(Engine::UI::KeyCode key) override;

    void Open();
    void Resume();
    void ShowSettings();
    void ShowMenu();
    // Ends the run after this frame; the launcher saves before it exits.
    void Quit();

    bool SettingsShown() const { return IsOpen() && settings && settings->ActiveSelf(); }
};

}  // namespace Codebase::UI::Screens
