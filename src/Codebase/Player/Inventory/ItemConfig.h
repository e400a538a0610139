#pragma once
// An item's authored description, shared read-only at run time. Its modifiers are put into the
// wielder's stats by reference while the item is equipped.
#include <memory>
#include <string>

#include "Codebase/Enemy/WeaponType.h"
#include "Codebase/Player/Inventory/ItemSlotType.h"
#include "Codebase/Player/Inventory/Rarity.h"
#include "Codebase/Unit/StatModifier.h"
#include "Codebase/Unit/StatType.h"
#include "Engine/Scene/Template.h"

namespace Codebase::Player::Inventory {

struct ItemConfig {
    std::string Key;   // catalogue key; the save stores items by it
    std::string Name;  // display name
    Inventory::Rarity Rarity = Inventory::Rarity::Common;
    ItemSlotType SlotType = ItemSlotType::Weapon;
    Enemy::WeaponType DamageType = Enemy::WeaponType::Stabbing;
    // The wielder's stats that add to and multiply this item's hits (a ...DamageFlat and a ...DamagePercent).
    Unit::StatType DamageStatTypeFlat = Unit::StatType::MovementSpeed;
    Unit::StatType DamageStatTypePercent = Unit::StatType::MovementSpeed;
    float AttackCooldown = 0.0f;  // seconds between two attacks
    std::string Icon;             // sprite name
    // The weapon view made on the tentacle that holds the item; may be empty.
    std::shared_ptr<const Engine::Scene::Template> Template;
    // Added to the wielder's stats while equipped: these very objects, not copies.
    Unit::StatModifierList StatModifiers;

    // The editor's rule, run by the loader once the record is read: every modifier is labelled with
    // the item's name, so stat breakdowns name the item.
    void ApplyEditorValidation();
};

}  // namespace Codebase::Player::Inventory
