/*
 * Both directions of the stat name conversion read the StatTypeNames table, so they agree.
 */
#include "Codebase/Unit/StatType.h"

namespace Codebase::Unit {

std::string StatTypeName(StatType value) {
    return StatTypeNames.Name(value);
}

std::optional<StatType> TryParseStatType(std::string_view name) {
    return StatTypeNames.Parse(name);
}

}  // namespace Codebase::Unit
