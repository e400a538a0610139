#include "Codebase/UI/PlayerHealthView.h"

#include <algorithm>
#include <cmath>

#include "Codebase/Core/World.h"
#include "Codebase/Player/PlayerModel.h"
#include "Codebase/Player/PlayerUnit.h"

namespace Codebase::UI {

std::string PlayerHealthView::Text(double current, double maximum) {
    const auto whole = [](double v) { return std::isfinite(v) ? static_cast<long long>(v) : 0LL; };
    const double shown = current > 0.0 ? std::ceil(current) : 0.0;
    return std::to_string(whole(shown)) + " / " + std::to_string(whole(std::round(maximum)));
}

void PlayerHealthView::LateUpdate() {
    const auto* model = Core::World::Find<Player::PlayerModel>();
    const Player::PlayerUnit* unit = model != nullptr ? model->Unit.Get() : nullptr;
    if (unit == nullptr) {
        return;
    }
    const double maximum = unit->GetStatValue(Unit::StatType::Health);
    if (auto* bar = fill.Get()) {
        const double fraction = maximum > 0.0 ? unit->CurrentHealth / maximum : 0.0;
        bar->fillAmount = std::clamp(static_cast<float>(fraction), 0.0f, 1.0f);
    }
    if (auto* label = value.Get()) {
        label->text = Text(unit->CurrentHealth, maximum);
    }
}

}  // namespace Codebase::UI
