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
#include <functional>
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
    // The weapon reward popup: a 240-unit preview item card over rotating rays, the heading above
    // it, the damage line under the heading, and an OK button that closes the popup.
    static TemplatePtr WeaponRewardPopup();
    // An item card (InventoryItemView) of `size` units square: rarity background, icon, the
    // level at the top left, the weapon-type badge at the top right, the rarity name along the
    // bottom, and the highlight frame behind it all.
    static TemplatePtr ItemCard(float size, bool isPreview);
    // An equipment slot view (ItemSlotView): the card's content over an empty-slot background,
    // with the lock over it.
    static TemplatePtr ItemSlot(float size);
    // A stat row (StatView): the stat's icon as a button.
    static TemplatePtr StatRow(float size);
    // The inventory screen over the whole canvas (it stops pointers): a 520x940 panel with the
    // title and close button, the equipped row, the preview panel with its equip button, the
    // item list, the summary values and the stats grid. `close` is called by the close button.
    static TemplatePtr InventoryScreen(std::function<void()> close);
    // The hotbar of the main display along the bottom edge, with the bag button at its right
    // end; `bag` is called by the bag button.
    static TemplatePtr Hotbar(std::function<void()> bag);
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

    // The player's health in whole points in the top-left corner: a 210x30 bar.
    static TemplatePtr PlayerHealthPanel();
    // The objective line under the player's health.
    static TemplatePtr ObjectiveLine();
    // The 56-unit pause button in the top-right corner; `pause` is called when pressed.
    static TemplatePtr PauseButton(std::function<void()> pause);
    // The notice shown after a defeat, in the upper part of the screen.
    static TemplatePtr DefeatNotice();
    // The first-run hints, a panel below the creature with a button to dismiss it.
    static TemplatePtr Hints();
    // The pause menu over the whole canvas (it stops pointers): a dim, the Resume / Settings /
    // Quit panel and the settings panel.
    static TemplatePtr PauseMenu();
};

}  // namespace Codebase::UI
