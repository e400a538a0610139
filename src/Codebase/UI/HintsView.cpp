#include "Codebase/UI/HintsView.h"

#include <algorithm>

#include "Codebase/Core/World.h"
#include "Codebase/Player/Input/Joystick.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/RectTransform.h"

namespace Codebase::UI {

void HintsView::Start() {
    seen = std::make_unique<Game::Core::DataVar<bool>>(SeenKey, false);
    if (auto* panel = root.Get()) {
        panel->SetActive(!seen->Value());
    }
    // The panel lies over the joystick's resting place: the pad waits out of sight until a finger
    // brings it up or the hints go.
    if (Showing()) {
        if (auto* found = Core::World::Find<Player::Input::Joystick>(); found != nullptr && found->pad) {
            joystick = Engine::Scene::Ref<Player::Input::Joystick>(*found);
            restingPad = Engine::Scene::Ref<Engine::Scene::GameObject>(found->pad->GetGameObject());
            restingPad->SetActive(false);
        }
    }
}

void HintsView::Update() {
    if (!Showing()) {
        return;
    }
    // Game time: the countdown stands still while the world is frozen.
    timer -= Engine::Scene::Time::deltaTime;
    if (timer <= 0.0f) {
        Dismiss();
    }
}

void HintsView::LateUpdate() {
    // Out of sight under a screen that holds the world, and nearly so while no spot of the card
    // keeps clear of the fight (the card is after its placement in the late step).
    if (auto* group = fade.Get()) {
        const ClearOfFight* clear = placement.Get();
        group->alpha = GetScene().WorldPaused()                   ? 0.0f
                       : clear != nullptr && clear->CoversFight() ? CoveringAlpha
                                                                  : 1.0f;
    }
    // A finger lifted while the hints show leaves the pad at rest under them: out of sight again.
    if (auto* pad = restingPad.Get(); pad != nullptr && Showing()) {
        const Player::Input::Joystick* stick = joystick.Get();
        pad->SetActive(stick != nullptr && stick->IsPressed());
    }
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
    if (auto* pad = restingPad.Get()) {
        pad->SetActive(true);
    }
    // Repeated calls write the flag only once.
    if (seen && !seen->Value()) {
        seen->SetValue(true);
    }
}

}  // namespace Codebase::UI
