#pragma once
// Fades a whole subtree of the UI: drawn alphas are multiplied by every group above an element.
#include "Engine/Scene/Component.h"

namespace Engine::UI {

class CanvasGroup : public Scene::Component {
public:
    float alpha = 1.0f;

    // The product of the alphas of the groups on `obj` and its ancestors.
    static float EffectiveAlpha(const Scene::GameObject& obj);
};

}  // namespace Engine::UI
