#include "Codebase/Player/Inventory/ItemSlotType.h"

#include "Codebase/Utilities/EnumNames.h"

namespace Codebase::Player::Inventory {
namespace {
constexpr Utilities::EnumNames<ItemSlotType, 2> names{{"Weapon", "Armor"}};
}

std::string ItemSlotTypeName(ItemSlotType value) {
    return names.Name(value);
}

std::optional<ItemSlotType> TryParseItemSlotType(std::string_view name) {
    return names.Parse(name);
}

}  // namespace Codebase::Player::Inventory
