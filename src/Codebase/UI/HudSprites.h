#pragma once
// The names of the HUD's own sprites: the widgets show them and the level's sprite painter
// paints them, so both read the names from here.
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
    // Shown inline on both sides of the level-up heading.
    static constexpr const char* LevelUpBadge = "atlas_42";
};

}  // namespace Codebase::UI
