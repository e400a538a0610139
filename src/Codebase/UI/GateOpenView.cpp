/*
 * Copies the follow camera's gate-showing state onto the label each frame, and throws if no text
 * is set.
 */
#include "Codebase/UI/GateOpenView.h"

#include <stdexcept>

#include "Codebase/Camera/CameraFollowSystem.h"
#include "Codebase/Core/World.h"
#include "Engine/Scene/GameObject.h"

namespace Codebase::UI {

void GateOpenView::Update() {
    auto* label = text.Get();
    if (label == nullptr) {
        throw std::logic_error("the gate label '" + GetGameObject().Name() + "' has no text");
    }
    // Only the text is switched, so this component keeps updating.
    label->enabled = Core::World::Require<Camera::CameraFollowSystem>().IsShowingGate();
}

}  // namespace Codebase::UI
