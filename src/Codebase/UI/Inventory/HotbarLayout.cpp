#include "Codebase/UI/Inventory/HotbarLayout.h"

#include "Codebase/UI/HudSprites.h"
#include "Codebase/UI/Inventory/BagBadge.h"
#include "Codebase/UI/Inventory/ItemCardLayout.h"
#include "Codebase/UI/Inventory/ItemsHotbarView.h"
#include "Codebase/UI/ShapeArranger.h"

namespace Codebase::UI::Inventory {

namespace {
constexpr float LandscapeScale = 1.1f;
}  // namespace

LayoutBuilder::TemplatePtr HotbarLayout::Bar(std::function<void()> bag) {
    return LayoutBuilder::Make("Hotbar", [bag](Engine::Scene::GameObject& root) {
        // A landscape window has room below the fight: the bar is drawn a tenth larger there, so
        // its cards' smallest captions reach 12 px.
        const Placement place = Placement::Pinned({400.0f, 72.0f}, {0.0f, 8.0f}, Placement::Bottom);
        const LayoutBuilder bar(ShapeArranger::Add(
            root, place, place,
            [shown = Engine::Scene::Ref<Engine::Scene::GameObject>(root)](bool landscape) {
                const float scale = landscape ? LandscapeScale : 1.0f;
                if (auto* obj = shown.Get()) {
                    obj->GetTransform().SetLocalScale(Engine::Scene::Vector3(scale, scale, 1.0f));
                }
            }));
        const LayoutBuilder slots =
            bar.Child("Slots", Placement::Pinned({310.0f, 70.0f}, {0.0f, 0.0f}, Placement::Left));
        slots.AddGrid({70.0f, 70.0f}, {10.0f, 10.0f}, 8);
        slots.Add<ItemsHotbarView>().template_ = ItemCardLayout::Slot(70.0f);
        const LayoutBuilder bagButton =
            bar.Child("Bag", Placement::Pinned({72.0f, 72.0f}, {0.0f, 0.0f}, Placement::Right));
        bagButton.AddImage(HudSprites::Bag);
        bagButton.Add<Engine::UI::Button>().AddListener(bag);
        // News of the bag: a count on the button's corner and a line above the bar. Neither
        // takes a press, so the joystick under them still does.
        const LayoutBuilder badge =
            bagButton.Child("Badge", Placement::Pinned({30.0f, 30.0f}, {8.0f, 8.0f}, Placement::TopRight));
        badge.AddImage(HudSprites::Panel, {0.85f, 0.15f, 0.15f, 1.0f});
        Engine::UI::Text& count = badge.Child("Count", Placement::Fill()).AddText("", 18.0f, true);
        const LayoutBuilder hint =
            bar.Child("SlotHint", Placement::Pinned({400.0f, 32.0f}, {0.0f, 40.0f}, Placement::TopRight));
        hint.AddImage(HudSprites::Panel, {0.1f, 0.1f, 0.13f, 0.85f});
        Engine::UI::Text& hintText = hint.Child("Text", Placement::Fill()).AddText("", 18.0f, true);
        auto& news = bagButton.Add<BagBadge>();
        news.badge = badge.Object();
        news.badgeCount = count;
        news.hint = hint.Object();
        news.hintText = hintText;
    });
}

}  // namespace Codebase::UI::Inventory
