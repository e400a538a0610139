/*
 * Plays the click sound and then runs the button's handlers, but only while it is interactable.
 */
#include "Engine/UI/Button.h"

#include "Engine/Audio/Speaker.h"
#include "Engine/Scene/Scene.h"

namespace Engine::UI {

void Button::Click() {
    if (interactable) {
        GetScene().Resource<Audio::Speaker>().Play(Audio::Speaker::ButtonClick);
        onClick.Invoke();
    }
}

}  // namespace Engine::UI
