#pragma once
// The map screen, drawn from the level's map: a dark full-screen backdrop, the title and close
// button along the top, the drawing and its key (the MapScreen fits both to the screen's shape).
// Instantiate it under a canvas of its own above the HUD.
#include "Codebase/UI/LayoutBuilder.h"
#include "Codebase/UI/LevelMap.h"

namespace Codebase::UI {

class MapLayout {
public:
    MapLayout() = delete;

    // The key's size, canvas units: below the drawing on a portrait screen, beside it on a
    // landscape one.
    static constexpr Engine::Scene::Vector2 KeySize{520.0f, 190.0f};

    static LayoutBuilder::TemplatePtr Screen(LevelMap map);
};

}  // namespace Codebase::UI
