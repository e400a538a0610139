/*
 * Walks from an object to its root, multiplying in each group's alpha: 0.5 inside 0.5 gives 0.25,
 * and no group gives 1.
 */
#include "Engine/UI/CanvasGroup.h"

#include "Engine/Scene/GameObject.h"

namespace Engine::UI {

float CanvasGroup::EffectiveAlpha(const Scene::GameObject& obj) {
    float alpha = 1.0f;
    for (const Scene::Transform* t = &obj.GetTransform(); t != nullptr; t = t->Parent()) {
        if (const auto* group = t->GetGameObject().GetComponent<CanvasGroup>()) {
            alpha *= group->alpha;
        }
    }
    return alpha;
}

}  // namespace Engine::UI
