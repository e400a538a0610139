#pragma once
// Builders of the HUD's widget templates, laid out for the portrait 540x960 reference canvas.
//
// Instantiate every template under the canvas it belongs to (Instantiate(template, parent)): the
// widgets anchor themselves to their parent's rectangle while they are built.
//
// World widgets (health bars, damage numbers, spawner panels) go under the world overlay; the
// overlay places them. Screen widgets (reward popups, the gate label, the joystick) go under a
// screen canvas drawn above it.
//
// The frame sprites they show are named in HudSprites.
#include <memory>

#include "Engine/Scene/Template.h"

namespace Codebase::UI {

class HudTemplates {
public:
    HudTemplates() = delete;

    using TemplatePtr = std::shared_ptr<const Engine::Scene::Template>;

    // A screen-space canvas of the given sorting order.
    static TemplatePtr ScreenCanvas(int sortingOrder);
    // The world overlay: a screen canvas with the DynamicWorldCanvas; `rewardText` is the
    // template of its floating reward texts (a damage number serves).
    static TemplatePtr WorldOverlay(TemplatePtr rewardText);
    // The damage-number spawner (UnitDamageViewSystem) with its number template.
    static TemplatePtr DamageNumbers(TemplatePtr number);

    // A 120x16 bar with the health number on it, the resists line just above and the drops line
    // above that. The player's fill is green, an enemy's red.
    static TemplatePtr HealthBar(bool forPlayer);
    // A floating number: 28-unit bold text under an alpha group.
    static TemplatePtr DamageNumber();
    // One stat reward line of the popups: 32-unit bold rich text.
    static TemplatePtr StatRewardLine();
    // The stack of stat reward lines, centred in the upper third of the screen.
    static TemplatePtr StatRewardContainer(TemplatePtr line);
    // The weapon reward popup: a 300x380 card over rotating rays, the heading above it, the
    // damage line under the heading, and an OK button that closes the popup.
    static TemplatePtr WeaponRewardPopup();
    // The spawner's small status panel: its name, the seconds left and a countdown fill.
    static TemplatePtr SpawnerView();
    // The label at the top centre shown while the camera shows an opening gate.
    static TemplatePtr GateOpenLabel();
    // The rewarded-ad offer button at the right edge, a little above the middle: a 150x170 panel
    // with "Watch ad", the offered stat's icon (pulsing), the amount, and the seconds left over a
    // countdown fill. Hidden until an offer runs; its AdView sits outside the button.
    static TemplatePtr AdOffer();
    // The floating joystick over the whole screen: a 200-unit pad resting low in the middle
    // with a 90-unit knob. Instantiate it first under its canvas so other widgets lie on top.
    static TemplatePtr Joystick();
};

}  // namespace Codebase::UI
