#include "Codebase/UI/StatRewardLayout.h"

#include "Codebase/UI/StatRewardContainer.h"
#include "Codebase/UI/StatRewardView.h"

namespace Codebase::UI {

using Engine::Scene::GameObject;

LayoutBuilder::TemplatePtr StatRewardLayout::Line() {
    return LayoutBuilder::Make("StatRewardLine", [](GameObject& root) {
        const LayoutBuilder line(root, Placement::At({420.0f, 40.0f}));
        Engine::UI::Text& label = line.AddText("", 28.0f, true);
        line.Add<StatRewardView>().text = label;
    });
}

LayoutBuilder::TemplatePtr StatRewardLayout::Container(LayoutBuilder::TemplatePtr line) {
    return LayoutBuilder::Make("StatRewards", [line](GameObject& root) {
        // Below the creature, clear of the weapon popup in the top band: the oldest line sits
        // 620 units below the top and younger ones stack downward from there.
        const LayoutBuilder lines(root, Placement::At({420.0f, 40.0f}, {0.0f, -620.0f}, Placement::Top));
        auto& container = lines.Add<StatRewardContainer>();
        container.template_ = line;
        container.verticalSpacing = -40.0f;
    });
}

}  // namespace Codebase::UI
