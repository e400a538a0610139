/*
 * Makes each object on the heap and returns it as a shared pointer, so a test can hand the same
 * object to the game and later compare by identity. Modifiers go into the StatModifiers of a
 * configuration from MakeWeapon, which MakeItem then wraps as an owned item.
 */
#pragma once
// Stats, modifiers, weapons and owned items as the game's tests make them: one set for the fight
// arena and the save tests alike.
#include <memory>
#include <string>

#include "Codebase/Enemy/WeaponType.h"
#include "Codebase/Player/Inventory/ItemConfig.h"
#include "Codebase/Player/Inventory/ItemModel.h"
#include "Codebase/Player/Inventory/ItemSlotType.h"
#include "Codebase/Player/Inventory/Rarity.h"
#include "Codebase/Unit/Stat.h"
#include "Codebase/Unit/StatModifier.h"

namespace Tests {

using Codebase::Enemy::WeaponType;
using Codebase::Player::Inventory::ItemConfig;
using Codebase::Player::Inventory::ItemModel;
using Codebase::Player::Inventory::ItemSlotType;
using Codebase::Player::Inventory::Rarity;
using Codebase::Unit::ModifierSource;
using Codebase::Unit::ModifierType;
using Codebase::Unit::Stat;
using Codebase::Unit::StatModifier;
using Codebase::Unit::StatType;

// Takes the type first, while Stat's constructor takes the value first.
inline std::shared_ptr<Stat> MakeStat(StatType type, double value) {
    return std::make_shared<Stat>(value, type);
}

// The source defaults to Enemy, so a modifier meant to belong to an item must be given
// ModifierSource::Item.
inline std::shared_ptr<StatModifier> MakeModifier(std::string name, StatType stat, ModifierType kind,
                                                  float value,
                                                  ModifierSource source = ModifierSource::Enemy) {
    auto m = std::make_shared<StatModifier>();
    m->Name = std::move(name);
    m->StatType = stat;
    m->ModifierType = kind;
    m->Source = source;
    m->Value = value;
    return m;
}

// A stabbing weapon that reads the stabbing damage stats.
inline std::shared_ptr<ItemConfig> MakeWeapon(std::string key, float attackCooldown,
                                              Rarity rarity = Rarity::Common) {
    auto c = std::make_shared<ItemConfig>();
    // The key is copied here and moved from in the next line; in the other order Key would be
    // taken from a moved-from string.
    c->Key = key;
    c->Name = std::move(key);
    c->Rarity = rarity;
    c->SlotType = ItemSlotType::Weapon;
    c->DamageType = WeaponType::Stabbing;
    c->DamageStatTypeFlat = StatType::StabDamageFlat;
    c->DamageStatTypePercent = StatType::StabDamagePercent;
    c->AttackCooldown = attackCooldown;
    return c;
}

// The configuration is shared, not copied: two items made from one configuration have the same key
// and rarity, which is how tests make a duplicate.
inline std::shared_ptr<ItemModel> MakeItem(std::shared_ptr<const ItemConfig> config, int level = 1) {
    auto item = std::make_shared<ItemModel>();
    item->Config = std::move(config);
    item->Level = level;
    return item;
}

}  // namespace Tests
