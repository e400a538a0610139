/*
 * Shows and hides a screen's root together with the scene's pause. The open flag pairs each
 * RequestPause with one ReleasePause, whether the screen is hidden or destroyed, so repeated calls
 * to Show or Hide change nothing.
 */
#include "Codebase/UI/PausingScreen.h"

#include "Engine/Scene/Scene.h"

namespace Codebase::UI {

void PausingScreen::Start() {
    // A screen shown before its first frame is already open here and must keep its root on.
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

}  // namespace Codebase::UI
