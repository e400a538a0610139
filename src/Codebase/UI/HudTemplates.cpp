/*
 * Builds the widgets of the HUD: each factory wraps a builder in a shared, constant template, and
 * instantiating that template runs the builder on a fresh root object. A builder makes and places
 * its children through the local helpers, hands the view component references to the parts it
 * drives, and connects buttons once the component they call exists. Later children are drawn over
 * earlier ones, so the order of the calls is also the drawing order. Widgets that come and go
 * mostly keep their view on the root and give it a child to hide, which leaves the view's own
 * object active.
 */
#include "Codebase/UI/HudTemplates.h"

#include <string>

#include "Codebase/Integrations/Ads/AdView.h"
#include "Codebase/Player/Input/Joystick.h"
#include "Codebase/UI/DefeatView.h"
#include "Codebase/UI/DynamicWorldCanvas.h"
#include "Codebase/UI/GateOpenView.h"
#include "Codebase/UI/HealthBar.h"
#include "Codebase/UI/HintsView.h"
#include "Codebase/UI/HudSprites.h"
#include "Codebase/UI/Inventory/InventoryItemView.h"
#include "Codebase/UI/Inventory/InventoryStatView.h"
#include "Codebase/UI/Inventory/InventoryView.h"
#include "Codebase/UI/Inventory/ItemSlotView.h"
#include "Codebase/UI/Inventory/ItemsHotbarView.h"
#include "Codebase/UI/Inventory/StatView.h"
#include "Codebase/UI/ObjectiveView.h"
#include "Codebase/UI/OverlayArranger.h"
#include "Codebase/UI/PlayerHealthView.h"
#include "Codebase/UI/Screens/PauseMenu.h"
#include "Codebase/UI/Screens/SettingsView.h"
#include "Codebase/UI/SpawnerView.h"
#include "Codebase/UI/StatRewardContainer.h"
#include "Codebase/UI/StatRewardView.h"
#include "Codebase/UI/UnitDamageView.h"
#include "Codebase/UI/UnitDamageViewSystem.h"
#include "Codebase/UI/WeaponRewardView.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/GridLayout.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

