#include "Codebase/UI/HintsLayout.h"

#include <vector>

#include "Codebase/UI/ClearOfFight.h"
#include "Codebase/UI/HintsView.h"
#include "Codebase/UI/HudSprites.h"
#include "Codebase/UI/ShapeArranger.h"

namespace Codebase::UI {

LayoutBuilder::TemplatePtr HintsLayout::Panel() {
    return LayoutBuilder::Make("Hints", [](Engine::Scene::GameObject& root) {
        // Above the joystick's resting place and the hotbar, or, while an enemy in reach stands
        // under it, under the objective line instead; HintsView shrinks it to the canvas's width.
        // On a landscape window at the right, beside the creature, or the left (the resting pad
        // is hidden while the hints show): narrower and taller, its lines wrapping once more.
        const std::vector<Placement> spots = {
            Placement::Pinned({500.0f, 190.0f}, {0.0f, 180.0f}, Placement::Bottom),
            Placement::Pinned({500.0f, 190.0f}, {0.0f, -140.0f}, Placement::Top)};
        const Engine::Scene::Vector2 side{400.0f, 250.0f};
        const std::vector<Placement> landscapeSpots = {
            Placement::Pinned(side, {-10.0f, -142.0f}, Placement::TopRight),
            Placement::Pinned(side, {10.0f, -142.0f}, Placement::TopLeft)};
        const LayoutBuilder area(root, spots.front());
        const LayoutBuilder panel = area.Child("Panel", Placement::Fill());
        panel.AddImage(HudSprites::Panel, {0.08f, 0.1f, 0.16f, 0.96f});
        const char* lines[] = {
            "Drag anywhere (or W A S D, arrows, a pad's stick) to steer; your creature strikes on its own.",
            "Over the nearest enemy: the top row is what it drops, the row below how its armour takes "
            "each weapon type.",
        };
        float y = 10.0f;
        float landscapeY = 10.0f;
        for (const char* words : lines) {
            const Placement portrait = Placement::FromTop({476.0f, 60.0f}, 12.0f, y);
            const LayoutBuilder line = panel.Child("Line", portrait);
            ShapeArranger::Add(line.Object(), portrait,
                               Placement::FromTop({376.0f, 84.0f}, 12.0f, landscapeY));
            line.AddLeftText(words, 18.0f).wrap = true;
            y += 64.0f;
            landscapeY += 88.0f;
        }
        auto& button =
            panel.Child("GotIt", Placement::Pinned({140.0f, 44.0f}, {-10.0f, 10.0f}, Placement::BottomRight))
                .AddLabelledButton(HudSprites::Button, "Got it", 22.0f, LayoutBuilder::DarkLabel);
        auto& clear = area.Add<ClearOfFight>();
        clear.root = panel.Object();
        clear.spots = spots;
        clear.landscapeSpots = landscapeSpots;
        auto& view = area.Add<HintsView>();
        view.root = panel.Object();
        view.fade = area.Add<Engine::UI::CanvasGroup>();
        view.placement = clear;
        button.AddListener(Calls(view, &HintsView::Dismiss));
    });
}

}  // namespace Codebase::UI
