#include "Codebase/Enemy/WeaponType.h"

#include "Codebase/Utilities/EnumNames.h"

namespace Codebase::Enemy {
namespace {
constexpr Utilities::EnumNames<WeaponType, 4> names{{"Stabbing", "Cutting", "Magic", "Buckshot"}};
}

std::string WeaponTypeName(WeaponType value) {
    return names.Name(value);
}

std::optional<WeaponType> TryParseWeaponType(std::string_view name) {
    return names.Parse(name);
}

}  // namespace Codebase::Enemy
