/*
 * Builds the item catalogue from a list of objects, giving each weapon, and each other item with a
 * look, a template made by the caller's view builder. Fields that cannot be read get defaults, so
 * an item is dropped only when it is not an object, has no readable key or repeats a key. Along
 * the way it tells the shared checks which icons and names the items use. The finished key index
 * is handed over at the end, and from then on LevelChecks::Item can resolve references, so
 * sections that name items must be read later.
 */
#include "Level/Reading/ItemsReader.h"

#include "Codebase/Unit/WeaponStat.h"
#include "Level/Reading/ValueReader.h"

namespace Level::Reading {
namespace {

using Codebase::Enemy::WeaponType;
using Codebase::Player::Inventory::ItemConfig;
using Codebase::Player::Inventory::ItemSlotType;
using Codebase::Player::Inventory::Rarity;
using Codebase::Unit::ModifierType;
using Codebase::Unit::StatType;

// The damage stats a weapon of this type reads when the file names none.
StatType FlatDamageStat(WeaponType t) {
    // The two flags differ between this lookup and the percent one only in the last, which selects
    // the percent stat. A type without an entry falls back to the stabbing stat.
    return Codebase::Unit::WeaponStat::Find(t, false, false).value_or(StatType::StabDamageFlat);
}
StatType PercentDamageStat(WeaponType t) {
    return Codebase::Unit::WeaponStat::Find(t, false, true).value_or(StatType::StabDamagePercent);
}

// An absent field quietly takes the fallback; a present one is parsed first and takes it only if
// that fails.
StatType DamageStat(const JsonCursor& c, StatType fallback) {
    return c.Present() ? ValueReader::StatType(c).value_or(fallback) : fallback;
}

// One item; null when it is not an object. Its key is empty when unreadable.
// Parts tinted by rarity take that rarity's colour (grey when the file gives none for it).
void TintByRarity(LookDef& look, Rarity rarity, const std::vector<Vector4>& rarityColors) {
    const auto index = Codebase::Player::Inventory::RarityNames.Index(rarity);
    // The colours are indexed by the rarity's position in RarityNames, so the vector must follow
    // that order. With three colours, positions 0 to 2 find one and position 3 gets grey.
    const Vector4 color = index < rarityColors.size() ? rarityColors[index] : Vector4(0.5f, 0.5f, 0.5f, 1.0f);
    if (look.RarityTint) {
        look.Color = color;
    }
    // Goes one level deep: the look itself and its direct parts are tinted, each by its own flag.
    for (LookDef& part : look.Parts) {
        if (part.RarityTint) {
            part.Color = color;
        }
    }
}

// Fills an item field by field and hands the key back separately, because item->Key is an empty
// string for an unreadable key and the caller needs to tell that case apart.
std::shared_ptr<ItemConfig> ReadItem(const JsonCursor& c, std::optional<std::string>& key,
                                     const ItemsReader::ViewBuilder& view,
                                     const std::vector<Vector4>& rarityColors,
                                     std::map<std::string, LookDef>& looks) {
    if (!c.Object({"key", "name", "rarity", "slotType", "damageType", "damageStatFlat", "damageStatPercent",
                   "attackCooldown", "icon", "modifiers", "look"})) {
        return nullptr;
    }
    auto item = std::make_shared<ItemConfig>();
    key = ValueReader::Name(c["key"]);
    item->Key = key.value_or("");
    item->Name = ValueReader::Name(c["name"]).value_or("");
    item->Rarity = ValueReader::Rarity(c["rarity"]).value_or(Rarity::Common);
    item->SlotType = ValueReader::SlotType(c["slotType"]).value_or(ItemSlotType::Weapon);
    item->DamageType = ValueReader::WeaponType(c["damageType"]).value_or(WeaponType::Stabbing);
    // DamageType must be set before these two lines, as it picks the fallback stats.
    item->DamageStatTypeFlat = DamageStat(c["damageStatFlat"], FlatDamageStat(item->DamageType));
    item->DamageStatTypePercent = DamageStat(c["damageStatPercent"], PercentDamageStat(item->DamageType));
    // Damage and damage per second are taken over the cooldown, so it must be positive.
    item->AttackCooldown = ValueReader::Positive(c["attackCooldown"]).value_or(1.0f);
    item->Icon = ValueReader::Name(c["icon"]).value_or("");
    for (const auto& m : c["modifiers"].ArrayOrEmpty()) {
        if (!m.Object({"stat", "type", "value"})) {
            continue;
        }
        auto modifier = std::make_shared<Codebase::Unit::StatModifier>();
        modifier->StatType = ValueReader::StatType(m["stat"]).value_or(StatType::MovementSpeed);
        modifier->ModifierType = ValueReader::ModifierType(m["type"]).value_or(ModifierType::Flat);
        modifier->Value = m["value"].Float().value_or(0.0f);
        modifier->Source = Codebase::Unit::ModifierSource::Item;
        item->StatModifiers.push_back(modifier);
    }
    // Runs after the fields and modifiers above are filled in, so it works on the complete item.
    item->ApplyEditorValidation();
    // Every weapon is carried on a tentacle, so one without a look of its own gets a plain rod in
    // its rarity's colour; armour is worn, not carried.
    if (c["look"].Present() || item->SlotType == ItemSlotType::Weapon) {
        // The offset of 0.4 is half the rod's height of 0.8, which raises it by half its length.
        LookDef rod;
        rod.Shape = LookShape::Cylinder;
        rod.Size = Vector3(0.08f, 0.8f, 0.08f);
        rod.Offset = Vector3(0.0f, 0.4f, 0.0f);
        rod.RarityTint = true;
        // A look given in the file starts from a blank LookDef, not from the rod, so it inherits
        // neither the rod's shape nor its tint.
        LookDef look = c["look"].Present() ? ValueReader::Look(c["look"], LookDef{}, false) : rod;
        // Tinting has to come before the next two lines, so that the template and the stored look
        // carry the same colours.
        TintByRarity(look, item->Rarity, rarityColors);
        item->Template = view(item->Key, look);
        looks[item->Key] = look;
    }
    return item;
}

}  // namespace

std::optional<std::vector<std::shared_ptr<const ItemConfig>>> ItemsReader::Read(
    const JsonCursor& c, LevelChecks& checks, const ViewBuilder& view,
    const std::vector<Vector4>& rarityColors, std::map<std::string, LookDef>& looks) {
    const auto list = c.Array();
    if (!list) {
        return std::nullopt;
    }
    std::vector<std::shared_ptr<const ItemConfig>> items;
    std::map<std::string, LevelChecks::ItemEntry> byKey;
    for (const auto& e : *list) {
        // Declared inside the loop so that a key from the previous item cannot carry over.
        std::optional<std::string> key;
        const auto item = ReadItem(e, key, view, rarityColors, looks);
        if (!item) {
            continue;
        }
        // Noted before the key is tested, so items dropped below for a missing or repeated key
        // still count here.
        checks.NeedRarityIcon(item->Rarity, "the rarity of the item '" + item->Key + "'");
        checks.NeedWeaponIcon(item->DamageType, "the damage type of the item '" + item->Key + "'");
        checks.ItemNames.insert(item->Name);
        if (!key) {
            continue;
        }
        // The first item with a key wins; later ones are reported with the first one's path and
        // left out of both the index and the catalogue.
        if (const auto it = byKey.find(*key); it != byKey.end()) {
            e["key"].Fail("a second item with the key '" + *key + "' (the first is at " + it->second.Path +
                          "); item keys must be unique");
            continue;
        }
        byKey.emplace(*key, LevelChecks::ItemEntry{item, e.Path()});
        items.push_back(item);
    }
    // Tests the list as written, so a list whose entries were all rejected is not also called
    // empty.
    c.Check(!list->empty(), "the catalogue needs at least one item (the starting weapon)");
    // Set only once the list has been read; an unreadable list returns earlier and leaves Items
    // absent, which silences reference checks.
    checks.Items = std::move(byKey);
    return items;
}

}  // namespace Level::Reading
