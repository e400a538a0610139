#pragma once
// The inventory screen's layout, over the whole canvas it is instantiated under.
#include <functional>

#include "Codebase/UI/LayoutBuilder.h"

namespace Codebase::UI::Inventory {

class InventoryLayout {
public:
    InventoryLayout() = delete;

    // The screen stops pointers: a 520x940 panel with the title and close button, the equipped
    // row, the preview panel with its equip button, the item list, the summary values and the
    // stats grid. `close` is called by the close button.
    static LayoutBuilder::TemplatePtr Screen(std::function<void()> close);
};

}  // namespace Codebase::UI::Inventory
