/*
 * Builds two templates: a number whose view is wired to the alpha group and label made beside it,
 * and a spawner object that is handed the number's template.
 */
#include "Codebase/UI/DamageNumberLayout.h"

#include "Codebase/UI/UnitDamageView.h"
#include "Codebase/UI/UnitDamageViewSystem.h"
#include "Engine/UI/CanvasGroup.h"

namespace Codebase::UI {

using Engine::Scene::GameObject;

LayoutBuilder::TemplatePtr DamageNumberLayout::Number() {
    return LayoutBuilder::Make("DamageNumber", [](GameObject& root) {
        const LayoutBuilder number(root, Placement::At({220.0f, 36.0f}));
        auto& group = number.Add<Engine::UI::CanvasGroup>();
        Engine::UI::Text& label = number.AddText("", 28.0f, true);
        auto& view = number.Add<UnitDamageView>();
        view.canvasGroup = group;
        view.field = label;
        view.playerColor = {1.0f, 0.35f, 0.3f, 1.0f};
        view.inefficientColor = {0.62f, 0.62f, 0.62f, 1.0f};
    });
}

LayoutBuilder::TemplatePtr DamageNumberLayout::Numbers(LayoutBuilder::TemplatePtr number) {
    // The pointer is captured by value, so the builder function holds its own copy once this
    // call's argument is gone.
    return LayoutBuilder::Make("DamageNumbers", [number](GameObject& root) {
        root.AddComponent<UnitDamageViewSystem>().template_ = number;
    });
}

}  // namespace Codebase::UI
