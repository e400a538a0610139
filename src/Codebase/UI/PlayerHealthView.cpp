/*
 * Shows the player's current health as a fill and as text, both read anew in each LateUpdate.
 * Without a player unit the last values stay on display.
 */
#include "Codebase/UI/PlayerHealthView.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "Codebase/Core/World.h"
#include "Codebase/Player/PlayerModel.h"
#include "Codebase/Player/PlayerUnit.h"

namespace Codebase::UI {

std::string PlayerHealthView::Text(double current, double maximum) {
    std::string text;
    WriteText(text, current, maximum);
    return text;
}

void PlayerHealthView::WriteText(std::string& out, double current, double maximum) {
    const auto append = [&out](double v) {
        char digits[24];
        // Casting NaN or infinity to an integer is undefined, so such a value is written as 0. The
        // 24 characters suffice, as the longest 64-bit number takes 20 with its sign.
        const long long whole = std::isfinite(v) ? static_cast<long long>(v) : 0LL;
        out.append(digits, std::to_chars(digits, digits + sizeof digits, whole).ptr);
    };
    out.clear();
    append(current > 0.0 ? std::ceil(current) : 0.0);
    out += " / ";
    append(std::round(maximum));
}

void PlayerHealthView::LateUpdate() {
    const auto* model = Core::World::Find<Player::PlayerModel>();
    const Player::PlayerUnit* unit = model != nullptr ? model->Unit.Get() : nullptr;
    if (unit == nullptr) {
        return;
    }
    const double maximum = unit->GetStatValue(Unit::StatType::Health);
    if (auto* bar = fill.Get()) {
        // A maximum of 0 gives an empty bar instead of a division by zero; 150 of 120 gives 1.25,
        // which the clamp cuts to 1.
        const double fraction = maximum > 0.0 ? unit->CurrentHealth / maximum : 0.0;
        bar->fillAmount = std::clamp(static_cast<float>(fraction), 0.0f, 1.0f);
    }
    if (auto* label = value.Get()) {
        WriteText(label->text, unit->CurrentHealth, maximum);
    }
}

}  // namespace Codebase::UI
