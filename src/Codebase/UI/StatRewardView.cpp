/*
 * Animates one line of text from its elapsed time, then calls back when the time is up. Awake
 * caches the label's rectangle and the total length, so later changes to the durations do not move
 * the end. OnEnable restarts the clock, and LateUpdate adds the nudge before pulling the same
 * anchored position toward the target.
 */
#include "Codebase/UI/StatRewardView.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Time.h"

namespace Codebase::UI {

namespace {
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

void StatRewardView::Awake() {
    if (!text) {
        throw std::logic_error("the stat reward line '" + GetGameObject().Name() + "' has no text label");
    }
    rect = text->GetGameObject().GetComponent<Engine::UI::RectTransform>();
    totalDuration = 2.0f * fadeDuration + pauseDuration;
}

void StatRewardView::OnEnable() {
    elapsed = 0.0f;
    ApplyVisualState(0.0f);
    if (auto* r = rect.Get()) {
        r->SetAnchoredPosition(TargetPosition);
    }
}

void StatRewardView::LateUpdate() {
    // The update that reaches the total still draws alpha 0; the callback comes with the next one.
    if (elapsed >= totalDuration) {
        if (OnAnimationEnd) {
            OnAnimationEnd();
        }
        return;
    }
    const float dt = Engine::Scene::Time::deltaTime;
    elapsed += dt;
    ApplyVisualState(elapsed);
    if (auto* r = rect.Get()) {
        const Engine::Scene::Vector2 current = r->AnchoredPosition();
        // The cap at 1 stops a long frame from overshooting: at speed 20, a 0.02 s frame covers
        // 0.4 of the gap, and 0.05 s or more covers it all.
        r->SetAnchoredPosition(glm::mix(current, TargetPosition, Clamp01(dt * moveSmoothSpeed)));
    }
}

float StatRewardView::AlphaAt(float t) const {
    if (t < fadeDuration) {
        return Clamp01(t / fadeDuration);
    }
    if (t < fadeDuration + pauseDuration) {
        return 1.0f;
    }
    if (t < totalDuration) {
        // With a fade of 0.5 and a pause of 0.3, t = 1.05 is 0.25 into the fade-out, so alpha is
        // 0.5.
        return Clamp01(1.0f - (t - fadeDuration - pauseDuration) / fadeDuration);
    }
    return 0.0f;
}

// Climbs from -moveDistance to 0 during the fade-in and from 0 to moveDistance during the
// fade-out: with 40 and a fade of 0.5, t = 0.25 gives -20.
float StatRewardView::NudgeAt(float t) const {
    if (t < fadeDuration) {
        return -moveDistance * (1.0f - Clamp01(t / fadeDuration));
    }
    if (t < fadeDuration + pauseDuration) {
        return 0.0f;
    }
    if (t < totalDuration) {
        return moveDistance * Clamp01((t - fadeDuration - pauseDuration) / fadeDuration);
    }
    return 0.0f;
}

void StatRewardView::ApplyVisualState(float t) {
    if (auto* label = text.Get()) {
        label->color.a = AlphaAt(t);
    }
    // The nudge adds to the current place, on top of the pull toward TargetPosition.
    if (auto* r = rect.Get()) {
        r->SetAnchoredPosition(r->AnchoredPosition() + Engine::Scene::Vector2(0.0f, NudgeAt(t)));
    }
}

}  // namespace Codebase::UI
