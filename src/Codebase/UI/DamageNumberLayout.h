#pragma once
// The damage numbers' layout: world widgets, instantiated under the world overlay.
#include "Codebase/UI/LayoutBuilder.h"

namespace Codebase::UI {

class DamageNumberLayout {
public:
    DamageNumberLayout() = delete;

    // A floating number: 28-unit bold text under an alpha group.
    static LayoutBuilder::TemplatePtr Number();
    // The damage-number spawner (UnitDamageViewSystem) with its number template.
    static LayoutBuilder::TemplatePtr Numbers(LayoutBuilder::TemplatePtr number);
};

}  // namespace Codebase::UI
