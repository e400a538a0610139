#pragma once
// The first-run hints' layout, a screen widget of the HUD.
#include "Codebase/UI/LayoutBuilder.h"

namespace Codebase::UI {

class HintsLayout {
public:
    HintsLayout() = delete;

    // A panel below the creature with the hints' lines and a button to dismiss it.
    static LayoutBuilder::TemplatePtr Panel();
};

}  // namespace Codebase::UI
