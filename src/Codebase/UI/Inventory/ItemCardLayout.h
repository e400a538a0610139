#pragma once
// The layouts of an item card and an equipment slot, which show an item the same way; the
// inventory, the hotbar and the weapon popup instantiate them.
#include "Codebase/UI/LayoutBuilder.h"

namespace Codebase::UI::Inventory {

class ItemCardLayout {
public:
    ItemCardLayout() = delete;

    // An item card (InventoryItemView) of `size` units square: rarity background, icon, the
    // level at the top left, the weapon-type badge at the top right, the rarity name along the
    // bottom, and the highlight frame behind it all.
    static LayoutBuilder::TemplatePtr Card(float size, bool isPreview);
    // An equipment slot view (ItemSlotView): the card's content over an empty-slot background,
    // with the lock over it.
    static LayoutBuilder::TemplatePtr Slot(float size);
};

}  // namespace Codebase::UI::Inventory
