/*
 * Converts modifier kinds to text and back through the one ModifierTypeNames table, keeping both
 * directions consistent.
 */
#include "Codebase/Unit/ModifierType.h"

namespace Codebase::Unit {

std::string ModifierTypeName(ModifierType value) {
    return ModifierTypeNames.Name(value);
}

std::optional<ModifierType> TryParseModifierType(std::string_view name) {
    return ModifierTypeNames.Parse(name);
}

}  // namespace Codebase::Unit
