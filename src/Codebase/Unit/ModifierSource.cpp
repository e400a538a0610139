/*
 * Forwards both conversions to the ModifierSourceNames table, so writing and parsing share one
 * list of names.
 */
#include "Codebase/Unit/ModifierSource.h"

namespace Codebase::Unit {

std::string ModifierSourceName(ModifierSource value) {
    return ModifierSourceNames.Name(value);
}

std::optional<ModifierSource> TryParseModifierSource(std::string_view name) {
    return ModifierSourceNames.Parse(name);
}

}  // namespace Codebase::Unit
