#pragma once
// The health bar's layout: a world widget, instantiated under the world overlay, which places it.
#include "Codebase/UI/LayoutBuilder.h"

namespace Codebase::UI {

class HealthBarLayout {
public:
    HealthBarLayout() = delete;

    // A 120x16 bar with the health number on it, the resists line just above and the drops line
    // above that. The player's fill is green, an enemy's red.
    static LayoutBuilder::TemplatePtr Bar(bool forPlayer);
};

}  // namespace Codebase::UI
