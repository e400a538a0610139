/*
 * Switches a canvas and its listed widgets and grids between two authored layouts. Add fills the
 * list while the layout is built, Start arranges for the first time, and LateUpdate then calls
 * Arrange each time it runs, which returns early until the shape differs from `arranged`.
 */
#include "Codebase/UI/ShapeArranger.h"

#include <utility>

#include "Engine/Render/Screen.h"
#include "Engine/UI/RectTransform.h"

namespace Codebase::UI {

// A square window counts as portrait, since the width must be strictly greater.
bool ShapeArranger::LandscapeScreen() {
    return Engine::Render::Screen::width > Engine::Render::Screen::height;
}

void ShapeArranger::Start() {
    // Not before: the layout that fills the lists builds after this is added.
    started = true;
    Arrange();
}

void ShapeArranger::OnEnable() {
    if (started) {
        Arrange();
    }
}

void ShapeArranger::Arrange() {
    const Shape shape = LandscapeScreen() ? Shape::Landscape : Shape::Portrait;
    // `arranged` starts as None, which equals neither shape, so the first call does the whole
    // work.
    if (shape == arranged) {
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
            if (part.placed) {
                part.placed(wide);
            }
        }
    }
    for (const Columns& c : grids) {
        if (auto* grid = c.grid.Get()) {
            grid->columns = wide ? c.landscape : c.portrait;
            grid->Layout();
        }
    }
}

Engine::Scene::GameObject& ShapeArranger::Add(Engine::Scene::GameObject& widget, const Placement& portrait,
                                              const Placement& landscape,
                                              std::function<void(bool landscape)> placed) {
    LayoutBuilder(widget).Place(portrait);
    // The walk starts at the widget itself and ends at the nearest canvas, whether or not that has
    // an arranger, so a widget under a nested canvas is not listed on an outer one.
    for (Engine::Scene::Transform* t = &widget.GetTransform(); t != nullptr; t = t->Parent()) {
        Engine::Scene::GameObject& up = t->GetGameObject();
        if (up.GetComponent<Engine::UI::Canvas>() == nullptr) {
            continue;
        }
        if (auto* arranger = up.GetComponent<ShapeArranger>()) {
            // Listing places nothing by itself: a part added after Arrange has run keeps its
            // portrait place until the shape next changes.
            arranger->parts.push_back({widget, portrait, landscape, std::move(placed)});
        }
        break;
    }
    return widget;
}

}  // namespace Codebase::UI
