/*
 * Fills a floating label and counts down to its own destruction. Either Setup sets the text, the
 * colour and the timer; LateUpdate then spends the timer, fades the canvas group and destroys the
 * object. Setup has to run before the first update, since the timer starts at 0 and a positive
 * frame time would end the view at once.
 */
#include "Codebase/UI/UnitDamageView.h"

#include <algorithm>
#include <stdexcept>

#include "Codebase/Core/World.h"
#include "Codebase/Player/IconStyleConfig.h"
#include "Codebase/Player/PlayerUnit.h"
#include "Codebase/Utilities/DoubleExtensions.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Time.h"

namespace Codebase::UI {

namespace {
const Engine::Scene::Vector4 White{1.0f, 1.0f, 1.0f, 1.0f};
}

Engine::UI::Text& UnitDamageView::RequireField() const {
    if (auto* text = field.Get()) {
        return *text;
    }
    throw std::logic_error("the damage view '" + GetGameObject().Name() + "' has no text label");
}

void UnitDamageView::Setup(const std::string& reward, float time) {
    Engine::UI::Text& text = RequireField();
    text.text = reward;
    text.color = White;
    timer = time;
}

// The timer is set last, so if the label or the style lookup throws, a new view keeps its 0 and
// goes with its next update.
void UnitDamageView::Setup(const Unit::HitData& data, double value, double resist) {
    Engine::UI::Text& text = RequireField();
    const auto& style = Core::World::Require<Player::IconStyleConfig>().WeaponTypeStyleFor(data.DamageType);
    text.text = "<sprite name=" + style.Sprite + ">" + Utilities::DoubleExtensions::Format(value);
    // The resist rule comes first: a strongly resisted hit on the player is shown as inefficient too.
    if (resist > InefficientResist) {
        text.color = inefficientColor;
    } else if (dynamic_cast<const Player::PlayerUnit*>(data.Target.Get()) != nullptr) {
        text.color = playerColor;
    } else {
        text.color = White;
    }
    timer = 1.0f;
}

void UnitDamageView::LateUpdate() {
    timer -= Engine::Scene::Time::deltaTime;
    // Opaque while half a second or more is left, invisible for the last quarter second.
    if (auto* group = canvasGroup.Get()) {
        // Alpha falls from 1 at 0.5 seconds left to 0 at 0.25; at 0.4 it is 0.6.
        group->alpha = std::clamp((timer - 0.25f) * 4.0f, 0.0f, 1.0f);
    }
    if (timer < 0.0f) {
        GetScene().Destroy(GetGameObject());
    }
}

}  // namespace Codebase::UI
