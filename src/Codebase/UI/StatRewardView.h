#pragma once
// One stat reward line: fades in while rising into its place, holds, then fades out while rising
// further, and tells its container when it is done. Durations in seconds, distances in UI units.
#include <functional>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Math.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

namespace Codebase::UI {

class StatRewardView : public Engine::Scene::Component {
public:
    Engine::Scene::Ref<Engine::UI::Text> text;  // rich text
    // Where the line settles (anchored position of the text); its container sets it.
    Engine::Scene::Vector2 TargetPosition{0.0f};
    float fadeDuration = 0.5f;
    float pauseDuration = 0.3f;
    float totalDuration = 1.3f;  // recomputed on creation from the two above
    float moveDistance = 40.0f;
    float moveSmoothSpeed = 20.0f;  // fraction of the way to TargetPosition per second
    // Called from the late step once the animation has ended (every frame until the line goes).
    std::function<void()> OnAnimationEnd;

    Engine::UI::Text* Text() const { return text.Get(); }
    float Elapsed() const { return elapsed; }

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

    // The label's alpha and the vertical nudge of the rise at time t since activation.
    float AlphaAt(float t) const;
    float NudgeAt(float t) const;

private:
    void ApplyVisualState(float t);

    float elapsed = 0.0f;
    Engine::Scene::Ref<Engine::UI::RectTransform> rect;
};

}  // namespace Codebase::UI
