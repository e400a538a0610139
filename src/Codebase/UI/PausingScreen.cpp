/*
 * Keeps a root's visibility and the scene's pause request in step through the one `open` flag:
 * Show and Hide act only when that flag changes, and ToggleKeys turns key presses into calls of
 * those two.
 */
#include "Codebase/UI/PausingScreen.h"

#include <algorithm>

#include "Engine/Scene/Scene.h"

namespace Codebase::UI {

void PausingScreen::Start() {
    // A Show that came before this first frame has set `open`, so the root it switched on stays
    // on.
    if (!open) {
        if (auto* screen = root.Get()) {
            screen->SetActive(false);
        }
    }
}

void PausingScreen::OnDestroy() {
    if (open) {
        open = false;
        GetScene().ReleasePause();
    }
}

bool PausingScreen::OtherScreenOpen() const {
    for (const PausingScreen* screen : GetScene().All<PausingScreen>()) {
        if (screen != this && screen->IsOpen()) {
            return true;
        }
    }
    return false;
}

bool PausingScreen::Show() {
    if (open) {
        return false;
    }
    open = true;
    if (auto* screen = root.Get()) {
        screen->SetActive(true);
    }
    GetScene().RequestPause();
    OnShown();
    return true;
}

bool PausingScreen::Hide() {
    if (!open) {
        return false;
    }
    open = false;
    if (auto* screen = root.Get()) {
        screen->SetActive(false);
    }
    GetScene().ReleasePause();
    return true;
}

bool PausingScreen::ToggleKeys(Engine::UI::KeyCode key, std::initializer_list<Engine::UI::KeyCode> toggles) {
    if (key == Engine::UI::KeyCode::Escape) {
        return Hide();
    }
    if (std::find(toggles.begin(), toggles.end(), key) == toggles.end() || OtherScreenOpen()) {
        return false;
    }
    // Hide returns false when the screen was closed, and only then does Show run; either way the
    // press counts as used.
    if (!Hide()) {
        Show();
    }
    return true;
}

}  // namespace Codebase::UI
