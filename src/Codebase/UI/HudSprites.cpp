/*
 * Describes the HUD's pictures as recipes and adds them to an atlas under the names the widgets
 * ask for. Recipe gives the common look, and Paint copies and adjusts its results, so related
 * sprites share their settings. Sprites painted plain white, such as the panel and the bars, get
 * their colour from the widget that shows them.
 */
#include "Codebase/UI/HudSprites.h"

#include "Engine/UIDraw/SpriteAtlas.h"

namespace Codebase::UI {

using Engine::UIDraw::SpriteRecipe;
using Engine::UIDraw::SpriteShape;

SpriteRecipe HudSprites::Recipe(SpriteShape shape, Engine::Scene::Vector4 color, std::string label,
                                float labelSize) {
    // These outline values are only defaults: Paint overwrites them on the returned recipe where a
    // sprite needs another edge or none.
    SpriteRecipe r;
    r.shape = shape;
    r.color = color;
    r.outline = 0.06f;
    r.outlineColor = {0.08f, 0.08f, 0.1f, 1.0f};
    r.label = std::move(label);
    r.labelSize = labelSize;
    return r;
}

void HudSprites::Paint(Engine::UIDraw::SpriteAtlas& atlas) {
    // The base of the three button recipes below, which copy its shape, border and missing
    // outline; a change here reaches them as well.
    SpriteRecipe panel = Recipe(SpriteShape::RoundedSquare, {1, 1, 1, 1}, "");
    panel.outline = 0.0f;
    panel.border = 16;
    atlas.Add(Panel, panel);
    SpriteRecipe button = panel;
    button.outline = 0.08f;
    button.outlineColor = {0.2f, 0.2f, 0.25f, 1};
    atlas.Add(Button, button);
    // Copied from the panel, not from the button, so it has no outline. Its colour is in the
    // picture itself, as is the cancel button's.
    SpriteRecipe equip = panel;
    equip.color = {0.2f, 0.55f, 0.28f, 1};
    atlas.Add(EquipButton, equip);
    SpriteRecipe cancel = panel;
    cancel.color = {0.7f, 0.2f, 0.18f, 1};
    atlas.Add(CancelButton, cancel);
    atlas.Add(Lock, Recipe(SpriteShape::Shield, {0.3f, 0.3f, 0.34f, 1}, "\u2715", 0.5f));
    atlas.Add(Bag, Recipe(SpriteShape::RoundedSquare, {0.55f, 0.38f, 0.2f, 1}, "BAG", 0.4f));
    // One recipe serves both bar names, so back and fill have the same shape; the player's health
    // panel tints them dark and green.
    SpriteRecipe bar = Recipe(SpriteShape::Pill, {1, 1, 1, 1}, "");
    bar.outline = 0.0f;
    bar.height = 32;
    bar.border = 8;
    atlas.Add(BarBack, bar);
    atlas.Add(BarFill, bar);
    SpriteRecipe rays = Recipe(SpriteShape::Rays, {1.0f, 0.9f, 0.5f, 1}, "");
    rays.outline = 0.0f;
    atlas.Add(Rays, rays);
    SpriteRecipe pad = Recipe(SpriteShape::Circle, {1, 1, 1, 0.35f}, "");
    pad.outlineColor = {1, 1, 1, 0.8f};
    atlas.Add(JoystickPad, pad);
    SpriteRecipe knob = Recipe(SpriteShape::Circle, {1, 1, 1, 0.9f}, "");
    atlas.Add(JoystickKnob, knob);
    // No base shape, just a polygon: the tip at x 0.85, two tails at -0.75 and a notch at -0.35
    // between them. It must keep pointing right, the direction from which it is turned towards the
    // goal.
    SpriteRecipe arrow = Recipe(SpriteShape::None, {1, 1, 1, 1}, "");
    arrow.strokes.push_back({Engine::UIDraw::SpriteStroke::Kind::Polygon,
                             {{-0.75f, 0.6f}, {0.85f, 0.0f}, {-0.75f, -0.6f}, {-0.35f, 0.0f}},
                             0.0f,
                             {1.0f, 0.85f, 0.3f, 1.0f}});
    arrow.strokeOutline = 0.1f;
    atlas.Add(GoalArrow, arrow);
    SpriteRecipe creature = Recipe(SpriteShape::Circle, {0.7f, 0.35f, 0.9f, 1}, "");
    creature.outline = 0.16f;
    creature.outlineColor = {1, 1, 1, 1};
    atlas.Add(MapCreature, creature);
    atlas.Add(MapGoal, Recipe(SpriteShape::Star, {1.0f, 0.85f, 0.3f, 1}, ""));
    atlas.Add(MapFirecamp, Recipe(SpriteShape::Circle, {1.0f, 0.5f, 0.1f, 1}, "♨", 0.6f));
    // The level-up heading's badge.
    atlas.Add(LevelUpBadge, Recipe(SpriteShape::Star, {1.0f, 0.8f, 0.2f, 1}, "\u2191", 0.6f));
}

}  // namespace Codebase::UI
