/*
 * Places the active children that have a RectTransform in rows from the top-left corner, in child
 * order, giving each the same cell size. Hidden children leave no gap.
 */
#include "Engine/UI/GridLayout.h"

#include <algorithm>

#include "Engine/Scene/GameObject.h"
#include "Engine/UI/RectTransform.h"

namespace Engine::UI {

void GridLayout::Layout() {
    // Keeps the divisions below valid when columns is zero or negative.
    const int perRow = std::max(columns, 1);
    const auto* own = GetGameObject().GetComponent<RectTransform>();
    const float width = own != nullptr ? own->GetRect().width : 0.0f;
    cells.clear();
    for (Scene::Transform* child : GetTransform().Children()) {
        Scene::GameObject& g = child->GetGameObject();
        if (!g.ActiveSelf() || g.IsDestroyed()) {
            continue;
        }
        if (auto* rect = g.GetComponent<RectTransform>()) {
            cells.push_back(rect);
        }
    }
    const int count = static_cast<int>(cells.size());
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        const int col = i % perRow;
        // The last row may be short: 7 cells at 3 per row leave min(3, 7 - 6) = 1.
        const int inRow = std::min(perRow, count - row * perRow);
        float left = 0.0f;
        if (centreRows) {
            const float used =
                static_cast<float>(inRow) * cellSize.x + static_cast<float>(inRow - 1) * spacing.x;
            // Two cells of 100 with spacing 20 use 220, so a width of 340 gives a left margin of
            // 60.
            left = 0.5f * (width - used);
        }
        RectTransform& r = *cells[static_cast<std::size_t>(i)];
        r.SetAnchors(Scene::Vector2(0.0f, 1.0f), Scene::Vector2(0.0f, 1.0f));
        r.SetPivot(Scene::Vector2(0.0f, 1.0f));
        r.SetSizeDelta(cellSize);
        // Offsets run from the parent's top-left corner, so y is negated to go down.
        r.SetAnchoredPosition(Scene::Vector2(left + static_cast<float>(col) * (cellSize.x + spacing.x),
                                             -static_cast<float>(row) * (cellSize.y + spacing.y)));
    }
}

}  // namespace Engine::UI
