/*
 * Reads five tables that map a stat, damage type or rarity to sprite names. Each table becomes its
 * own optional list, so one unreadable table leaves the others usable. The result is returned and
 * also copied into the shared checks, where LevelChecks::IconsPresent later compares it with the
 * icons that other readers asked for. That comparison treats an absent list and an empty one
 * differently, and the code here keeps them apart.
 */
#include "Level/Reading/IconStylesReader.h"

#include "Level/Reading/ValueReader.h"

namespace Level::Reading {
namespace {

using Codebase::Player::ResistEfficiencyStyle;
using Codebase::Player::WeaponTypeStyle;

// A table keyed by damage type whose values are sprite names.
std::optional<std::vector<WeaponTypeStyle>> WeaponStyles(const JsonCursor& c) {
    // No value here means the table could not be read, and the icon check then skips it. An empty
    // table gives an empty vector instead, against which each needed icon is reported.
    const auto members = c.Members();
    if (!members) {
        return std::nullopt;
    }
    std::vector<WeaponTypeStyle> out;
    for (const auto& [name, sprite] : *members) {
        // Key and sprite are both read before either is tested, so a bad key does not keep the
        // sprite from being looked at.
        const auto type = ValueReader::WeaponTypeKey(name, sprite);
        const auto text = ValueReader::Name(sprite);
        if (type && text) {
            out.push_back(WeaponTypeStyle{*type, *text});
        }
    }
    return out;
}

// Returns a group in any case: a value that is not an object leaves it as constructed, and an
// unreadable sprite name becomes an empty string.
ResistEfficiencyStyle::EfficiencyGroup Group(const JsonCursor& g) {
    ResistEfficiencyStyle::EfficiencyGroup out;
    if (g.Object({"low", "medium", "high"})) {
        out.Low = ValueReader::Name(g["low"]).value_or("");
        out.Medium = ValueReader::Name(g["medium"]).value_or("");
        out.High = ValueReader::Name(g["high"]).value_or("");
    }
    return out;
}

}  // namespace

std::optional<IconLists> IconStylesReader::Read(const JsonCursor& c, LevelChecks& checks) {
    if (!c.Object({"stats", "resists", "weaponTypes", "weaponTypesSmall", "rarities"})) {
        return std::nullopt;
    }
    IconLists icons;
    if (const auto stats = c["stats"].Members()) {
        // The list is created before the loop, so a table with no usable entry counts as present
        // and empty.
        auto& list = icons.Stats.emplace();
        for (const auto& [name, sprite] : *stats) {
            const auto type = ValueReader::StatTypeKey(name, sprite);
            const auto text = ValueReader::Name(sprite);
            if (type && text) {
                list.push_back(Codebase::Player::StatIconStyle{*type, *text});
            }
        }
    }
    icons.WeaponTypes = WeaponStyles(c["weaponTypes"]);
    icons.WeaponTypesSmall = WeaponStyles(c["weaponTypesSmall"]);
    if (const auto resists = c["resists"].Members()) {
        auto& list = icons.Resists.emplace();
        for (const auto& [name, style] : *resists) {
            const auto type = ValueReader::WeaponTypeKey(name, style);
            if (!style.Object({"effective", "ineffective"})) {
                continue;
            }
            ResistEfficiencyStyle entry;
            entry.Effective = Group(style["effective"]);
            entry.Ineffective = Group(style["ineffective"]);
            // The key is tested only after both groups have been read, so problems inside an entry
            // with an unknown damage type are found too. Such an entry is left out of the list.
            if (type) {
                entry.WeaponType = *type;
                list.push_back(entry);
            }
        }
    }
    if (const auto rarities = c["rarities"].Members()) {
        auto& list = icons.Rarities.emplace();
        for (const auto& [name, sprite] : *rarities) {
            const auto rarity = ValueReader::RarityKey(name, sprite);
            const auto text = ValueReader::Name(sprite);
            if (rarity && text) {
                list.push_back(Codebase::Player::ItemRarityStyle{*rarity, *text});
            }
        }
    }
    // Stored even when some lists are absent, since the icon check looks at each list separately.
    checks.Icons = icons;
    return icons;
}

}  // namespace Level::Reading
