/*
 * Converts slot types to text and back through the header's single name table, so both directions
 * agree.
 */
#include "Codebase/Player/Inventory/ItemSlotType.h"

namespace Codebase::Player::Inventory {

std::string ItemSlotTypeName(ItemSlotType value) {
    return ItemSlotTypeNames.Name(value);
}

std::optional<ItemSlotType> TryParseItemSlotType(std::string_view name) {
    return ItemSlotTypeNames.Parse(name);
}

}  // namespace Codebase::Player::Inventory
