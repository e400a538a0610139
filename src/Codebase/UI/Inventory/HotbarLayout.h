#pragma once
// The hotbar's layout: the equipped items along the bottom edge of the main display.
#include <functional>

#include "Codebase/UI/LayoutBuilder.h"

namespace Codebase::UI::Inventory {

class HotbarLayout {
public:
    HotbarLayout() = delete;

    // The hotbar's slots (ItemsHotbarView) with the bag button at its right end; `bag` is called
    // by the bag button.
    static LayoutBuilder::TemplatePtr Bar(std::function<void()> bag);
};

}  // namespace Codebase::UI::Inventory
