#include "Codebase/Unit/ModifierType.h"

#include "Codebase/Utilities/EnumNames.h"

namespace Codebase::Unit {
namespace {
constexpr Utilities::EnumNames<ModifierType, 3> names{{"Flat", "PercentAdditive", "PercentMultiplicative"}};
}

std::string ModifierTypeName(ModifierType value) {
    return names.Name(value);
}

std::optional<ModifierType> TryParseModifierType(std::string_view name) {
    return names.Parse(name);
}

}  // namespace Codebase::Unit
