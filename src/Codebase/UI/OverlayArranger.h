#pragma once
// Keeps the world overlay readable; it runs after the overlay has placed its widgets (it sits
// on the overlay's object, added after the DynamicWorldCanvas). Only the enemy nearest the player
// within ShowIconsDistance shows its drops and resists rows, so the rows of a crowd never stack
// into a strip; the player's bar is drawn over the enemies' bars; a widget whose point is off the
// screen is hidden, and every other one is moved back inside the screen by the least distance,
// with its icon rows counted in.
#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/UI/Rect.h"

namespace Engine::UI {
class RectTransform;
}

namespace Codebase::UI {

class HealthBar;

class OverlayArranger : public Engine::Scene::Component {
public:
    static constexpr float ShowIconsDistance = 25.0f;  // world units from the player
    static constexpr float Margin = 4.0f;              // canvas units kept free at the screen's edges

    void LateUpdate() override;

    // How far a widget spanning `bounds` must move to lie inside `screen` less the margin (both
    // in the same units); a widget larger than the screen is aligned to its top-left corner.
    static Engine::Scene::Vector2 InsideShift(const Engine::UI::Rect& bounds, const Engine::UI::Rect& screen);

    const HealthBar* Focused() const { return focused; }

private:
    const HealthBar* focused = nullptr;  // the bar showing its icon rows; read in this frame only
    std::vector<HealthBar*> bars;        // this frame's bars; kept so a frame allocates nothing
};

}  // namespace Codebase::UI
