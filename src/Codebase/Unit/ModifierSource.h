#pragma once
// Where a stat modifier came from: kill and ad rewards (kept in the save) or an equipped item (left out).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Codebase/Utilities/EnumNames.h"

namespace Codebase::Unit {

enum class ModifierSource : std::int32_t {
    Enemy = 0,
    Item = 1,
};

// Member names in member order; the number of members comes from here.
inline constexpr auto ModifierSourceNames = Utilities::MakeEnumNames<ModifierSource>("Enemy", "Item");
inline constexpr int ModifierSourceCount = static_cast<int>(ModifierSourceNames.Count);

// The member name, e.g. "Item"; a value outside the members is written as its number.
std::string ModifierSourceName(ModifierSource value);
// The member with exactly this name (case-sensitive), or none.
std::optional<ModifierSource> TryParseModifierSource(std::string_view name);

}  // namespace Codebase::Unit
