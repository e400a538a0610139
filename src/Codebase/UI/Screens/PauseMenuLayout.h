#pragma once
// The pause menu's layout, over the whole canvas it is instantiated under.
#include "Codebase/UI/LayoutBuilder.h"

namespace Codebase::UI::Screens {

class PauseMenuLayout {
public:
    PauseMenuLayout() = delete;

    // The screen stops pointers: a dim, the Resume / Settings / Quit panel and the settings
    // panel, hidden.
    static LayoutBuilder::TemplatePtr Screen();
};

}  // namespace Codebase::UI::Screens
