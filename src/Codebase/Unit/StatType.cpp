#include "Codebase/Unit/StatType.h"

#include "Codebase/Utilities/EnumNames.h"

namespace Codebase::Unit {
namespace {
constexpr Utilities::EnumNames<StatType, 22> names{{"MovementSpeed",       "Health",
                                                    "HealthRegen",         "Damage",
                                                    "AttackRange",         "AttackCooldown",
                                                    "StabDamageFlat",      "StabDamagePercent",
                                                    "CutDamageFlat",       "CutDamagePercent",
                                                    "MagicDamageFlat",     "MagicDamagePercent",
                                                    "BuckshotDamageFlat",  "BuckshotDamagePercent",
                                                    "StabDefenceFlat",     "StabDefencePercent",
                                                    "CutDefenceFlat",      "CutDefencePercent",
                                                    "MagicDefenceFlat",    "MagicDefencePercent",
                                                    "BuckshotDefenceFlat", "BuckshotDefencePercent"}};
}

std::string StatTypeName(StatType value) {
    return names.Name(value);
}

std::optional<StatType> TryParseStatType(std::string_view name) {
    return names.Parse(name);
}

}  // namespace Codebase::Unit
