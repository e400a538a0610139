#pragma once
// Icons by stat type, damage type, rarity and resist band. Every lookup takes the first matching
// entry and fails, naming what it looked for, when there is none. Sprites are atlas names.
#include <string>
#include <vector>

#include "Codebase/Enemy/WeaponType.h"
#include "Codebase/Player/Inventory/Rarity.h"
#include "Codebase/Unit/StatType.h"

namespace Codebase::Player {

struct StatIconStyle {
    Unit::StatType StatType = Unit::StatType::MovementSpeed;
    std::string Sprite;
};

struct ResistEfficiencyStyle {
    struct EfficiencyGroup {
        std::string Low;
        std::string Medium;
        std::string High;
    };
    Enemy::WeaponType WeaponType = Enemy::WeaponType::Stabbing;
    EfficiencyGroup Effective;    // the enemy is weak against the type (negative resist)
    EfficiencyGroup Ineffective;  // the enemy resists the type (positive resist)
};

struct WeaponTypeStyle {
    Enemy::WeaponType WeaponType = Enemy::WeaponType::Stabbing;
    std::string Sprite;
};

struct ItemRarityStyle {
    Inventory::Rarity Rarity = Inventory::Rarity::Common;
    std::string Sprite;
};

struct IconStyleConfig {
    std::vector<StatIconStyle> Styles;
    std::vector<ResistEfficiencyStyle> ResistStyles;
    std::vector<WeaponTypeStyle> WeaponTypeStyles;
    std::vector<WeaponTypeStyle> WeaponTypeMinimizedStyles;
    std::vector<ItemRarityStyle> ItemRarityStyles;

    const StatIconStyle& StyleFor(Unit::StatType type) const;
    const ResistEfficiencyStyle& ResistStyleFor(Enemy::WeaponType type) const;
    const WeaponTypeStyle& WeaponTypeStyleFor(Enemy::WeaponType type) const;
    const WeaponTypeStyle& WeaponTypeMinimizedStyleFor(Enemy::WeaponType type) const;
    const ItemRarityStyle& RarityStyleFor(Inventory::Rarity rarity) const;

    // Authoring step: appends an empty entry for every stat type and weapon type that has none.
    void Fill();
};

}  // namespace Codebase::Player
