/*
 * Fills or empties a slot by swapping its shared item pointer, without checking IsUnlocked or the
 * item's type; callers do that first.
 */
#include "Codebase/Player/Inventory/ItemSlotModel.h"

#include <utility>

namespace Codebase::Player::Inventory {

ItemSlotModel::ItemSlotModel(Inventory::ItemSlotType slotType, bool isUnlocked)
    : SlotType(slotType), IsUnlocked(isUnlocked) {}

void ItemSlotModel::Equip(std::shared_ptr<Inventory::ItemModel> item) {
    ItemModel = std::move(item);
}

void ItemSlotModel::Unequip() {
    ItemModel.reset();
}

}  // namespace Codebase::Player::Inventory
