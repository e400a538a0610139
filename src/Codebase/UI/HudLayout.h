#pragma once
// The HUD screen's own widgets, laid out for the portrait 540x960 reference canvas and, where they
// move, for the landscape 960x540 one: its canvases,
// the joystick, the player's health, the objective and the arrow to its goal, the pause and map
// buttons, the defeat notice and the gate label. Instantiate each under the canvas it belongs to
// (Instantiate(template, parent)): the widgets anchor themselves to their parent's rectangle while they are
// built.
#include <functional>

#include "Codebase/UI/LayoutBuilder.h"

namespace Codebase::UI {

class HudLayout {
public:
    HudLayout() = delete;

    using TemplatePtr = LayoutBuilder::TemplatePtr;

    // A screen-space canvas of the given sorting order.
    static TemplatePtr ScreenCanvas(int sortingOrder);
    // The same, laid out for the window's shape (ShapeArranger): the widgets built under it list
    // their landscape places on it.
    static TemplatePtr ShapedCanvas(int sortingOrder);
    // The world overlay: a screen canvas with the DynamicWorldCanvas; `rewardText` is the
    // template of its floating reward texts (a damage number serves). World widgets (health
    // bars, damage numbers, spawner panels) go under it; the overlay places them.
    static TemplatePtr WorldOverlay(TemplatePtr rewardText);
    // The floating joystick over the whole screen: a 200-unit pad resting low in the middle
    // with a 90-unit knob. Instantiate it first under its canvas so other widgets lie on top.
    static TemplatePtr Joystick();
    // The player's health in whole points in the top-left corner: a 210x30 bar.
    static TemplatePtr PlayerHealthPanel();
    // The objective line under the player's health.
    static TemplatePtr ObjectiveLine();
    // The 56-unit pause button in the top-right corner; `pause` is called when pressed.
    static TemplatePtr PauseButton(std::function<void()> pause);
    // The map button of the same size under the pause button; `open` is called when pressed.
    static TemplatePtr MapButton(std::function<void()> open);
    // The arrow to the objective's goal with its distance, over the whole screen (it takes no
    // presses).
    static TemplatePtr GoalArrow();
    // The notice shown after a defeat, in the upper part of the screen.
    static TemplatePtr DefeatNotice();
    // The label at the top centre shown while the camera shows an opening gate.
    static TemplatePtr GateOpenLabel();
};

}  // namespace Codebase::UI
