#pragma once
// Keeps the world overlay readable; it runs after the overlay has placed its widgets (it sits
// on the overlay's object, added after the DynamicWorldCanvas). Only the enemy nearest the player
// within ShowIconsDistance shows its drops and resists rows, so the rows of a crowd never stack
// into a strip; the player's bar is drawn over the enemies' bars; a widget whose point is off the
// screen is hidden; an enemy's widget over the creature's body rises above it, and a damage
// number over the creature's own bar above the bar; and every widget
// is moved back inside the screen by the least distance, with its icon rows counted in.
#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Rect.h"

namespace Engine::Scene {
class GameObject;
}
namespace Engine::UI {
class RectTransform;
}
namespace Engine::Render {
class Camera;
}

namespace Codebase::UI {

class HealthBar;

class OverlayArranger : public Engine::Scene::Component {
public:
    static constexpr float ShowIconsDistance = 25.0f;  // world units from the player
    static constexpr float Margin = 4.0f;              // canvas units kept free at the screen's edges
    static constexpr float HudTopBand = 92.0f;         // canvas units at the top kept for the HUD
    // World units around the player's position kept clear of enemy widgets: a little more than
    // the creature's body.
    static constexpr float CreatureHalfWidth = 0.55f;
    static constexpr float CreatureHeight = 1.6f;

    void LateUpdate() override;

    // How far a widget spanning `bounds` must move to lie inside `screen` less the margin (both
    // in the same units); a widget larger than the screen is aligned to its top-left corner.
    static Engine::Scene::Vector2 InsideShift(const Engine::UI::Rect& bounds, const Engine::UI::Rect& screen);

    // How far up a widget spanning `widget` must move to clear `creature` (0 when apart).
    static float LiftClear(const Engine::UI::Rect& widget, const Engine::UI::Rect& creature);

    const HealthBar* Focused() const { return focused; }

private:
    // The creature's body standing at `at`, projected into the overlay's space.
    Engine::UI::Rect CreatureOnCanvas(const Engine::Render::Camera& camera, Engine::Scene::Vector3 at) const;

    HealthBar* focused = nullptr;             // the bar showing its icon rows; read in this frame only
    Engine::Scene::Ref<HealthBar> rowsShown;  // the same bar, kept for the next frame
    // A child the overlay shows this frame, and its place among the entering ones (-1: shown already).
    struct Shown {
        Engine::Scene::GameObject* widget;
        int entering;
    };
    // This frame's shown enemy bars and shown children; kept so a frame allocates nothing.
    std::vector<HealthBar*> bars;
    std::vector<Shown> shown;
};

}  // namespace Codebase::UI
