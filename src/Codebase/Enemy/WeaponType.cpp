/*
 * Converts damage types to text and back, both ways through the one WeaponTypeNames table.
 */
#include "Codebase/Enemy/WeaponType.h"

namespace Codebase::Enemy {

std::string WeaponTypeName(WeaponType value) {
    return WeaponTypeNames.Name(value);
}

std::optional<WeaponType> TryParseWeaponType(std::string_view name) {
    return WeaponTypeNames.Parse(name);
}

}  // namespace Codebase::Enemy
