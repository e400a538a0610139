/*
 * Fades and shrinks the joystick's picture in each late step, unless the stick is pressed.
 */
#include "Codebase/UI/JoystickView.h"

namespace Codebase::UI {

void JoystickView::LateUpdate() {
    const Player::Input::Joystick* stick = joystick.Get();
    // A missing joystick counts as resting.
    const bool resting = stick == nullptr || !stick->IsPressed();
    if (auto* g = group.Get()) {
        g->alpha = resting ? RestAlpha : 1.0f;
    }
    const float scale = resting ? RestScale : 1.0f;
    // Either picture may be absent; the other is still scaled.
    for (auto* obj : {ring.Get(), knob.Get()}) {
        if (obj != nullptr) {
            obj->GetTransform().SetLocalScale(Engine::Scene::Vector3(scale, scale, 1.0f));
        }
    }
}

}  // namespace Codebase::UI