namespace Codebase::UI {

using Engine::Scene::GameObject;
using Engine::Scene::Template;
using Engine::Scene::Vector2;
using Engine::Scene::Vector4;
using Engine::UI::Image;
using Engine::UI::RectTransform;
using Engine::UI::Text;

namespace {

const Vector4 White{1.0f, 1.0f, 1.0f, 1.0f};
// Lets 40% of the world through behind the spawner's countdown.
const Vector4 Shade{0.0f, 0.0f, 0.0f, 0.6f};
// Dark on the light button, so it reads.
const Vector4 DarkLabel{0.1f, 0.1f, 0.14f, 1.0f};

// The builder outlives the factory call that made it, so the factories' lambdas capture their
// arguments by value; a captured reference would dangle by the time the template is instantiated.
HudTemplates::TemplatePtr Make(std::string name, Template::Builder build) {
    return std::make_shared<const Template>(std::move(name), std::move(build));
}

// Anchors first, then size, then position: changing anchors keeps the anchored position.
RectTransform& Place(GameObject& obj, Vector2 size, Vector2 position = Vector2(0.0f),
                     Vector2 anchor = Vector2(0.5f), Vector2 pivot = Vector2(0.5f)) {
    // An object may be placed twice: an item card places itself in its own builder and is then
    // moved by the popup or the inventory. The second call has to reuse the rect the first one
    // added.
    auto* rect = obj.GetComponent<RectTransform>();
    if (rect == nullptr) {
        rect = &obj.AddComponent<RectTransform>();
    }
    // Both anchors on one point make the size delta the plain size, whatever the parent measures.
    // The pivot is the point of the object that lands on the anchor plus `position`.
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return *rect;
}

// Fills the parent's rectangle, inset by `inset` on every side.
RectTransform& Stretch(GameObject& obj, float inset = 0.0f) {
    // As in Place, an existing rect is reused, so an object that has been placed can still be
    // stretched.
    auto* rect = obj.GetComponent<RectTransform>();
    if (rect == nullptr) {
        rect = &obj.AddComponent<RectTransform>();
    }
    rect->SetAnchors(Vector2(0.0f), Vector2(1.0f));
    rect->SetPivot(Vector2(0.5f));
    // With the anchors on opposite corners the size delta is added to the parent's size. An inset
    // of 2 in a 120 by 16 bar gives 116 by 12; a negative inset grows the object beyond its
    // parent, so -5 adds 10 to both width and height.
    rect->SetSizeDelta(Vector2(-2.0f * inset));
    rect->SetAnchoredPosition(Vector2(0.0f));
    return *rect;
}

// The new object goes into the parent's own scene, so builders need no scene passed in. It becomes
// the last sibling and so lies over the children made before it.
GameObject& Child(GameObject& parent, std::string name) {
    return parent.GetScene().CreateObject(std::move(name), &parent.GetTransform());
}

// Gives the object no rect: callers place or stretch it themselves. The reference is for setting
// what has no parameter here, such as `raycastTarget` on a backdrop or `enabled` on a part that
// starts hidden.
Image& AddImage(GameObject& obj, std::string sprite, Vector4 color = White) {
    auto& image = obj.AddComponent<Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    return image;
}

// Centres the words in the object's rect, so that rect decides where they stand. Many texts start
// out empty and are handed to a view component that holds the reference.
Text& AddText(GameObject& obj, std::string words, float fontSize, bool bold = false, Vector4 color = White) {
    auto& label = obj.AddComponent<Text>();
    label.text = std::move(words);
    label.fontSize = fontSize;
    label.bold = bold;
    label.color = color;
    label.alignment = Text::Alignment::Center;
    return label;
}

// Placed from the top-left corner of the parent: `x` right, `y` down.
RectTransform& Top(GameObject& obj, Vector2 size, float x, float y) {
    // Anchor and pivot are both the top-left corner, and y is negated because anchored positions
    // count upward: x 20, y 72 becomes the position (20, -72).
    return Place(obj, size, {x, -y}, {0.0f, 1.0f}, {0.0f, 1.0f});
}

// AddText sets centred alignment, so the left alignment has to be set after it.
Text& AddLeftText(GameObject& obj, std::string words, float fontSize, bool bold = false,
                  Vector4 color = White) {
    Text& label = AddText(obj, std::move(words), fontSize, bold, color);
    label.alignment = Text::Alignment::Left;
    return label;
}

// Puts the image and the button on `obj` itself and the bold words on a stretched child, so the
// label follows the button's size. The caller places `obj`. A caller whose words change later
// passes `label` to get the text component; the equip button and the settings rows do.
Engine::UI::Button& AddLabelledButton(GameObject& obj, const char* sprite, std::string words, float fontSize,
                                      Vector4 labelColor = White, Text** label = nullptr) {
    AddImage(obj, sprite);
    auto& button = obj.AddComponent<Engine::UI::Button>();
    GameObject& labelObject = Child(obj, "Label");
    Stretch(labelObject);
    Text& text = AddText(labelObject, std::move(words), fontSize, true, labelColor);
    // Writes through the pointer just when one was given; buttons with fixed words leave it null.
    if (label != nullptr) {
        *label = &text;
    }
    return button;
}

// A click handler that calls `step` on `component` while the component lives.
template <typename T>
std::function<void()> Calls(T& component, void (T::*step)()) {
    // The handler keeps a Ref, not a pointer, and resolves it at each click, so a button that
    // outlasts its component does nothing instead of calling into a destroyed object.
    return [handle = Engine::Scene::Ref<T>(component), step] {
        if (T* shown = handle.Get()) {
            (shown->*step)();
        }
    };
}

// What an item card and a slot view show of an item.
struct CardParts {
    // Plain pointers for use while a template is being built. ItemCard and ItemSlot dereference
    // all six without a check, so BuildCardContent has to fill each of them; the views then keep
    // Refs.
    Image* selected = nullptr;
    Image* rarityBg = nullptr;
    Image* icon = nullptr;
    Image* type = nullptr;
    Text* level = nullptr;
    Text* rarity = nullptr;
};

// The card's content in drawing order: the highlight frame just outside the card, the rarity
// background, the icon, the rarity name on a dark strip, the level on a dark tag, the badge.
CardParts BuildCardContent(GameObject& root, float size) {
    // All measures below are shares of `size`, apart from a few fixed margins, so one layout
    // serves cards from 70 units in the hotbar to 120 in the weapon popup.
    CardParts parts;
    GameObject& selected = Child(root, "Selected");
    // The frame reaches 5 units beyond the card on each side. The grids that hold cards and slots
    // leave 10 units between cells, so the frames of two neighbours would meet without
    // overlapping.
    Stretch(selected, -5.0f);
    parts.selected = &AddImage(selected, HudSprites::Panel, {1.0f, 0.85f, 0.2f, 1.0f});
    // The frame, the rarity background and the icon start disabled, so a card or slot that has
    // been given no item shows none of them.
    parts.selected->enabled = false;
    GameObject& rarityBg = Child(root, "RarityBg");
    Stretch(rarityBg);
    parts.rarityBg = &AddImage(rarityBg, "");
    parts.rarityBg->enabled = false;
    GameObject& icon = Child(root, "Icon");
    // Keeps the icon off the card's edges: on an 88-unit card the inset is about 15, which leaves
    // an icon of about 58.
    Stretch(icon, size * 0.17f);
    parts.icon = &AddImage(icon, "");
    parts.icon->enabled = false;
    GameObject& strip = Child(root, "RarityStrip");
    // Neither helper fits the strip: Place gives a fixed width and Stretch fills the height too.
    // Here the anchors span the bottom edge, so the width follows the card while the height is set
    // apart from it.
    auto& stripRect = strip.AddComponent<RectTransform>();
    stripRect.SetAnchors(Vector2(0.0f), Vector2(1.0f, 0.0f));
    stripRect.SetPivot({0.5f, 0.0f});
    // The width is the card's less 6, which leaves 3 on each side, and the position lifts the
    // strip by the same 3. On a 120-unit card it is 114 by 28.8.
    stripRect.SetSizeDelta({-6.0f, size * 0.24f});
    stripRect.SetAnchoredPosition({0.0f, 3.0f});
    AddImage(strip, HudSprites::Panel, {0.0f, 0.0f, 0.0f, 0.55f});
    GameObject& rarity = Child(strip, "Rarity");
    Stretch(rarity);
    parts.rarity = &AddText(rarity, "", size * 0.17f, true);
    GameObject& levelTag = Child(root, "LevelTag");
    // Hangs from the top-left corner, 3 units in, while the type badge hangs from the top-right
    // one. Together they take 0.64 of the width and 6 units of margin: about 51 of 70 on the
    // smallest slot, so they don't touch.
    Place(levelTag, {size * 0.34f, size * 0.26f}, {3.0f, -3.0f}, {0.0f, 1.0f}, {0.0f, 1.0f});
    AddImage(levelTag, HudSprites::Panel, {0.0f, 0.0f, 0.0f, 0.6f});
    GameObject& level = Child(levelTag, "Level");
    Stretch(level);
    parts.level = &AddText(level, "", size * 0.2f, true);
    GameObject& type = Child(root, "Type");
    Place(type, {size * 0.3f, size * 0.3f}, {-3.0f, -3.0f}, {1.0f, 1.0f}, {1.0f, 1.0f});
    parts.type = &AddImage(type, "");
    return parts;
}

// Shared by the plain canvas and the world overlay, which adds its components to the same root.
void BuildScreenCanvas(GameObject& root, int sortingOrder) {
    auto& canvas = root.AddComponent<Engine::UI::Canvas>();
    canvas.sortingOrder = sortingOrder;
}

}  // namespace

// The order decides which canvas covers which. The HUD uses 1 for its widgets, 2 for the weapon
// popup and the inventory, and 3 for the pause menu; the world overlay below them has 0.
HudTemplates::TemplatePtr HudTemplates::ScreenCanvas(int sortingOrder) {
    return Make("ScreenCanvas", [sortingOrder](GameObject& root) { BuildScreenCanvas(root, sortingOrder); });
}

// `rewardText` is the template the overlay holds for its texts. The lambda's copy of the shared
// pointer keeps it alive as long as this template lives.
HudTemplates::TemplatePtr HudTemplates::WorldOverlay(TemplatePtr rewardText) {
    return Make("WorldOverlay", [rewardText](GameObject& root) {
        BuildScreenCanvas(root, 0);
        auto& overlay = root.AddComponent<DynamicWorldCanvas>();
        overlay.template_ = rewardText;
        // This builder adds no rect of its own, so the lookup counts on the root having one by
        // now. The canvas therefore has to be added first.
        overlay.canvasRect = root.GetComponent<RectTransform>();
        // After the overlay: it rearranges what the overlay has just placed.
        root.AddComponent<OverlayArranger>();
    });
}

// Adds no rect and no image: the object just carries the system and the number template. The HUD
// puts it under the world overlay.
HudTemplates::TemplatePtr HudTemplates::DamageNumbers(TemplatePtr number) {
    return Make("DamageNumbers",
                [number](GameObject& root) { root.AddComponent<UnitDamageViewSystem>().template_ = number; });
}

HudTemplates::TemplatePtr HudTemplates::HealthBar(bool forPlayer) {
    // Green for the player, red for enemies. Chosen before the lambda, which carries the colour
    // along with the flag.
    const Vector4 fillColour =
        forPlayer ? Vector4(0.35f, 0.85f, 0.3f, 1.0f) : Vector4(0.9f, 0.25f, 0.2f, 1.0f);
    return Make(forPlayer ? "PlayerHealthBar" : "EnemyHealthBar", [fillColour, forPlayer](GameObject& root) {
        Place(root, {120.0f, 16.0f});
        GameObject& back = Child(root, "Back");
        Stretch(back);
        AddImage(back, HudSprites::BarBack, {0.1f, 0.1f, 0.1f, 0.85f});
        GameObject& fill = Child(root, "Fill");
        // Leaves a 2-unit rim of the dark back around the fill: 116 by 12 inside 120 by 16.
        Stretch(fill, 2.0f);
        Image& fillImage = AddImage(fill, HudSprites::BarFill, fillColour);
        GameObject& value = Child(root, "Value");
        Stretch(value);
        Text& number = AddText(value, "", 13.0f, true);
        // The player reads its health in whole points on the HUD's own panel.
        number.enabled = !forPlayer;
        // Lines of inline icons: resists just above the bar, drops above them.
        GameObject& resistLine = Child(root, "Resists");
        // The line's bottom edge is pinned 2 units above the bar's top edge, and the line is 20
        // high, so it ends at 22. The drops start at 24; a taller resist line means raising them
        // by as much.
        Place(resistLine, {160.0f, 20.0f}, {0.0f, 2.0f}, {0.5f, 1.0f}, {0.5f, 0.0f});
        Text& resistText = AddText(resistLine, "", 16.0f);
        GameObject& dropLine = Child(root, "Drops");
        Place(dropLine, {160.0f, 20.0f}, {0.0f, 24.0f}, {0.5f, 1.0f}, {0.5f, 0.0f});
        Text& dropText = AddText(dropLine, "", 16.0f);

        // Needs the `UI::` prefix: inside a HudTemplates member the bare name finds the factory
        // function, not the component class. The reward container and the spawner view are written
        // so for the same reason.
        auto& bar = root.AddComponent<UI::HealthBar>();
        bar.progress = fillImage;
        bar.text = number;
        bar.drops = dropText;
        bar.resists = resistText;
    });
}

// Each call makes a new template; the HUD calls it once for the overlay and once for the damage
// system.
HudTemplates::TemplatePtr HudTemplates::DamageNumber() {
    return Make("DamageNumber", [](GameObject& root) {
        Place(root, {220.0f, 36.0f});
        // The group sits on the root with the text and is handed to the view, which can thus fade
        // the number without touching the colour it picked for it.
        auto& group = root.AddComponent<Engine::UI::CanvasGroup>();
        Text& label = AddText(root, "", 28.0f, true);
        auto& view = root.AddComponent<UnitDamageView>();
        view.canvasGroup = group;
        view.field = label;
        view.playerColor = {1.0f, 0.35f, 0.3f, 1.0f};
        view.inefficientColor = {0.62f, 0.62f, 0.62f, 1.0f};
    });
}

// 40 units high, which the container's spacing relies on: change both together.
HudTemplates::TemplatePtr HudTemplates::StatRewardLine() {
    return Make("StatRewardLine", [](GameObject& root) {
        Place(root, {420.0f, 40.0f});
        Text& label = AddText(root, "", 28.0f, true);
        root.AddComponent<StatRewardView>().text = label;
    });
}

HudTemplates::TemplatePtr HudTemplates::StatRewardContainer(TemplatePtr line) {
    return Make("StatRewards", [line](GameObject& root) {
        // Below the creature, clear of the weapon popup in the top band: the oldest line sits
        // 620 units below the top and younger ones stack downward from there.
        Place(root, {420.0f, 40.0f}, {0.0f, -620.0f}, {0.5f, 1.0f});
        // The container makes its lines from the template; nothing is shown here until it does.
        auto& container = root.AddComponent<UI::StatRewardContainer>();
        container.template_ = line;
        // One line's height, negative because y points up. The lines are centred 620, 660, 700 and
        // so on below the top, so each touches the next without overlapping.
        container.verticalSpacing = -40.0f;
    });
}

HudTemplates::TemplatePtr HudTemplates::WeaponRewardPopup() {
    return Make("WeaponRewardPopup", [](GameObject& root) {
        // The root covers the whole canvas, so positions counted from its top edge are counted
        // from the top of the screen.
        Stretch(root);
        // The popup keeps to the band above the creature and its bar (which stand in the middle
        // of the screen) and darkens nothing: the fight stays in view. Pointers pass through it
        // to the joystick; only the button takes clicks.
        GameObject& visible = Child(root, "Popup");
        Stretch(visible);
        // On the parent of all the popup's parts, so rays, card, texts and button fade together.
        auto& group = visible.AddComponent<Engine::UI::CanvasGroup>();
        const Vector2 top{0.5f, 1.0f};

        GameObject& rays = Child(visible, "Rays");
        // Centred on the same point as the card and made before it, so the rays show around its
        // edges: 176 across behind a card of 120, which leaves 28 on each side.
        Place(rays, {176.0f, 176.0f}, {0.0f, -306.0f}, top);
        AddImage(rays, HudSprites::Rays, {1.0f, 0.9f, 0.55f, 0.6f});

        // A template instantiated within a builder is built at once, so the card's view is ready
        // to be placed and handed on below.
        auto& card = root.GetScene().InstantiateAs<Inventory::InventoryItemView>(
            *HudTemplates::ItemCard(120.0f, true), &visible.GetTransform());
        // The card's own builder put it in the middle of its parent; this moves it into the top
        // band, where it spans 246 to 366 units below the top.
        Place(card.GetGameObject(), {120.0f, 120.0f}, {0.0f, -306.0f}, top);

        // The heading rests above the card and rises from there; the damage line follows it. All
        // of it stays below a two-line objective at the largest UI scale.
        GameObject& headingObject = Child(visible, "Heading");
        Place(headingObject, {500.0f, 50.0f}, {0.0f, -166.0f}, top);
        Text& heading = AddText(headingObject, "", 34.0f, true, {1.0f, 0.85f, 0.3f, 1.0f});
        GameObject& lineObject = Child(visible, "DamageLine");
        Place(lineObject, {500.0f, 34.0f}, {0.0f, -226.0f}, top);
        Text& line = AddText(lineObject, "", 24.0f);

        GameObject& buttonObject = Child(visible, "OK");
        // To the right of the card: the button spans 95 to 205 from the middle and the card ends
        // at 60, so 35 units stay free between them.
        Place(buttonObject, {110.0f, 48.0f}, {150.0f, -306.0f}, top);
        auto& button = AddLabelledButton(buttonObject, HudSprites::Button, "OK", 26.0f, DarkLabel);

        auto& popup = root.AddComponent<WeaponRewardView>();
        popup.root = visible;
        popup.view = card;
        popup.rays = rays.GetTransform();
        popup.levelUpText = heading;
        popup.damageText = line;
        popup.canvasGroup = group;
        // Connected last because the handler needs the popup component to exist.
        button.AddListener(Calls(popup, &WeaponRewardView::Close));
    });
}

// One layout for two uses: a card in the item list, which takes clicks, and a preview, which just
// shows an item. The flag sets the object's name and the button's state and is passed on to the
// view.
HudTemplates::TemplatePtr HudTemplates::ItemCard(float size, bool isPreview) {
    return Make(isPreview ? "ItemPreviewCard" : "ItemCard", [size, isPreview](GameObject& root) {
        Place(root, {size, size});
        const CardParts parts = BuildCardContent(root, size);
        auto& button = root.AddComponent<Engine::UI::Button>();
        // A preview keeps its button, since the view is given one either way, but the button takes
        // no clicks.
        button.interactable = !isPreview;
        auto& card = root.AddComponent<Inventory::InventoryItemView>();
        card.levelField = *parts.level;
        card.rarityField = *parts.rarity;
        card.icon = *parts.icon;
        card.rarityBg = *parts.rarityBg;
        card.typeAndRarity = *parts.type;
        card.selected = *parts.selected;
        card.button = button;
        card.isPreview = isPreview;
    });
}

// Holds the same content as a card between two layers of its own: the background beneath it and
// the locker on top.
HudTemplates::TemplatePtr HudTemplates::ItemSlot(float size) {
    return Make("ItemSlot", [size](GameObject& root) {
        Place(root, {size, size});
        GameObject& background = Child(root, "Background");
        Stretch(background);
        AddImage(background, HudSprites::Panel, {0.2f, 0.2f, 0.25f, 0.9f});
        const CardParts parts = BuildCardContent(root, size);
        // Made after the card's content so that its shade covers all of it. The lock is a child of
        // the locker, so switching off the locker hides both.
        GameObject& locker = Child(root, "Locker");
        Stretch(locker);
        AddImage(locker, HudSprites::Panel, {0.0f, 0.0f, 0.0f, 0.6f});
        GameObject& lock = Child(locker, "Lock");
        Place(lock, {size * 0.5f, size * 0.5f});
        AddImage(lock, HudSprites::Lock);
        auto& button = root.AddComponent<Engine::UI::Button>();
        auto& view = root.AddComponent<Inventory::ItemSlotView>();
        view.locker = locker;
        view.background = background;
        view.levelField = *parts.level;
        view.rarityField = *parts.rarity;
        view.icon = *parts.icon;
        view.rarityBg = *parts.rarityBg;
        view.typeAndRarity = *parts.type;
        view.selected = *parts.selected;
        view.button = button;
    });
}

// A square cell in spite of the name: the stats grid puts ten of them side by side. The text is
// made after the icon and lies over it; at 42 units the icon is 36.
HudTemplates::TemplatePtr HudTemplates::StatRow(float size) {
    return Make("StatRow", [size](GameObject& root) {
        Place(root, {size, size});
        AddImage(root, HudSprites::Panel, {0.22f, 0.22f, 0.28f, 1.0f});
        GameObject& iconObject = Child(root, "Icon");
        Stretch(iconObject, 3.0f);
        Image& icon = AddImage(iconObject, "");
        GameObject& fieldObject = Child(root, "Field");
        Stretch(fieldObject);
        Text& field = AddText(fieldObject, "", 14.0f);
        auto& button = root.AddComponent<Engine::UI::Button>();
        auto& row = root.AddComponent<Inventory::StatView>();
        row.field = field;
        row.button = button;
        row.icon = icon;
    });
}

// `close` comes from the HUD and looks up the screen's toggle when clicked, because the toggle is
// created after this template is instantiated.
HudTemplates::TemplatePtr HudTemplates::InventoryScreen(std::function<void()> close) {
    return Make("InventoryScreen", [close](GameObject& root) {
        const Vector4 Dim{0.8f, 0.8f, 0.86f, 1.0f};
        Stretch(root);
        // Stops every pointer: nothing under the screen (the joystick) hears a press on it.
        GameObject& backdrop = Child(root, "Backdrop");
        Stretch(backdrop);
        AddImage(backdrop, "", {0.0f, 0.0f, 0.0f, 0.7f}).raycastTarget = true;
        GameObject& panel = Child(root, "Panel");
        Place(panel, {520.0f, 940.0f});
        AddImage(panel, HudSprites::Panel, {0.1f, 0.1f, 0.13f, 0.97f}).raycastTarget = true;

        // The blocks of the panel are stacked by hand, with y counted from its top edge: the
        // equipped slots span 98 to 194, the preview 204 to 440, the item list 478 to 664, the
        // summary 674 to 716, the stats 750 to 888. Making one taller means moving all those below
        // it; the panel ends at 940.
        GameObject& title = Child(panel, "Title");
        Top(title, {300.0f, 44.0f}, 20.0f, 14.0f);
        AddLeftText(title, "INVENTORY", 32.0f, true);
        GameObject& closeObject = Child(panel, "Close");
        Place(closeObject, {64.0f, 64.0f}, {-10.0f, -10.0f}, {1.0f, 1.0f}, {1.0f, 1.0f});
        // The button sits 10 units inside the top-right corner and is 64 wide, so it starts at x
        // 446, well clear of the title, which ends at 320.
        AddLabelledButton(closeObject, HudSprites::CancelButton, "X", 34.0f).AddListener(close);

        GameObject& equippedLabel = Child(panel, "EquippedLabel");
        Top(equippedLabel, {480.0f, 24.0f}, 20.0f, 72.0f);
        AddLeftText(equippedLabel, "Equipped", 20.0f, false, Dim);
        GameObject& equipped = Child(panel, "EquippedSlots");
        Top(equipped, {480.0f, 96.0f}, 20.0f, 98.0f);
        auto& equippedGrid = equipped.AddComponent<Engine::UI::GridLayout>();
        equippedGrid.cellSize = {96.0f, 96.0f};
        equippedGrid.spacing = {10.0f, 10.0f};
        equippedGrid.columns = 5;
        equippedGrid.centreRows = true;

        GameObject& preview = Child(panel, "Preview");
        Top(preview, {480.0f, 236.0f}, 20.0f, 204.0f);
        AddImage(preview, HudSprites::Panel, {0.17f, 0.17f, 0.22f, 1.0f});
        auto& previewCard = root.GetScene().InstantiateAs<Inventory::InventoryItemView>(
            *ItemCard(110.0f, true), &preview.GetTransform());
        // Places the card again, this time from the preview's corner, because its own builder
        // centred it.
        Top(previewCard.GetGameObject(), {110.0f, 110.0f}, 12.0f, 12.0f);
        // Makes one text line to the right of the card: x 136 is the card's 12 plus 110 and a gap
        // of 14. The box is 8 units higher than the font, so the name at y 10 ends at 44 and the
        // rarity can start at 48. Capturing by reference is fine here, as the lambda is used just
        // within this builder.
        auto line = [&](const char* name, float y, float fontSize, bool bold) -> Text& {
            GameObject& obj = Child(preview, name);
            Top(obj, {334.0f, fontSize + 8.0f}, 136.0f, y);
            return AddLeftText(obj, "", fontSize, bold);
        };
        Text& previewTitle = line("Name", 10.0f, 26.0f, true);
        Text& previewRarity = line("Rarity", 48.0f, 20.0f, false);
        Text& previewType = line("Type", 78.0f, 20.0f, false);
        Text& previewDamage = line("Damage", 108.0f, 20.0f, false);
        GameObject& fieldObject = Child(preview, "Description");
        // Ends at x 302, while the equip button, 160 wide and 12 in from the right edge of 480,
        // starts at 308. A wider description would run under the button.
        Top(fieldObject, {290.0f, 100.0f}, 12.0f, 130.0f);
        Text& previewField = AddLeftText(fieldObject, "", 17.0f, false, Dim);
        // Without wrapping, a long description would leave its box as one line.
        previewField.wrap = true;
        GameObject& equipObject = Child(preview, "EquipButton");
        Place(equipObject, {160.0f, 56.0f}, {-12.0f, 12.0f}, {1.0f, 0.0f}, {1.0f, 0.0f});
        Text* equipLabel = nullptr;
        // The label's address is wanted as well: the view gets both the words and the image of
        // this button, so it can change them.
        auto& equipButton =
            AddLabelledButton(equipObject, HudSprites::EquipButton, "Equip", 26.0f, White, &equipLabel);

        GameObject& itemsLabel = Child(panel, "ItemsLabel");
        Top(itemsLabel, {480.0f, 24.0f}, 20.0f, 450.0f);
        AddLeftText(itemsLabel, "Items", 20.0f, false, Dim);
        GameObject& items = Child(panel, "Items");
        // Exactly two rows of five: 5 times 88 plus 4 gaps of 10 is 480, and 2 times 88 plus one
        // gap is 186. A third row would start at y 674, on top of the summary.
        Top(items, {480.0f, 186.0f}, 20.0f, 478.0f);
        auto& itemsGrid = items.AddComponent<Engine::UI::GridLayout>();
        itemsGrid.cellSize = {88.0f, 88.0f};
        itemsGrid.spacing = {10.0f, 10.0f};
        itemsGrid.columns = 5;

        // Over the list in replace mode: the cards take no part, the hint says what does.
        GameObject& mask = Child(panel, "UnequipMask");
        // Covers the list and its label with a rim: it spans 446 to 668, against 450 to 664 for
        // what lies beneath, and reaches 10 units further on both sides.
        Top(mask, {500.0f, 222.0f}, 10.0f, 446.0f);
        AddImage(mask, HudSprites::Panel, {0.45f, 0.08f, 0.08f, 0.5f});
        GameObject& hint = Child(mask, "Hint");
        // The first 30 units of the mask, down to 476: this hides the "Items" label and ends 2
        // units above the first row of cards.
        Top(hint, {500.0f, 30.0f}, 0.0f, 0.0f);
        AddImage(hint, HudSprites::Panel, {0.35f, 0.06f, 0.06f, 1.0f});
        GameObject& hintText = Child(hint, "Text");
        Stretch(hintText);
        AddText(hintText, "Tap an equipped weapon to replace it", 19.0f, true);
        // Hidden at first; the view holds the reference for switching to replace mode.
        mask.SetActive(false);

        GameObject& summary = Child(panel, "Summary");
        // Five cells of 92 with 4 gaps of 5 fill the 480 units exactly.
        Top(summary, {480.0f, 42.0f}, 20.0f, 674.0f);
        auto& summaryGrid = summary.AddComponent<Engine::UI::GridLayout>();
        summaryGrid.cellSize = {92.0f, 42.0f};
        summaryGrid.spacing = {5.0f, 0.0f};
        summaryGrid.columns = 5;
        // The order here is the order on screen, from the left. The captions are short forms for
        // the narrow cells. A sixth entry would start a second row, for which the one-row box has
        // no room.
        const std::pair<Unit::StatType, const char*> summaries[] = {{Unit::StatType::Damage, "DPS"},
                                                                    {Unit::StatType::Health, "Health"},
                                                                    {Unit::StatType::HealthRegen, "Regen"},
                                                                    {Unit::StatType::AttackRange, "Range"},
                                                                    {Unit::StatType::MovementSpeed, "Speed"}};
        for (const auto& [type, caption] : summaries) {
            // The stat's name in the object's name tells the cells apart in the scene.
            GameObject& cell = Child(summary, std::string("Summary") + Unit::StatTypeName(type));
            Place(cell, {92.0f, 42.0f});
            GameObject& captionObject = Child(cell, "Caption");
            // Caption and value share the cell's 42 units: the caption takes 0 to 16, the value 17
            // to 41.
            Top(captionObject, {92.0f, 16.0f}, 0.0f, 0.0f);
            AddText(captionObject, caption, 14.0f, false, Dim);
            GameObject& valueObject = Child(cell, "Value");
            Top(valueObject, {92.0f, 24.0f}, 0.0f, 17.0f);
            Text& value = AddText(valueObject, "", 18.0f, true);
            auto& summaryView = cell.AddComponent<Inventory::InventoryStatView>();
            // Tells this cell's view which stat it shows; the five cells are otherwise alike.
            summaryView.statType = type;
            summaryView.valueField = value;
        }
        GameObject& statsLabel = Child(panel, "StatsLabel");
        Top(statsLabel, {480.0f, 24.0f}, 20.0f, 722.0f);
        AddLeftText(statsLabel, "Stats: tap an icon for its breakdown", 18.0f, false, Dim);
        GameObject& stats = Child(panel, "Stats");
        // Three rows of ten: 10 times 42 plus 9 gaps of 6 is 474 of 480, and 3 times 42 plus 2
        // gaps is 138. More than 30 stats would run beyond the box.
        Top(stats, {480.0f, 138.0f}, 20.0f, 750.0f);
        auto& statsGrid = stats.AddComponent<Engine::UI::GridLayout>();
        statsGrid.cellSize = {42.0f, 42.0f};
        statsGrid.spacing = {6.0f, 6.0f};
        statsGrid.columns = 10;

        auto& view = root.AddComponent<Inventory::InventoryView>();
        // The three template sizes repeat the cell sizes of the grids they fill: 96 for the
        // equipped slots, 88 for the items, 42 for the stats. Change each pair together.
        view.slotTemplate = ItemSlot(96.0f);
        view.template_ = ItemCard(88.0f, false);
        view.statTemplate = StatRow(42.0f);
        view.equippedSlotsContainer = equipped.GetTransform();
        view.slotsContainer = items.GetTransform();
        view.statsContainer = stats.GetTransform();
        view.itemPreviewRoot = preview;
        view.itemPreview = previewCard;
        view.itemPreviewTitle = previewTitle;
        view.itemPreviewField = previewField;
        // Filled in by AddLabelledButton above, so it isn't null here.
        view.itemPreviewEquipText = *equipLabel;
        view.itemPreviewRarity = previewRarity;
        view.itemPreviewType = previewType;
        view.itemPreviewDamage = previewDamage;
        view.unequipMask = mask;
        // AddLabelledButton returns the button, not the image it added, so the image is fetched
        // back from the object. The view gets it together with the names of the green and the red
        // sprite.
        view.equipButton = *equipObject.GetComponent<Image>();
        view.equipButtonSprite = HudSprites::EquipButton;
        view.cancelButtonSprite = HudSprites::CancelButton;
        equipButton.AddListener(Calls(view, &Inventory::InventoryView::Equip));
    });
}

HudTemplates::TemplatePtr HudTemplates::Hotbar(std::function<void()> bag) {
    return Make("Hotbar", [bag](GameObject& root) {
        // Rests 8 units above the bottom edge, centred. The slots hang on its left side and the
        // bag on its right: 310 and 72 of 400 leave 18 between them.
        Place(root, {400.0f, 72.0f}, {0.0f, 8.0f}, {0.5f, 0.0f}, {0.5f, 0.0f});
        GameObject& slots = Child(root, "Slots");
        // Room for four slots: 4 times 70 plus 3 gaps of 10 is 310. A fifth would end at 390,
        // beyond the bag's left edge at 328.
        Place(slots, {310.0f, 70.0f}, {0.0f, 0.0f}, {0.0f, 0.5f}, {0.0f, 0.5f});
        auto& grid = slots.AddComponent<Engine::UI::GridLayout>();
        grid.cellSize = {70.0f, 70.0f};
        grid.spacing = {10.0f, 10.0f};
        // More columns than fit the width, so up to eight slots stay in one row and don't wrap
        // below the bar.
        grid.columns = 8;
        // The slot size has to match the grid's cell size.
        slots.AddComponent<Inventory::ItemsHotbarView>().template_ = ItemSlot(70.0f);
        GameObject& bagObject = Child(root, "Bag");
        Place(bagObject, {72.0f, 72.0f}, {0.0f, 0.0f}, {1.0f, 0.5f}, {1.0f, 0.5f});
        AddImage(bagObject, HudSprites::Bag);
        // The handler is the HUD's: it looks up the inventory at the click, since the inventory is
        // created after the hotbar.
        bagObject.AddComponent<Engine::UI::Button>().AddListener(bag);
    });
}

HudTemplates::TemplatePtr HudTemplates::SpawnerView() {
    return Make("SpawnerView", [](GameObject& root) {
        Place(root, {150.0f, 62.0f});
        GameObject& panel = Child(root, "Panel");
        Stretch(panel);
        AddImage(panel, HudSprites::Panel, Shade);
        GameObject& titleObject = Child(panel, "Title");
        Place(titleObject, {140.0f, 20.0f}, {0.0f, -4.0f}, {0.5f, 1.0f}, {0.5f, 1.0f});
        Text& title = AddText(titleObject, "", 15.0f);
        GameObject& secondsObject = Child(panel, "Cooldown");
        Place(secondsObject, {140.0f, 24.0f}, {0.0f, 0.0f});
        Text& seconds = AddText(secondsObject, "", 22.0f, true);
        GameObject& back = Child(panel, "Back");
        Place(back, {130.0f, 8.0f}, {0.0f, 7.0f}, {0.5f, 0.0f}, {0.5f, 0.0f});
        AddImage(back, HudSprites::BarBack, {0.1f, 0.1f, 0.1f, 0.85f});
        GameObject& fill = Child(back, "Fill");
        // A child of the bar's back, so the inset counts from the back and not from the panel: 128
        // by 6 inside 130 by 8.
        Stretch(fill, 1.0f);
        Image& progress = AddImage(fill, HudSprites::BarFill, {1.0f, 0.75f, 0.2f, 1.0f});
        // Hidden until the spawner's group is dead and the countdown runs.
        panel.SetActive(false);

        auto& view = root.AddComponent<UI::SpawnerView>();
        view.root = panel;
        view.titleField = title;
        view.cooldownField = seconds;
        view.progress = progress;
    });
}

HudTemplates::TemplatePtr HudTemplates::GateOpenLabel() {
    return Make("GateOpenLabel", [](GameObject& root) {
        Place(root, {500.0f, 60.0f}, {0.0f, -70.0f}, {0.5f, 1.0f}, {0.5f, 1.0f});
        Text& label = AddText(root, "A GATE HAS OPENED", 36.0f, true, {1.0f, 0.9f, 0.45f, 1.0f});
        // Disables the text and not the object, because the view sits on the same object and would
        // be switched off with it.
        label.enabled = false;
        root.AddComponent<GateOpenView>().text = label;
    });
}

HudTemplates::TemplatePtr HudTemplates::AdOffer() {
    return Make("AdOffer", [](GameObject& root) {
        // Anchored to the middle of the right edge but placed by its centre: 90 units in with a
        // half-width of 75 leaves 15 free at the edge. It stands 140 above the middle.
        Place(root, {150.0f, 170.0f}, {-90.0f, 140.0f}, {1.0f, 0.5f});
        GameObject& offer = Child(root, "Button");
        Stretch(offer);
        AddImage(offer, HudSprites::Button, {1.0f, 0.8f, 0.35f, 1.0f});
        auto& button = offer.AddComponent<Engine::UI::Button>();
        GameObject& heading = Child(offer, "Heading");
        Place(heading, {140.0f, 26.0f}, {0.0f, -8.0f}, {0.5f, 1.0f}, {0.5f, 1.0f});
        AddText(heading, "Watch ad", 20.0f, true, {0.2f, 0.1f, 0.0f, 1.0f});
        GameObject& iconObject = Child(offer, "Icon");
        Place(iconObject, {56.0f, 56.0f}, {-30.0f, 12.0f});
        Image& icon = AddImage(iconObject, "");
        GameObject& valueObject = Child(offer, "Value");
        Place(valueObject, {80.0f, 40.0f}, {32.0f, 12.0f});
        Text& value = AddText(valueObject, "", 32.0f, true);
        // AddText centred it; from the left, the number starts at the same place next to the icon
        // however many digits it has.
        value.alignment = Text::Alignment::Left;
        GameObject& back = Child(offer, "TimerBack");
        Place(back, {130.0f, 30.0f}, {0.0f, 10.0f}, {0.5f, 0.0f}, {0.5f, 0.0f});
        AddImage(back, HudSprites::BarBack, {0.1f, 0.1f, 0.1f, 0.85f});
        GameObject& fill = Child(back, "Fill");
        Stretch(fill, 2.0f);
        Image& timer = AddImage(fill, HudSprites::BarFill, {0.35f, 0.8f, 1.0f, 1.0f});
        GameObject& secondsObject = Child(back, "Seconds");
        // Made after the fill so the seconds stay readable over it. Both belong to the back, so
        // they move with it.
        Stretch(secondsObject);
        Text& seconds = AddText(secondsObject, "", 20.0f, true);
        // No offer stands when the scene starts. The view is on the root, outside the object that
        // is switched off here.
        offer.SetActive(false);

        auto& view = root.AddComponent<Integrations::Ads::AdView>();
        view.root = offer;
        view.value = value;
        view.timer = timer;
        view.timerText = seconds;
        view.icon = icon;
        view.button = button;
    });
}

HudTemplates::TemplatePtr HudTemplates::Joystick() {
    return Make("Joystick", [](GameObject& root) {
        // The whole screen takes presses, so the pad can jump under any finger.
        Stretch(root);
        GameObject& pad = Child(root, "Pad");
        // Resting place 300 units below the middle of the screen. The rects are kept because the
        // joystick is given these, not the images.
        RectTransform& padRect = Place(pad, {200.0f, 200.0f}, {0.0f, -300.0f});
        AddImage(pad, HudSprites::JoystickPad, {1.0f, 1.0f, 1.0f, 0.55f});
        GameObject& knob = Child(pad, "Knob");
        // A child of the pad, so it moves along when the pad jumps to a finger, and its position
        // counts from the pad's centre.
        RectTransform& knobRect = Place(knob, {90.0f, 90.0f});
        AddImage(knob, HudSprites::JoystickKnob, {1.0f, 1.0f, 1.0f, 0.9f});
        auto& joystick = root.AddComponent<Player::Input::Joystick>();
        joystick.pad = padRect;
        joystick.stick = knobRect;
    });
}

namespace {

// Centred across the panel, with `y` counted down from the panel's top edge to the button's top
// edge. `label` is passed through to AddLabelledButton.
Engine::UI::Button& MenuButton(GameObject& parent, const char* name, std::string words, Vector2 size, float y,
                               Text** label = nullptr) {
    GameObject& obj = Child(parent, name);
    Place(obj, size, {0.0f, -y}, {0.5f, 1.0f}, {0.5f, 1.0f});
    return AddLabelledButton(obj, HudSprites::Button, std::move(words), 26.0f, DarkLabel, label);
}

// The frame shared by the pause menu and the settings: a centred panel with its title between 20
// and 68 units below the top. Buttons have to start below that; the first ones do at 90 and 86.
GameObject& MenuPanel(GameObject& parent, const char* name, Vector2 size, const char* title) {
    GameObject& panel = Child(parent, name);
    Place(panel, size);
    AddImage(panel, HudSprites::Panel, {0.1f, 0.1f, 0.13f, 0.96f}).raycastTarget = true;
    GameObject& heading = Child(panel, "Title");
    // As wide as the panel less 20 on each side, so 320 for the 360-unit menu.
    Place(heading, {size.x - 40.0f, 48.0f}, {0.0f, -20.0f}, {0.5f, 1.0f}, {0.5f, 1.0f});
    AddText(heading, title, 36.0f, true, {1.0f, 0.85f, 0.3f, 1.0f});
    return panel;
}

}  // namespace

HudTemplates::TemplatePtr HudTemplates::PlayerHealthPanel() {
    return Make("PlayerHealthPanel", [](GameObject& root) {
        // Ends 40 units below the top edge; the objective line starts at 46, so a taller panel
        // would run into it.
        Top(root, {210.0f, 30.0f}, 10.0f, 10.0f);
        GameObject& back = Child(root, "Back");
        Stretch(back);
        AddImage(back, HudSprites::BarBack, {0.05f, 0.05f, 0.05f, 0.85f});
        GameObject& fill = Child(root, "Fill");
        Stretch(fill, 3.0f);
        Image& fillImage = AddImage(fill, HudSprites::BarFill, {0.35f, 0.85f, 0.3f, 1.0f});
        GameObject& value = Child(root, "Value");
        Stretch(value);
        Text& number = AddText(value, "", 19.0f, true);
        auto& view = root.AddComponent<PlayerHealthView>();
        view.fill = fillImage;
        view.value = number;
    });
}

HudTemplates::TemplatePtr HudTemplates::ObjectiveLine() {
    return Make("ObjectiveLine", [](GameObject& root) {
        // From the left edge to the pause button; a long objective on a large UI scale takes two lines.
        RectTransform& rect = Place(root, {0.0f, 44.0f}, {12.0f, -46.0f}, {0.0f, 1.0f}, {0.0f, 1.0f});
        // Place has set a fixed point and no width; spreading the anchors along the top edge makes
        // the width follow the canvas. The pivot stays at the top left.
        rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        // The canvas's width less 88, starting at 12, ends 76 units before the right edge. The
        // pause button starts 66 before it, so 10 stay free. On a canvas 540 wide the line is 452
        // and ends at 464.
        rect.SetSizeDelta({-88.0f, 44.0f});
        rect.SetAnchoredPosition({12.0f, -46.0f});
        Text& line = AddLeftText(root, "", 18.0f, true, {1.0f, 0.95f, 0.75f, 1.0f});
        line.wrap = true;
        root.AddComponent<ObjectiveView>().line = line;
    });
}

// The menu is instantiated after this button, so the HUD's `pause` finds it at the click and does
// nothing when there is none.
HudTemplates::TemplatePtr HudTemplates::PauseButton(std::function<void()> pause) {
    return Make("PauseButton", [pause](GameObject& root) {
        Place(root, {56.0f, 56.0f}, {-10.0f, -10.0f}, {1.0f, 1.0f}, {1.0f, 1.0f});
        AddLabelledButton(root, HudSprites::Button, "II", 26.0f, DarkLabel).AddListener(pause);
    });
}

HudTemplates::TemplatePtr HudTemplates::DefeatNotice() {
    return Make("DefeatNotice", [](GameObject& root) {
        // Placed by its centre, so the notice spans 142 to 238 below the top.
        Place(root, {480.0f, 96.0f}, {0.0f, -190.0f}, {0.5f, 1.0f});
        GameObject& notice = Child(root, "Notice");
        Stretch(notice);
        AddImage(notice, HudSprites::Panel, {0.35f, 0.05f, 0.05f, 0.85f});
        GameObject& title = Child(notice, "Title");
        Place(title, {460.0f, 44.0f}, {0.0f, -8.0f}, {0.5f, 1.0f}, {0.5f, 1.0f});
        AddText(title, "Defeated", 34.0f, true, {1.0f, 0.8f, 0.7f, 1.0f});
        GameObject& line = Child(notice, "Line");
        // Hangs from the bottom edge while the title hangs from the top: the title ends at 52 and
        // this starts at 56 of the 96 units.
        Place(line, {460.0f, 30.0f}, {0.0f, 10.0f}, {0.5f, 0.0f}, {0.5f, 0.0f});
        AddText(line, "Back at the firecamp: stand by it to heal", 20.0f);
        root.AddComponent<DefeatView>().root = notice;
    });
}

HudTemplates::TemplatePtr HudTemplates::Hints() {
    return Make("Hints", [](GameObject& root) {
        // Above the joystick's resting place and the hotbar; HintsView shrinks it to the canvas's width.
        Place(root, {500.0f, 190.0f}, {0.0f, 180.0f}, {0.5f, 0.0f}, {0.5f, 0.0f});
        GameObject& panel = Child(root, "Panel");
        Stretch(panel);
        AddImage(panel, HudSprites::Panel, {0.08f, 0.1f, 0.16f, 0.96f});
        const char* lines[] = {
            "Drag anywhere (or W A S D, arrows, a pad's stick) to steer; your creature strikes on its own.",
            "Over the nearest enemy: the top row is what it drops, the row below how its armour takes "
            "each weapon type.",
        };
        // Each hint has 60 units for its wrapped words and starts 64 after the one before: 10 to
        // 70 and 74 to 134. The button takes 136 to 180 of the panel's 190, so a third hint needs
        // a higher panel.
        float y = 10.0f;
        for (const char* words : lines) {
            GameObject& line = Child(panel, "Line");
            Top(line, {476.0f, 60.0f}, 12.0f, y);
            AddLeftText(line, words, 18.0f).wrap = true;
            y += 64.0f;
        }
        GameObject& ok = Child(panel, "GotIt");
        Place(ok, {140.0f, 44.0f}, {-10.0f, 10.0f}, {1.0f, 0.0f}, {1.0f, 0.0f});
        auto& button = AddLabelledButton(ok, HudSprites::Button, "Got it", 22.0f, DarkLabel);
        auto& view = root.AddComponent<HintsView>();
        view.root = panel;
        // On the root, above the panel: the hints can be made invisible for a while under another
        // screen without changing whether the panel is active, which is what Showing() reports.
        view.fade = root.AddComponent<Engine::UI::CanvasGroup>();
        button.AddListener(Calls(view, &HintsView::Dismiss));
    });
}

HudTemplates::TemplatePtr HudTemplates::PauseMenu() {
    return Make("PauseMenu", [](GameObject& root) {
        using Screens::SettingsView;
        Stretch(root);
        // Holds the dim and both panels, so switching off this one object hides the whole menu
        // while the component on the root stays active.
        GameObject& screen = Child(root, "Screen");
        Stretch(screen);
        // The dim over the frozen world; it stops every pointer.
        GameObject& backdrop = Child(screen, "Backdrop");
        Stretch(backdrop);
        AddImage(backdrop, "", {0.0f, 0.0f, 0.0f, 0.6f}).raycastTarget = true;

        // Added before the panels because the button handlers need it; its references to them are
        // filled in at the end.
        auto& menu = root.AddComponent<Screens::PauseMenu>();
        GameObject& menuPanel = MenuPanel(screen, "Menu", {360.0f, 350.0f}, "PAUSED");
        const Vector2 wide{280.0f, 64.0f};
        // Three buttons 64 high, 80 apart, leave gaps of 16. The last ends at 314 of the panel's
        // 350.
        MenuButton(menuPanel, "Resume", "Resume", wide, 90.0f)
            .AddListener(Calls(menu, &Screens::PauseMenu::Resume));
        MenuButton(menuPanel, "Settings", "Settings", wide, 170.0f)
            .AddListener(Calls(menu, &Screens::PauseMenu::ShowSettings));
        MenuButton(menuPanel, "Quit", "Save and quit", wide, 250.0f)
            .AddListener(Calls(menu, &Screens::PauseMenu::Quit));

        // Centred like the menu, larger and made after it, so it would cover the menu if both were
        // active.
        GameObject& settingsPanel = MenuPanel(screen, "Settings", {460.0f, 640.0f}, "SETTINGS");
        auto& view = settingsPanel.AddComponent<SettingsView>();
        // One row per setting, top to bottom: the view's field that takes the row's text, and the
        // method its button calls. Pointers to members let one loop build all six; a new setting
        // needs an entry here and a higher panel.
        const std::pair<Engine::Scene::Ref<Text> SettingsView::*, void (SettingsView::*)()> rows[] = {
            {&SettingsView::soundLabel, &SettingsView::ToggleSound},
            {&SettingsView::musicLabel, &SettingsView::ToggleMusic},
            {&SettingsView::hapticsLabel, &SettingsView::ToggleHaptics},
            {&SettingsView::uiScaleLabel, &SettingsView::CycleUiScale},
            {&SettingsView::joystickModeLabel, &SettingsView::ToggleJoystickMode},
            {&SettingsView::joystickSizeLabel, &SettingsView::CycleJoystickSize},
        };
        float y = 86.0f;
        for (const auto& [label, step] : rows) {
            // MenuButton writes the label's address here before it is used below. The words start
            // out empty, as the view holds the label.
            Text* text = nullptr;
            MenuButton(settingsPanel, "Setting", "", {400.0f, 58.0f}, y, &text)
                .AddListener(Calls(view, step));
            // Sets the view's field that this row names, so the view can reach the label of each
            // button.
            view.*label = *text;
            y += 70.0f;
        }
        // After six rows `y` is 86 plus 6 times 70, or 506. The button starts at 520 and ends at
        // 578 of 640. Its handler goes to the menu component, which holds both panels, not to the
        // settings view.
        MenuButton(settingsPanel, "Back", "Back", {200.0f, 58.0f}, y + 14.0f)
            .AddListener(Calls(menu, &Screens::PauseMenu::ShowMenu));

        menu.root = screen;
        menu.menu = menuPanel;
        menu.settings = settingsPanel;
        // Just one of the two panels may show at a time, and the menu comes first.
        settingsPanel.SetActive(false);
    });
}

}  // namespace Codebase::UI
