#pragma once
// The weapon reward popup's layout, a screen widget over its own canvas.
#include "Codebase/UI/LayoutBuilder.h"

namespace Codebase::UI {

class WeaponRewardLayout {
public:
    WeaponRewardLayout() = delete;

    // A 120-unit preview item card over rotating rays, the heading above it, the damage line
    // under the heading, and an OK button that closes the popup.
    static LayoutBuilder::TemplatePtr Popup();
};

}  // namespace Codebase::UI
