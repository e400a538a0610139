#pragma once
// The damage type of a hit, carried by items, hits, enemies, armour entries and icon styles.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Codebase/Utilities/EnumNames.h"

namespace Codebase::Enemy {

enum class WeaponType : std::int32_t {
    Stabbing = 0,
    Cutting = 1,
    Magic = 2,
    Buckshot = 3,
};

// Member names in member order; the number of members comes from here.
inline constexpr auto WeaponTypeNames =
    Utilities::MakeEnumNames<WeaponType>("Stabbing", "Cutting", "Magic", "Buckshot");
inline constexpr int WeaponTypeCount = static_cast<int>(WeaponTypeNames.Count);

// The member name, e.g. "Cutting"; a value outside the members is written as its number.
std::string WeaponTypeName(WeaponType value);
// The member with exactly this name (case-sensitive), or none.
std::optional<WeaponType> TryParseWeaponType(std::string_view name);

}  // namespace Codebase::Enemy
