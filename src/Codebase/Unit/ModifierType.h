#pragma once
// How a stat modifier combines with the base value; the numbers are part of the saved game.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Codebase/Utilities/EnumNames.h"

namespace Codebase::Unit {

enum class ModifierType : std::int32_t {
    Flat = 0,
    PercentAdditive = 1,
    PercentMultiplicative = 2,
};

// Member names in member order; the number of members comes from here.
inline constexpr auto ModifierTypeNames =
    Utilities::MakeEnumNames<ModifierType>("Flat", "PercentAdditive", "PercentMultiplicative");
inline constexpr int ModifierTypeCount = static_cast<int>(ModifierTypeNames.Count);

// The member name, e.g. "PercentAdditive"; a value outside the members is written as its number.
std::string ModifierTypeName(ModifierType value);
// The member with exactly this name (case-sensitive), or none.
std::optional<ModifierType> TryParseModifierType(std::string_view name);

}  // namespace Codebase::Unit
