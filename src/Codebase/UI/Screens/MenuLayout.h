#pragma once
// The look the pause menu and its settings share: a dark titled panel and light buttons with a
// dark label, stacked from the panel's top.
#include <string>

#include "Codebase/UI/LayoutBuilder.h"

namespace Codebase::UI::Screens {

class MenuLayout {
public:
    MenuLayout() = delete;

    // A `size` panel centred in `parent`, `title` along its top; it stops pointers.
    static LayoutBuilder Panel(const LayoutBuilder& parent, const char* name, Engine::Scene::Vector2 size,
                               const char* title);
    // A `size` button centred across `panel`, `y` units below its top; `label`, when given,
    // receives the label's text.
    static Engine::UI::Button& Button(const LayoutBuilder& panel, const char* name, std::string words,
                                      Engine::Scene::Vector2 size, float y,
                                      Engine::UI::Text** label = nullptr);
};

}  // namespace Codebase::UI::Screens
