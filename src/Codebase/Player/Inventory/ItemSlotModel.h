#pragma once
// An equipment slot. Equip and Unequip only set the item; the player model changes the stats.
// Including this header brings the whole item vocabulary: ItemModel, ItemSlotType and Rarity.
#include <memory>

#include "Codebase/Player/Inventory/ItemModel.h"
#include "Codebase/Player/Inventory/ItemSlotType.h"
#include "Codebase/Player/Inventory/Rarity.h"

namespace Codebase::Player::Inventory {

class ItemSlotModel {
public:
    ItemSlotModel() = default;
    ItemSlotModel(ItemSlotType slotType, bool isUnlocked);

    Inventory::ItemSlotType SlotType = Inventory::ItemSlotType::Weapon;
    // The equipped item, or none.
    std::shared_ptr<Inventory::ItemModel> ItemModel;
    // Only unlocked slots take items.
    bool IsUnlocked = false;

    bool IsEquipped() const { return ItemModel != nullptr; }
    void Equip(std::shared_ptr<Inventory::ItemModel> item);
    void Unequip();
};

}  // namespace Codebase::Player::Inventory
