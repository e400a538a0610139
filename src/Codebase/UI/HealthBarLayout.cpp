#include "Codebase/UI/HealthBarLayout.h"

#include "Codebase/UI/HealthBar.h"
#include "Codebase/UI/HudSprites.h"

namespace Codebase::UI {

using Engine::Scene::Vector4;

LayoutBuilder::TemplatePtr HealthBarLayout::Bar(bool forPlayer) {
    const Vector4 fillColour =
        forPlayer ? Vector4(0.35f, 0.85f, 0.3f, 1.0f) : Vector4(0.9f, 0.25f, 0.2f, 1.0f);
    return LayoutBuilder::Make(
        forPlayer ? "PlayerHealthBar" : "EnemyHealthBar",
        [fillColour, forPlayer](Engine::Scene::GameObject& root) {
            const LayoutBuilder bar(root, Placement::At({120.0f, 16.0f}));
            bar.Child("Back", Placement::Fill()).AddImage(HudSprites::BarBack, {0.1f, 0.1f, 0.1f, 0.85f});
            Engine::UI::Image& fill =
                bar.Child("Fill", Placement::Fill(2.0f)).AddImage(HudSprites::BarFill, fillColour);
            Engine::UI::Text& number = bar.Child("Value", Placement::Fill()).AddText("", 13.0f, true);
            // The player reads its health in whole points on the HUD's own panel.
            number.enabled = !forPlayer;
            // Lines of inline icons: resists just above the bar, drops above them.
            Engine::UI::Text& resists =
                bar.Child("Resists", Placement::At({160.0f, 20.0f}, {0.0f, 2.0f}, {0.5f, 1.0f}, {0.5f, 0.0f}))
                    .AddText("", 16.0f);
            Engine::UI::Text& drops =
                bar.Child("Drops", Placement::At({160.0f, 20.0f}, {0.0f, 24.0f}, {0.5f, 1.0f}, {0.5f, 0.0f}))
                    .AddText("", 16.0f);

            auto& view = bar.Add<HealthBar>();
            view.progress = fill;
            view.text = number;
            view.drops = drops;
            view.resists = resists;
        });
}

}  // namespace Codebase::UI
