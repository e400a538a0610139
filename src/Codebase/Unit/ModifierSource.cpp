#include "Codebase/Unit/ModifierSource.h"

#include "Codebase/Utilities/EnumNames.h"

namespace Codebase::Unit {
namespace {
constexpr Utilities::EnumNames<ModifierSource, 2> names{{"Enemy", "Item"}};
}

std::string ModifierSourceName(ModifierSource value) {
    return names.Name(value);
}

std::optional<ModifierSource> TryParseModifierSource(std::string_view name) {
    return names.Parse(name);
}

}  // namespace Codebase::Unit
