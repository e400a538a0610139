#pragma once
// The drawn size of the texts under a widget, for the tests that check a layout stays legible.
#include <algorithm>

#include "Engine/Scene/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

namespace HudTest {

// The smallest shown text at and under `t`, in screen pixels (its canvas's scale and the local
// scales above it included); a large number when there is none.
inline float SmallestText(const Engine::Scene::Transform& t) {
    const Engine::Scene::GameObject& g = t.GetGameObject();
    if (!g.ActiveInHierarchy()) {
        return 1e9f;
    }
    float smallest = 1e9f;
    if (const auto* text = g.GetComponent<Engine::UI::Text>(); text != nullptr && !text->text.empty()) {
        float scale = g.GetComponent<Engine::UI::RectTransform>()->GetCanvas()->ScaleFactor();
        for (const Engine::Scene::Transform* up = &t;
             up != nullptr && up->GetGameObject().GetComponent<Engine::UI::Canvas>() == nullptr;
             up = up->Parent()) {
            scale *= up->LocalScale().y;
        }
        smallest = text->fontSize * scale;
    }
    for (const Engine::Scene::Transform* child : t.Children()) {
        smallest = std::min(smallest, SmallestText(*child));
    }
    return smallest;
}

}  // namespace HudTest
