/*
 * Builds the widget template for a unit's bar: a backing, a fill, a number and two icon lines,
 * handed to a HealthBar component that redraws them as health changes. The player's and the
 * enemy's variants differ only in name, fill colour and whether the number shows.
 */
#include "Codebase/UI/HealthBarLayout.h"

#include "Codebase/UI/HealthBar.h"
#include "Codebase/UI/HudSprites.h"

namespace Codebase::UI {

using Engine::Scene::Vector4;
using Engine::UI::Image;
using Engine::UI::Text;

LayoutBuilder::TemplatePtr HealthBarLayout::Bar(bool forPlayer) {
    const Vector4 fillColour =
        forPlayer ? Vector4(0.35f, 0.85f, 0.3f, 1.0f) : Vector4(0.9f, 0.25f, 0.2f, 1.0f);
    const char* name = forPlayer ? "PlayerHealthBar" : "EnemyHealthBar";
    return LayoutBuilder::Make(name, [fillColour, forPlayer](Engine::Scene::GameObject& root) {
        const LayoutBuilder bar(root, Placement::At({120.0f, 16.0f}));
        bar.Child("Back", Placement::Fill()).AddImage(HudSprites::BarBack, {0.1f, 0.1f, 0.1f, 0.85f});
        Image& fill = bar.Child("Fill", Placement::Fill(2.0f)).AddImage(HudSprites::BarFill, fillColour);
        Text& number = bar.Child("Value", Placement::Fill()).AddText("", 13.0f, true);
        // The player reads its health in whole points on the HUD's own panel.
        number.enabled = !forPlayer;
        // Lines of inline icons: resists just above the bar, drops above them.
        const auto above = [](float y) {
            // Each line is 20 high, so resists at 2 end at 22 and drops at 24 leave a gap of 2.
            return Placement::At({160.0f, 20.0f}, {0.0f, y}, Placement::Top, Placement::Bottom);
        };
        // HealthBar does not write these two lines for a player, so there they keep this empty
        // text.
        Text& resists = bar.Child("Resists", above(2.0f)).AddText("", 16.0f);
        Text& drops = bar.Child("Drops", above(24.0f)).AddText("", 16.0f);

        // The unit is still unset here: Initialize must bind it before the first LateUpdate, which
        // throws otherwise.
        auto& view = bar.Add<HealthBar>();
        view.progress = fill;
        view.text = number;
        view.drops = drops;
        view.resists = resists;
    });
}

}  // namespace Codebase::UI
