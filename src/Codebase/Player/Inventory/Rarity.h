#pragma once
// Item rarity; the number enters the damage formula and indexes the rarity colours.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Codebase/Utilities/EnumNames.h"

namespace Codebase::Player::Inventory {

enum class Rarity : std::int32_t {
    Common = 0,
    Uncommon = 1,
    Rare = 2,
    Epic = 3,
    Legendary = 4,
    Ondrel = 5,
};

// Member names in member order; the number of members comes from here.
inline constexpr auto RarityNames =
    Utilities::MakeEnumNames<Rarity>("Common", "Uncommon", "Rare", "Epic", "Legendary", "Ondrel");
inline constexpr int RarityCount = static_cast<int>(RarityNames.Count);

// The member name, e.g. "Uncommon"; a value outside the members is written as its number.
std::string RarityName(Rarity value);
// The member with exactly this name (case-sensitive), or none.
std::optional<Rarity> TryParseRarity(std::string_view name);

}  // namespace Codebase::Player::Inventory
