#include "Codebase/UI/Inventory/InventoryStatView.h"

#include <stdexcept>

#include "Codebase/Core/World.h"
#include "Codebase/Player/PlayerModel.h"
#include "Codebase/Utilities/DoubleExtensions.h"

namespace Codebase::UI::Inventory {

using Unit::StatType;
using Utilities::DoubleExtensions;

namespace {

double StatValue(const Player::PlayerUnit& unit, StatType type) {
    const Unit::Stat* s = unit.FindStat(type);
    if (s == nullptr) {
        throw std::logic_error("no stat of type " + Unit::StatTypeName(type) + " on the player's unit");
    }
    return s->Get();
}

}  // namespace

std::string InventoryStatView::Value() const {
    const auto& model = Core::World::Require<Player::PlayerModel>();
    const Player::PlayerUnit& unit = model.RequireUnit();
    if (statType == StatType::Damage) {
        double sum = 0.0;
        for (const auto& item : model.EquippedItems()) {
            const auto& c = *item->Config;
            sum += item->DPS() + StatValue(unit, c.DamageStatTypeFlat) *
                                     StatValue(unit, c.DamageStatTypePercent) / c.AttackCooldown;
        }
        return DoubleExtensions::Format(sum);
    }
    std::string out = prefix + DoubleExtensions::Format(StatValue(unit, statType));
    if (useBothStats) {
        const double v = StatValue(unit, secondStatType);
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
