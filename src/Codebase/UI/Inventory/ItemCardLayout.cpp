/*
 * Builds the widget trees for item cards and equipment slots from a single size, so both keep the
 * same proportions. Each public method returns a template whose builder runs on every
 * instantiation: it places the root, has BuildCardContent add the shared children, then adds the
 * button and the view and wires the view's fields to those children. Nothing here reads an item;
 * the views fill in texts and pictures later. Sibling order matters throughout, since later
 * children are drawn over earlier ones.
 */
#include "Codebase/UI/Inventory/ItemCardLayout.h"

#include "Codebase/UI/HudSprites.h"
#include "Codebase/UI/Inventory/InventoryItemView.h"
#include "Codebase/UI/Inventory/ItemSlotView.h"

namespace Codebase::UI::Inventory {

using Engine::Scene::GameObject;
using Engine::Scene::Vector2;
using Engine::UI::Image;
using Engine::UI::Text;

namespace {

// What an item card and a slot view show of an item.
struct CardParts {
    // Pointers into the tree under construction, used only within one builder run.
    Image* selected = nullptr;
    Image* rarityBg = nullptr;
    Image* icon = nullptr;
    Image* type = nullptr;
    Text* level = nullptr;
    Text* rarity = nullptr;

    // Hands the parts to a card or a slot view, whose fields are named alike.
    template <typename View>
    void WireInto(View& view) const {
        // Dereferences all six pointers, so BuildCardContent must have set every one before this
        // runs.
        view.levelField = *level;
        view.rarityField = *rarity;
        view.icon = *icon;
        view.rarityBg = *rarityBg;
        view.typeAndRarity = *type;
        view.selected = *selected;
    }
};

// The card's content in drawing order: the highlight frame just outside the card, the rarity
// background, the icon, the rarity name on a dark strip, the level on a dark tag, the badge.
CardParts BuildCardContent(const LayoutBuilder& root, float size) {
    CardParts parts;
    // The negative inset grows the frame by 5 units on each side; as the first child here it lies
    // under the rest, so only its rim shows around an opaque background.
    parts.selected = &root.Child("Selected", Placement::Fill(-5.0f))
                          .AddImage(HudSprites::Panel, {1.0f, 0.85f, 0.2f, 1.0f});
    parts.selected->enabled = false;
    parts.rarityBg = &root.Child("RarityBg", Placement::Fill()).AddImage("");
    // Starts hidden, as does the icon, because neither has a sprite until an item is shown.
    parts.rarityBg->enabled = false;
    // The inset scales with the card: at size 100 it is 17 a side, leaving a 66-unit square.
    parts.icon = &root.Child("Icon", Placement::Fill(size * 0.17f)).AddImage("");
    parts.icon->enabled = false;
    // Along the bottom edge, the card's width less 3 units each side.
    const Placement alongBottom{.anchorMin = Vector2(0.0f),
                                .anchorMax = Placement::BottomRight,
                                .pivot = Placement::Bottom,
                                .sizeDelta = {-6.0f, size * 0.24f},
                                .position = {0.0f, 3.0f}};
    // At size 100 the strip is 94 wide and 24 high, 3 units above the bottom edge.
    const LayoutBuilder strip = root.Child("RarityStrip", alongBottom);
    strip.AddImage(HudSprites::Panel, {0.0f, 0.0f, 0.0f, 0.55f});
    parts.rarity = &strip.Child("Rarity", Placement::Fill()).AddText("", size * 0.17f, true);
    // Offsets run right and up, so the negative y moves the tag down from the top edge.
    const LayoutBuilder levelTag = root.Child(
        "LevelTag", Placement::Pinned({size * 0.34f, size * 0.26f}, {3.0f, -3.0f}, Placement::TopLeft));
    levelTag.AddImage(HudSprites::Panel, {0.0f, 0.0f, 0.0f, 0.6f});
    parts.level = &levelTag.Child("Level", Placement::Fill()).AddText("", size * 0.2f, true);
    const Placement badge =
        Placement::Pinned({size * 0.3f, size * 0.3f}, {-3.0f, -3.0f}, Placement::TopRight);
    parts.type = &root.Child("Type", badge).AddImage("");
    return parts;
}

}  // namespace

LayoutBuilder::TemplatePtr ItemCardLayout::Card(float size, bool isPreview) {
    const char* name = isPreview ? "ItemPreviewCard" : "ItemCard";
    // The captures are copies because the builder runs after this call has returned.
    return LayoutBuilder::Make(name, [size, isPreview](GameObject& root) {
        const LayoutBuilder card(root, Placement::At({size, size}));
        const CardParts parts = BuildCardContent(card, size);
        auto& button = card.Add<Engine::UI::Button>();
        // A preview card has the same parts, but its button does not respond to clicks.
        button.interactable = !isPreview;
        auto& view = card.Add<InventoryItemView>();
        parts.WireInto(view);
        view.button = button;
        view.isPreview = isPreview;
    });
}

LayoutBuilder::TemplatePtr ItemCardLayout::Slot(float size) {
    return LayoutBuilder::Make("ItemSlot", [size](GameObject& root) {
        const LayoutBuilder slot(root, Placement::At({size, size}));
        // Added before the shared content so that it lies beneath it, even under the highlight
        // frame.
        const LayoutBuilder background = slot.Child("Background", Placement::Fill());
        background.AddImage(HudSprites::Panel, {0.2f, 0.2f, 0.25f, 0.9f});
        const CardParts parts = BuildCardContent(slot, size);
        // Added after the content so the dark sheet and the lock cover it; ItemSlotView switches
        // this object on and off as the slot's locked state changes.
        const LayoutBuilder locker = slot.Child("Locker", Placement::Fill());
        locker.AddImage(HudSprites::Panel, {0.0f, 0.0f, 0.0f, 0.6f});
        locker.Child("Lock", Placement::At({size * 0.5f, size * 0.5f})).AddImage(HudSprites::Lock);
        auto& button = slot.Add<Engine::UI::Button>();
        auto& view = slot.Add<ItemSlotView>();
        view.locker = locker.Object();
        view.background = background.Object();
        parts.WireInto(view);
        view.button = button;
    });
}

}  // namespace Codebase::UI::Inventory
