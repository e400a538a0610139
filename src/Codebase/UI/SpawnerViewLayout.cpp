/*
 * Builds the template of a spawner's panel: a dark backing that carries a title, a seconds label
 * and a countdown bar, with the parts then handed to the view that fills them at run time. Both
 * texts start empty, since their content comes from the spawner the view is given.
 */
#include "Codebase/UI/SpawnerViewLayout.h"

#include "Codebase/UI/HudSprites.h"
#include "Codebase/UI/SpawnerView.h"

namespace Codebase::UI {

using Engine::UI::Image;
using Engine::UI::Text;

LayoutBuilder::TemplatePtr SpawnerViewLayout::Panel() {
    return LayoutBuilder::Make("SpawnerView", [](Engine::Scene::GameObject& root) {
        const LayoutBuilder area(root, Placement::At({150.0f, 62.0f}));
        const LayoutBuilder panel = area.Child("Panel", Placement::Fill());
        panel.AddImage(HudSprites::Panel, {0.0f, 0.0f, 0.0f, 0.6f});
        Text& title = panel.Child("Title", Placement::Pinned({140.0f, 20.0f}, {0.0f, -4.0f}, Placement::Top))
                          .AddText("", 15.0f);
        Text& seconds =
            panel.Child("Cooldown", Placement::At({140.0f, 24.0f}, {0.0f, 0.0f})).AddText("", 22.0f, true);
        // The bar's track is 8 units high and starts 7 above the panel's bottom edge, so it ends
        // at 15.
        const LayoutBuilder back =
            panel.Child("Back", Placement::Pinned({130.0f, 8.0f}, {0.0f, 7.0f}, Placement::Bottom));
        back.AddImage(HudSprites::BarBack, {0.1f, 0.1f, 0.1f, 0.85f});
        Image& progress = back.Child("Fill", Placement::Fill(1.0f))
                              .AddImage(HudSprites::BarFill, {1.0f, 0.75f, 0.2f, 1.0f});
        // Hidden until the spawner's group is dead and the countdown runs.
        panel.Object().SetActive(false);

        // The view goes on the outer area, not on the panel it shows and hides, so its own object
        // stays active while the panel is off.
        auto& view = area.Add<SpawnerView>();
        view.root = panel.Object();
        view.titleField = title;
        view.cooldownField = seconds;
        view.progress = progress;
    });
}

}  // namespace Codebase::UI
