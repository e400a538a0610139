#include "Codebase/UI/Inventory/InventoryArranger.h"

#include "Engine/Render/Screen.h"
#include "Engine/UI/RectTransform.h"

namespace Codebase::UI::Inventory {

void InventoryArranger::Arrange() {
    const Shape shape =
        Engine::Render::Screen::width > Engine::Render::Screen::height ? Shape::Landscape : Shape::Portrait;
    // Nothing to place yet: the layout that fills the lists is still building.
    if (shape == arranged || parts.empty()) {
        return;
    }
    arranged = shape;
    const bool wide = shape == Shape::Landscape;
    if (auto* rect = GetGameObject().GetComponent<Engine::UI::RectTransform>()) {
        if (Engine::UI::Canvas* canvas = rect->GetCanvas()) {
            canvas->referenceResolution = wide ? LandscapeReference : PortraitReference;
            canvas->Refresh();
        }
    }
    for (const Part& part : parts) {
        if (auto* obj = part.object.Get()) {
            LayoutBuilder(*obj).Place(wide ? part.landscape : part.portrait);
        }
    }
    for (const Columns& c : grids) {
        if (auto* grid = c.grid.Get()) {
            grid->columns = wide ? c.landscape : c.portrait;
            grid->Layout();
        }
    }
}

}  // namespace Codebase::UI::Inventory
