#include "Codebase/UI/Inventory/ItemGridScroll.h"

#include <algorithm>
#include <cmath>

#include "Engine/UI/RectTransform.h"

namespace Codebase::UI::Inventory {

int ItemGridScroll::Rows() const {
    const InventoryView* v = view.Get();
    const Engine::UI::GridLayout* g = grid.Get();
    if (v == nullptr || g == nullptr) {
        return 0;
    }
    const int columns = std::max(g->columns, 1);
    return (static_cast<int>(v->SlotViews().size()) + columns - 1) / columns;
}

void ItemGridScroll::Scroll(int rows) {
    firstRow = std::clamp(firstRow + rows, 0, std::max(Rows() - visibleRows, 0));
}

void ItemGridScroll::OnScroll(float rows) {
    // A notch away from the user shows the earlier rows, as in any list.
    Scroll(-static_cast<int>(std::lround(rows)));
}

void ItemGridScroll::OnDrag(Engine::UI::PointerEventData& eventData) {
    const Engine::UI::GridLayout* g = grid.Get();
    auto* rect = GetGameObject().GetComponent<Engine::UI::RectTransform>();
    if (g == nullptr || rect == nullptr || rect->GetRect().height <= 0.0f) {
        return;
    }
    Engine::Scene::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // A row's height in screen pixels, whatever the canvas's scale.
    const float pixelsPerUnit = (corners[1].y - corners[0].y) / rect->GetRect().height;
    const float pitch = (g->cellSize.y + g->spacing.y) * pixelsPerUnit;
    if (pitch <= 0.0f) {
        return;
    }
    // Dragging up pulls the later rows into view.
    dragCarry += eventData.delta.y;
    while (std::abs(dragCarry) >= pitch) {
        const int step = dragCarry > 0.0f ? 1 : -1;
        Scroll(step);
        dragCarry -= static_cast<float>(step) * pitch;
    }
}

void ItemGridScroll::LateUpdate() {
    InventoryView* v = view.Get();
    Engine::UI::GridLayout* g = grid.Get();
    if (v == nullptr || g == nullptr) {
        return;
    }
    // The list may have shrunk since the last scroll.
    Scroll(0);
    const int columns = std::max(g->columns, 1);
    const auto& cards = v->SlotViews();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (InventoryItemView* card = cards[i].Get()) {
            const int row = static_cast<int>(i) / columns;
            card->GetGameObject().SetActive(row >= firstRow && row < firstRow + visibleRows);
        }
    }
    // The grid laid the cards out earlier this frame; again, now that only the shown ones count.
    g->Layout();
    if (auto* up = upButton.Get()) {
        up->SetActive(firstRow > 0);
    }
    if (auto* down = downButton.Get()) {
        down->SetActive(firstRow + visibleRows < Rows());
    }
}

}  // namespace Codebase::UI::Inventory
