#pragma once
// The stat reward popups' layout: the stack of lines and one line of it, screen widgets.
#include "Codebase/UI/LayoutBuilder.h"

namespace Codebase::UI {

class StatRewardLayout {
public:
    StatRewardLayout() = delete;

    // One stat reward line of the popups: 28-unit bold rich text.
    static LayoutBuilder::TemplatePtr Line();
    // The stack of stat reward lines, centred below the creature.
    static LayoutBuilder::TemplatePtr Container(LayoutBuilder::TemplatePtr line);
};

}  // namespace Codebase::UI
