#pragma once
// Lays the inventory screen out for the window's shape: the tall portrait column on a portrait
// window, and on a landscape one two columns side by side (equipped slots and preview on the
// left, items and stats on the right) on a canvas laid out for a landscape reference, so the
// screen uses the width and its texts keep their authored size. Arranged when the screen opens
// and again whenever the window turns.
#include <vector>

#include "Codebase/UI/LayoutBuilder.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/GridLayout.h"

namespace Codebase::UI::Inventory {

class InventoryArranger : public Engine::Scene::Component {
public:
    static constexpr bool RunsWhilePaused = true;

    static inline const Engine::Scene::Vector2 PortraitReference{540.0f, 960.0f};
    static inline const Engine::Scene::Vector2 LandscapeReference{960.0f, 540.0f};

    struct Part {
        Engine::Scene::Ref<Engine::Scene::GameObject> object;
        Placement portrait;
        Placement landscape;
    };
    struct Columns {
        Engine::Scene::Ref<Engine::UI::GridLayout> grid;
        int portrait = 1;
        int landscape = 1;
    };

    std::vector<Part> parts;
    std::vector<Columns> grids;

    void OnEnable() override { Arrange(); }
    void LateUpdate() override { Arrange(); }
    // Places every part for the window's present shape; nothing changes while the shape stays.
    void Arrange();
    bool Landscape() const { return arranged == Shape::Landscape; }

private:
    enum class Shape { None, Portrait, Landscape };
    Shape arranged = Shape::None;
};

}  // namespace Codebase::UI::Inventory
