#pragma once
// The kind of slot an item fits; only weapons attack.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Codebase/Utilities/EnumNames.h"

namespace Codebase::Player::Inventory {

enum class ItemSlotType : std::int32_t {
    Weapon = 0,
    Armor = 1,
};

// Member names in member order; the number of members comes from here.
inline constexpr auto ItemSlotTypeNames = Utilities::MakeEnumNames<ItemSlotType>("Weapon", "Armor");
inline constexpr int ItemSlotTypeCount = static_cast<int>(ItemSlotTypeNames.Count);

// The member name, e.g. "Armor"; a value outside the members is written as its number.
std::string ItemSlotTypeName(ItemSlotType value);
// The member with exactly this name (case-sensitive), or none.
std::optional<ItemSlotType> TryParseItemSlotType(std::string_view name);

}  // namespace Codebase::Player::Inventory
