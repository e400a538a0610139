#pragma once
// The HUD's own sprites: the widgets show them by these names, and Paint puts their pictures
// into the scene's atlas.
#include <string>

#include "Engine/Scene/Math.h"
#include "Engine/UIDraw/SpriteRecipe.h"

namespace Engine::UIDraw {
class SpriteAtlas;
}

namespace Codebase::UI {

struct HudSprites {
    static constexpr const char* Panel = "ui_panel";
    static constexpr const char* Button = "ui_button";
    static constexpr const char* BarBack = "ui_bar_back";
    static constexpr const char* BarFill = "ui_bar_fill";
    static constexpr const char* Rays = "ui_rays";
    static constexpr const char* JoystickPad = "ui_joystick_pad";
    static constexpr const char* JoystickKnob = "ui_joystick_knob";
    static constexpr const char* EquipButton = "ui_button_equip";    // green, white label
    static constexpr const char* CancelButton = "ui_button_cancel";  // red, white label
    static constexpr const char* Lock = "ui_lock";
    static constexpr const char* Bag = "ui_bag";
    static constexpr const char* GoalArrow = "ui_goal_arrow";  // points right; turned to face the goal
    // The map's markers: the creature, the goal and the firecamp.
    static constexpr const char* MapCreature = "ui_map_creature";
    static constexpr const char* MapGoal = "ui_map_goal";
    static constexpr const char* MapFirecamp = "ui_map_firecamp";
    // Shown inline on both sides of the level-up heading.
    static constexpr const char* LevelUpBadge = "atlas_42";

    // Adds the frames above (panels, buttons, bars, rays, the joystick, the badge) to `atlas`.
    static void Paint(Engine::UIDraw::SpriteAtlas& atlas);
    // The look the HUD's icons share, and the level's icons with them: `shape` in `color` with a
    // thin dark outline, `label` on it at `labelSize` of its height.
    static Engine::UIDraw::SpriteRecipe Recipe(Engine::UIDraw::SpriteShape shape,
                                               Engine::Scene::Vector4 color, std::string label,
                                               float labelSize = 0.55f);
};

}  // namespace Codebase::UI
