#pragma once
// An owned item: its configuration, its level and its running attack cooldown.
#include <cstdint>
#include <memory>
#include <string>

#include "Codebase/Player/Inventory/ItemConfig.h"

namespace Codebase::Player::Inventory {

class ItemModel {
public:
    // Levels stop here: far beyond any play, and no sum or product of it overflows.
    static constexpr std::int32_t MaxLevel = 1000000;

    // 1 for a newly granted item, raised by 1 for each duplicate received, up to MaxLevel.
    std::int32_t Level = 0;
    // Seconds until the item may attack again; 0 or less means ready.
    float Cooldown = 0.0f;
    std::shared_ptr<const ItemConfig> Config;

    // Config's key. Throws when the item has no configuration.
    const std::string& Key() const;
    // Damage of one hit before the wielder's stats: (step × (Level − 1) + 10 + 20 × r) × AttackCooldown
    // with r the rarity number and step = 2^r × r + 2. Depends on nothing but Level and Config.
    double Damage() const;
    // Damage / AttackCooldown; not a number when the cooldown is 0.
    double DPS() const;

private:
    const ItemConfig& RequireConfig() const;
};

}  // namespace Codebase::Player::Inventory
