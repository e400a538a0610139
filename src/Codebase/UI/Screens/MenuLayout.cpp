/*
 * Builds the panel and button that the menu screens are stacked from, as children of the builder
 * passed in.
 */
#include "Codebase/UI/Screens/MenuLayout.h"

#include "Codebase/UI/HudSprites.h"

namespace Codebase::UI::Screens {

using Engine::Scene::Vector2;

LayoutBuilder MenuLayout::Panel(const LayoutBuilder& parent, const char* name, Vector2 size,
                                const char* title) {
    const LayoutBuilder panel = parent.Child(name, Placement::At(size));
    panel.AddImage(HudSprites::Panel, {0.1f, 0.1f, 0.13f, 0.96f}).raycastTarget = true;
    // The title is 40 units narrower than the panel, leaving 20 free on each side: 320 wide in a
    // 360 panel.
    panel.Child("Title", Placement::Pinned({size.x - 40.0f, 48.0f}, {0.0f, -20.0f}, Placement::Top))
        .AddText(title, 36.0f, true, {1.0f, 0.85f, 0.3f, 1.0f});
    return panel;
}

Engine::UI::Button& MenuLayout::Button(const LayoutBuilder& panel, const char* name, std::string words,
                                       Vector2 size, float y, Engine::UI::Text** label) {
    // Callers give `y` as a distance downwards, so it is negated here: 90 becomes an offset of -90
    // from the top.
    return panel.Child(name, Placement::Pinned(size, {0.0f, -y}, Placement::Top))
        .AddLabelledButton(HudSprites::Button, std::move(words), 26.0f, LayoutBuilder::DarkLabel, label);
}

}  // namespace Codebase::UI::Screens
