#pragma once
// A sprite (by atlas name) or a plain colour filling its RectTransform, optionally only partly.
#include <string>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Math.h"
#include "Engine/UI/PointerHandlers.h"

namespace Engine::UI {

class Image : public Scene::Component, public IRaycastTarget {
public:
    enum class FillMethod { Horizontal, Vertical };

    std::string sprite;  // empty: a plain rectangle of `color`
    Scene::Vector4 color{1.0f};
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;  // 0..1 of the rectangle drawn, from the left (or the bottom)
    bool enabled = true;
    bool raycastTarget = false;  // stops pointers when set

    bool IsRaycastTarget() const override { return enabled && raycastTarget; }
};

}  // namespace Engine::UI
