#include "Engine/Animation/SinkAway.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Time.h"
#include "Engine/Scene/Transform.h"

namespace Engine::Animation {

void SinkAway::LateUpdate() {
    Scene::GameObject* target = watched.Get();
    Scene::GameObject* moving = part.Get();
    if (moving == nullptr) {
        return;
    }
    const bool open = target == nullptr || !target->ActiveInHierarchy();
    if (!seen_) {
        seen_ = true;
        rest_ = moving->GetTransform().LocalPosition();
        if (open) {
            Place(1.0f);
            return;
        }
    }
    if (!open) {
        if (progress_ > 0.0f) {
            Place(0.0f);
        }
        return;
    }
    if (progress_ < 1.0f) {
        const float next = seconds > 0.0f ? progress_ + Scene::Time::deltaTime / seconds : 1.0f;
        // Frame times summed in floats can fall a hair short of the whole opening time.
        Place(next > 0.9999f ? 1.0f : next);
    }
}

void SinkAway::Place(float progress) {
    progress_ = progress;
    // Smoothstep: slow to start, settling at the end.
    sunk_ = progress * progress * (3.0f - 2.0f * progress);
    Scene::GameObject& moving = *part.Get();
    moving.GetTransform().SetLocalPosition(rest_ - Scene::Vector3(0.0f, depth * sunk_, 0.0f));
    moving.SetActive(progress < 1.0f);
}

}  // namespace Engine::Animation
