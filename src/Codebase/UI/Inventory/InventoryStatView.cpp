/*
 * Works out the text of one summary value afresh every late step from the player model, so
 * equipment and stat changes show without being signalled.
 */
#include "Codebase/UI/Inventory/InventoryStatView.h"

#include <stdexcept>

#include "Codebase/Core/World.h"
#include "Codebase/Player/PlayerModel.h"
#include "Codebase/Utilities/DoubleExtensions.h"

namespace Codebase::UI::Inventory {

using Unit::StatType;
using Utilities::DoubleExtensions;

std::string InventoryStatView::Value() const {
    const auto& model = Core::World::Require<Player::PlayerModel>();
    if (statType == StatType::Damage) {
        double sum = 0.0;
        for (const auto& item : model.EquippedItems()) {
            const auto& c = *item->Config;
            // The flat and percent stats multiply to damage per attack, and the cooldown turns
            // that into damage per second: 10 flat, a factor of 1.5 and a cooldown of 0.5 add 30
            // to the item's own DPS.
            sum += item->DPS() + model.GetStatValue(c.DamageStatTypeFlat) *
                                     model.GetStatValue(c.DamageStatTypePercent) / c.AttackCooldown;
        }
        return DoubleExtensions::Format(sum);
    }
    std::string out = prefix + DoubleExtensions::Format(model.GetStatValue(statType));
    if (useBothStats) {
        const double v = model.GetStatValue(secondStatType);
        // The second stat is a multiplier where 1 means no bonus: 1.25 adds a bonus of 25 percent,
        // while 1 or less adds nothing.
        if (v > 1.0) {
            out += " + " + DoubleExtensions::Format((v - 1.0) * 100.0) + "%";
        }
    }
    return out;
}

void InventoryStatView::LateUpdate() {
    if (auto* field = valueField.Get()) {
        field->text = Value();
    }
}

}  // namespace Codebase::UI::Inventory
