/*
 * Builds the pause menu as a template: a backdrop and two panels under one screen object, with a
 * PauseMenu whose methods the buttons call.
 */
#include "Codebase/UI/Screens/PauseMenuLayout.h"

#include "Codebase/UI/Screens/MenuLayout.h"
#include "Codebase/UI/Screens/PauseMenu.h"
#include "Codebase/UI/Screens/SettingsLayout.h"

namespace Codebase::UI::Screens {

LayoutBuilder::TemplatePtr PauseMenuLayout::Screen() {
    return LayoutBuilder::Make("PauseMenu", [](Engine::Scene::GameObject& root) {
        const LayoutBuilder area(root, Placement::Fill());
        const LayoutBuilder screen = area.Child("Screen", Placement::Fill());
        // The dim over the frozen world; it stops every pointer.
        screen.Child("Backdrop", Placement::Fill()).AddImage("", {0.0f, 0.0f, 0.0f, 0.6f}).raycastTarget =
            true;

        // The component sits on the area, the parent of the screen it switches, so hiding the
        // screen leaves its own object active. It is added before the buttons because their
        // listeners refer to it.
        auto& menu = area.Add<PauseMenu>();
        const LayoutBuilder menuPanel = MenuLayout::Panel(screen, "Menu", {360.0f, 350.0f}, "PAUSED");
        const Engine::Scene::Vector2 wide{280.0f, 64.0f};
        // Buttons 64 tall at steps of 80 leave gaps of 16; the last ends at 314 of the panel's
        // 350.
        MenuLayout::Button(menuPanel, "Resume", "Resume", wide, 90.0f)
            .AddListener(Calls(menu, &PauseMenu::Resume));
        MenuLayout::Button(menuPanel, "Settings", "Settings", wide, 170.0f)
            .AddListener(Calls(menu, &PauseMenu::ShowSettings));
        MenuLayout::Button(menuPanel, "Quit", "Save and quit", wide, 250.0f)
            .AddListener(Calls(menu, &PauseMenu::Quit));
        Engine::Scene::GameObject& settings =
            SettingsLayout::Panel(screen, Calls(menu, &PauseMenu::ShowMenu));

        menu.root = screen.Object();
        menu.menu = menuPanel.Object();
        menu.settings = settings;
        settings.SetActive(false);
    });
}

}  // namespace Codebase::UI::Screens
