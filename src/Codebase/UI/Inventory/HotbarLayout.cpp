#include "Codebase/UI/Inventory/HotbarLayout.h"

#include "Codebase/UI/HudSprites.h"
#include "Codebase/UI/Inventory/ItemCardLayout.h"
#include "Codebase/UI/Inventory/ItemsHotbarView.h"

namespace Codebase::UI::Inventory {

LayoutBuilder::TemplatePtr HotbarLayout::Bar(std::function<void()> bag) {
    return LayoutBuilder::Make("Hotbar", [bag](Engine::Scene::GameObject& root) {
        const LayoutBuilder bar(root, Placement::Pinned({400.0f, 72.0f}, {0.0f, 8.0f}, Placement::Bottom));
        const LayoutBuilder slots =
            bar.Child("Slots", Placement::Pinned({310.0f, 70.0f}, {0.0f, 0.0f}, Placement::Left));
        slots.AddGrid({70.0f, 70.0f}, {10.0f, 10.0f}, 8);
        slots.Add<ItemsHotbarView>().template_ = ItemCardLayout::Slot(70.0f);
        const LayoutBuilder bagButton =
            bar.Child("Bag", Placement::Pinned({72.0f, 72.0f}, {0.0f, 0.0f}, Placement::Right));
        bagButton.AddImage(HudSprites::Bag);
        bagButton.Add<Engine::UI::Button>().AddListener(bag);
    });
}

}  // namespace Codebase::UI::Inventory
