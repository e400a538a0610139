#include "Codebase/UI/HintsView.h"

#include <algorithm>

#include "Engine/Scene/Time.h"
#include "Engine/UI/RectTransform.h"

namespace Codebase::UI {

void HintsView::Start() {
    seen = std::make_unique<Game::Core::DataVar<bool>>(SeenKey, false);
    if (auto* panel = root.Get()) {
        panel->SetActive(!seen->Value());
    }
}

void HintsView::Update() {
    if (!Showing()) {
        return;
    }
    timer -= Engine::Scene::Time::deltaTime;
    if (timer <= 0.0f) {
        Dismiss();
    }
}

void HintsView::LateUpdate() {
    const auto* rect = GetGameObject().GetComponent<Engine::UI::RectTransform>();
    const auto* canvas = rect != nullptr ? rect->ParentRect() : nullptr;
    if (canvas == nullptr || rect->GetRect().width <= 0.0f) {
        return;
    }
    const float fit = std::min(1.0f, (canvas->GetRect().width - 2.0f * Margin) / rect->GetRect().width);
    const Engine::Scene::Vector3 scale(fit, fit, 1.0f);
    if (GetTransform().LocalScale() != scale) {
        GetTransform().SetLocalScale(scale);
    }
}

void HintsView::Dismiss() {
    if (auto* panel = root.Get()) {
        panel->SetActive(false);
    }
    if (seen && !seen->Value()) {
        seen->SetValue(true);
    }
}

}  // namespace Codebase::UI
