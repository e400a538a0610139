/*
 * Looks up icon entries by linear search and completes authored lists. The five lookups share one
 * template and return references into the config's own vectors. Fill may append to Styles and
 * ResistStyles, so a reference taken from either before it runs can dangle afterwards.
 */
#include "Codebase/Player/IconStyleConfig.h"

#include <stdexcept>

namespace Codebase::Player {
namespace {

template <class List, class Key, class Get>
const typename List::value_type& First(const List& list, Key key, Get get, const char* what,
                                       const std::string& name) {
    for (const auto& e : list) {
        if (get(e) == key) {
            return e;
        }
    }
    // An empty list ends here too.
    throw std::logic_error(std::string("the icon styles have no ") + what + " for " + name);
}

}  // namespace

const StatIconStyle& IconStyleConfig::StyleFor(Unit::StatType type) const {
    return First(
        Styles, type, [](const StatIconStyle& s) { return s.StatType; }, "stat icon",
        Unit::StatTypeName(type));
}

const ResistEfficiencyStyle& IconStyleConfig::ResistStyleFor(Enemy::WeaponType type) const {
    return First(
        ResistStyles, type, [](const ResistEfficiencyStyle& s) { return s.WeaponType; }, "resist icons",
        Enemy::WeaponTypeName(type));
}

const WeaponTypeStyle& IconStyleConfig::WeaponTypeStyleFor(Enemy::WeaponType type) const {
    return First(
        WeaponTypeStyles, type, [](const WeaponTypeStyle& s) { return s.WeaponType; }, "weapon-type icon",
        Enemy::WeaponTypeName(type));
}

const WeaponTypeStyle& IconStyleConfig::WeaponTypeMinimizedStyleFor(Enemy::WeaponType type) const {
    return First(
        WeaponTypeMinimizedStyles, type, [](const WeaponTypeStyle& s) { return s.WeaponType; },
        "small weapon-type icon", Enemy::WeaponTypeName(type));
}

const ItemRarityStyle& IconStyleConfig::RarityStyleFor(Inventory::Rarity rarity) const {
    return First(
        ItemRarityStyles, rarity, [](const ItemRarityStyle& s) { return s.Rarity; }, "rarity background",
        Inventory::RarityName(rarity));
}

// Existing entries keep their place and content, so a second run adds nothing. The weapon-type and
// rarity lists are not filled, and their lookups still throw for a missing entry.
void IconStyleConfig::Fill() {
    for (const Unit::StatType type : Unit::StatTypeNames.Values()) {
        bool found = false;
        for (const auto& s : Styles) {
            found = found || s.StatType == type;
        }
        if (!found) {
            // The sprite name is empty, so StyleFor now returns this entry instead of throwing.
            Styles.push_back(StatIconStyle{type, {}});
        }
    }
    // Walks the numeric values from 0 to Buckshot inclusive; a weapon type numbered above Buckshot
    // would get no entry.
    for (int t = 0; t <= static_cast<int>(Enemy::WeaponType::Buckshot); ++t) {
        const auto type = static_cast<Enemy::WeaponType>(t);
        bool found = false;
        for (const auto& s : ResistStyles) {
            found = found || s.WeaponType == type;
        }
        if (!found) {
            ResistStyles.push_back(ResistEfficiencyStyle{type, {}, {}});
        }
    }
}

}  // namespace Codebase::Player
