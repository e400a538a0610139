#pragma once
// How the joystick looks: at rest only a faint, small ring marks where a drag may start, so it
// hides nothing of the fight in the screen's lower band; under a finger it is drawn full size
// and opaque. Only the drawing changes: the pad's rectangle and radius stay as authored.
#include "Codebase/Player/Input/Joystick.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/CanvasGroup.h"

namespace Codebase::UI {

class JoystickView : public Engine::Scene::Component {
public:
    static constexpr float RestAlpha = 0.3f;
    static constexpr float RestScale = 0.6f;

    Engine::Scene::Ref<Player::Input::Joystick> joystick;
    Engine::Scene::Ref<Engine::UI::CanvasGroup> group;   // on the pad
    Engine::Scene::Ref<Engine::Scene::GameObject> ring;  // the pad's picture
    Engine::Scene::Ref<Engine::Scene::GameObject> knob;  // the knob, drawn scaled at rest

    void LateUpdate() override;
};

}  // namespace Codebase::UI
