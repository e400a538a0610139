#pragma once
// Scrolls the inventory's item cards by whole rows when they are more than the grid's rectangle
// holds: a drag over the grid, the mouse wheel or the two arrow buttons (which the keys reach
// through the focus) move the first row shown; the cards of the rows out of view are switched
// off, so the grid lays out only what shows and nothing hidden takes a click or the focus.
// Runs after the inventory screen's late step, which may have rebuilt the cards.
#include "Codebase/UI/Inventory/InventoryView.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/GridLayout.h"
#include "Engine/UI/PointerHandlers.h"

namespace Codebase::UI::Inventory {

class ItemGridScroll : public Engine::Scene::Component,
                       public Engine::UI::IDragHandler,
                       public Engine::UI::IScrollHandler {
public:
    static constexpr bool RunsWhilePaused = true;

    Engine::Scene::Ref<InventoryView> view;
    Engine::Scene::Ref<Engine::UI::GridLayout> grid;  // on this object, laying the cards out
    int visibleRows = 2;
    // Shown while there are rows that way.
    Engine::Scene::Ref<Engine::Scene::GameObject> upButton;
    Engine::Scene::Ref<Engine::Scene::GameObject> downButton;

    void LateUpdate() override;
    void OnDrag(Engine::UI::PointerEventData& eventData) override;
    void OnScroll(float rows) override;
    // Moves the view by `rows` (positive: towards the later cards), kept within the list.
    void Scroll(int rows);
    void ScrollUp() { Scroll(-1); }
    void ScrollDown() { Scroll(1); }

    int FirstRow() const { return firstRow; }

private:
    int Rows() const;

    int firstRow = 0;
    float dragCarry = 0.0f;  // screen pixels dragged since the last whole row
};

}  // namespace Codebase::UI::Inventory
