#pragma once
// Lays the active children of its object out in rows from the top-left corner of its rectangle,
// in sibling order: `columns` cells of `cellSize` per row, `spacing` apart. Each child's anchors
// and pivot are set to the top-left. Inactive children take no cell. Runs in the late step, also
// while the world is paused (it serves screens).
#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Math.h"

namespace Engine::UI {

class RectTransform;

class GridLayout : public Scene::Component {
public:
    static constexpr bool RunsWhilePaused = true;

    Scene::Vector2 cellSize{96.0f, 96.0f};
    Scene::Vector2 spacing{8.0f, 8.0f};
    int columns = 1;
    // Centre every row's cells across the rectangle's width instead of starting at the left.
    bool centreRows = false;

    void LateUpdate() override { Layout(); }
    // Places the children now.
    void Layout();

private:
    std::vector<RectTransform*> cells;  // kept between frames, so a layout allocates nothing
};

}  // namespace Engine::UI
