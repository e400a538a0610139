#pragma once
// The damage type of a hit, carried by items, hits, enemies, armour entries and icon styles.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Codebase::Enemy {

enum class WeaponType : std::int32_t {
    Stabbing = 0,
    Cutting = 1,
    Magic = 2,
    Buckshot = 3,
};

// The member name, e.g. "Cutting"; a value outside the members is written as its number.
std::string WeaponTypeName(WeaponType value);
// The member with exactly this name (case-sensitive), or none.
std::optional<WeaponType> TryParseWeaponType(std::string_view name);

}  // namespace Codebase::Enemy
