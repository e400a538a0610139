#include "Codebase/Player/Inventory/ItemModel.h"

#include <cmath>
#include <stdexcept>

namespace Codebase::Player::Inventory {
namespace {

// 32-bit integer arithmetic that wraps on overflow, as the formula's integer parts do.
std::int32_t Wrap(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

}  // namespace

const ItemConfig& ItemModel::RequireConfig() const {
    if (!Config) {
        throw std::logic_error("the item model has no item configuration");
    }
    return *Config;
}

const std::string& ItemModel::Key() const {
    return RequireConfig().Key;
}

double ItemModel::Damage() const {
    const ItemConfig& config = RequireConfig();
    const std::int32_t r = static_cast<std::int32_t>(config.Rarity);
    const double p = std::pow(2.0, static_cast<double>(r));
    const double step = p * r + 2.0;
    // Level − 1 and 20 × r are integers, widened only when they meet the floating-point parts.
    const std::int32_t levelsAboveFirst = Wrap(static_cast<std::int64_t>(Level) - 1);
    const std::int32_t rarityBase = Wrap(static_cast<std::int64_t>(r) * 20);
    return (step * levelsAboveFirst + 10.0 + rarityBase) * static_cast<double>(config.AttackCooldown);
}

double ItemModel::DPS() const {
    return Damage() / static_cast<double>(RequireConfig().AttackCooldown);
}

}  // namespace Codebase::Player::Inventory
