#include "Codebase/UI/HintsView.h"

#include "Engine/Scene/Time.h"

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

void HintsView::Dismiss() {
    if (auto* panel = root.Get()) {
        panel->SetActive(false);
    }
    if (seen && !seen->Value()) {
        seen->SetValue(true);
    }
}

}  // namespace Codebase::UI
