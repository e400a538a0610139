#pragma once
// The spawner view's layout: a world widget, instantiated under the world overlay, which places it.
#include "Codebase/UI/LayoutBuilder.h"

namespace Codebase::UI {

class SpawnerViewLayout {
public:
    SpawnerViewLayout() = delete;

    // The spawner's small status panel: its name, the seconds left and a countdown fill.
    static LayoutBuilder::TemplatePtr Panel();
};

}  // namespace Codebase::UI
