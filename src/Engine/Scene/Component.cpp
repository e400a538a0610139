/*
 * Passes a component's requests on to its owning object and that object's scene; the owner is set
 * only when the component is attached, so none of this may be called from a component's
 * constructor.
 */
#include "Engine/Scene/Component.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"

namespace Engine::Scene {

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}

Scene& Component::GetScene() const {
    return owner_->GetScene();
}

bool Component::IsActiveAndEnabled() const {
    return owner_->ActiveInHierarchy() && !owner_->IsDestroyed();
}

void Component::Rest() {
    if (!resting_) {
        // Set before Relist, which is handed nothing but the component and so has only its state
        // to go by.
        resting_ = true;
        GetScene().Relist(*this);
    }
}

void Component::Resume() {
    if (resting_) {
        resting_ = false;
        GetScene().Relist(*this);
    }
}

void Component::StartCoroutine(Coroutine routine) {
    GetScene().StartRoutine(*this, std::move(routine));
}

void Component::StopAllCoroutines() {
    GetScene().StopRoutines(*this);
}

}  // namespace Engine::Scene
