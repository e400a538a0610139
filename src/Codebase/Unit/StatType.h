#pragma once
// The stats a unit can carry; the numbers are part of the saved game.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Codebase/Utilities/EnumNames.h"

namespace Codebase::Unit {

enum class StatType : std::int32_t {
    MovementSpeed = 0,
    Health = 1,
    HealthRegen = 2,
    Damage = 3,
    AttackRange = 4,
    AttackCooldown = 5,
    StabDamageFlat = 6,
    StabDamagePercent = 7,
    CutDamageFlat = 8,
    CutDamagePercent = 9,
    MagicDamageFlat = 10,
    MagicDamagePercent = 11,
    BuckshotDamageFlat = 12,
    BuckshotDamagePercent = 13,
    StabDefenceFlat = 14,
    StabDefencePercent = 15,
    CutDefenceFlat = 16,
    CutDefencePercent = 17,
    MagicDefenceFlat = 18,
    MagicDefencePercent = 19,
    BuckshotDefenceFlat = 20,
    BuckshotDefencePercent = 21,
};

// Member names in member order; the number of members comes from here.
inline constexpr auto StatTypeNames = Utilities::MakeEnumNames<StatType>(
    "MovementSpeed", "Health", "HealthRegen", "Damage", "AttackRange", "AttackCooldown", "StabDamageFlat",
    "StabDamagePercent", "CutDamageFlat", "CutDamagePercent", "MagicDamageFlat", "MagicDamagePercent",
    "BuckshotDamageFlat", "BuckshotDamagePercent", "StabDefenceFlat", "StabDefencePercent", "CutDefenceFlat",
    "CutDefencePercent", "MagicDefenceFlat", "MagicDefencePercent", "BuckshotDefenceFlat",
    "BuckshotDefencePercent");
inline constexpr int StatTypeCount = static_cast<int>(StatTypeNames.Count);

// The member name, e.g. "Health"; a value outside the members is written as its number.
std::string StatTypeName(StatType value);
// The member with exactly this name (case-sensitive), or none.
std::optional<StatType> TryParseStatType(std::string_view name);

}  // namespace Codebase::Unit
