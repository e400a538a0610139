#include "Codebase/UI/Inventory/InventoryLayout.h"

#include <string>
#include <utility>

#include "Codebase/UI/HudSprites.h"
#include "Codebase/UI/Inventory/InventoryItemView.h"
#include "Codebase/UI/Inventory/InventoryStatView.h"
#include "Codebase/UI/Inventory/InventoryView.h"
#include "Codebase/UI/Inventory/ItemCardLayout.h"
#include "Codebase/UI/Inventory/ItemGridScroll.h"
#include "Codebase/UI/Inventory/StatView.h"
#include "Codebase/UI/ShapeArranger.h"
#include "Engine/Scene/Scene.h"

namespace Codebase::UI::Inventory {

using Engine::Scene::GameObject;
using Engine::Scene::Vector4;
using Engine::UI::Text;

namespace {

// A stat row (StatView) of the stats grid: the stat's icon as a button.
LayoutBuilder::TemplatePtr StatRow(float size) {
    return LayoutBuilder::Make("StatRow", [size](GameObject& root) {
        const LayoutBuilder row(root, Placement::At({size, size}));
        row.AddImage(HudSprites::Panel, {0.22f, 0.22f, 0.28f, 1.0f});
        Engine::UI::Image& icon = row.Child("Icon", Placement::Fill(3.0f)).AddImage("");
        Text& field = row.Child("Field", Placement::Fill()).AddText("", 14.0f);
        auto& button = row.Add<Engine::UI::Button>();
        auto& view = row.Add<StatView>();
        view.field = field;
        view.button = button;
        view.icon = icon;
    });
}

}  // namespace

LayoutBuilder::TemplatePtr InventoryLayout::Screen(std::function<void()> close) {
    return LayoutBuilder::Make("InventoryScreen", [close](GameObject& root) {
        const Vector4 Dim{0.8f, 0.8f, 0.86f, 1.0f};
        const LayoutBuilder screen(root, Placement::Fill());
        // Stops every pointer: nothing under the screen (the joystick) hears a press on it.
        screen.Child("Backdrop", Placement::Fill()).AddImage("", {0.0f, 0.0f, 0.0f, 0.7f}).raycastTarget =
            true;
        // Every part in both shapes: the portrait column, and two columns side by side. Landscape
        // places are from the panel's top-left too: the left column from x 20, the right from 520.
        auto& arranger = screen.Add<ShapeArranger>();
        auto part = [&arranger](const LayoutBuilder& parent, const char* name, const Placement& portrait,
                                const Placement& landscape) {
            const LayoutBuilder child = parent.Child(name, portrait);
            arranger.parts.push_back({child.Object(), portrait, landscape, {}});
            return child;
        };
        const LayoutBuilder panel =
            part(screen, "Panel", Placement::At({520.0f, 940.0f}), Placement::At({940.0f, 520.0f}));
        panel.AddImage(HudSprites::Panel, {0.1f, 0.1f, 0.13f, 0.97f}).raycastTarget = true;

        panel.Child("Title", Placement::FromTop({300.0f, 44.0f}, 20.0f, 14.0f))
            .AddLeftText("INVENTORY", 32.0f, true);
        panel.Child("Close", Placement::Pinned({64.0f, 64.0f}, {-10.0f, -10.0f}, Placement::TopRight))
            .AddLabelledButton(HudSprites::CancelButton, "X", 34.0f)
            .AddListener(close);

        part(panel, "EquippedLabel", Placement::FromTop({480.0f, 24.0f}, 20.0f, 72.0f),
             Placement::FromTop({480.0f, 24.0f}, 20.0f, 64.0f))
            .AddLeftText("Equipped", 20.0f, false, Dim);
        const LayoutBuilder equipped =
            part(panel, "EquippedSlots", Placement::FromTop({480.0f, 96.0f}, 20.0f, 98.0f),
                 Placement::FromTop({480.0f, 96.0f}, 20.0f, 90.0f));
        equipped.AddGrid({96.0f, 96.0f}, {10.0f, 10.0f}, 5).centreRows = true;

        const LayoutBuilder preview =
            part(panel, "Preview", Placement::FromTop({480.0f, 236.0f}, 20.0f, 204.0f),
                 Placement::FromTop({480.0f, 236.0f}, 20.0f, 196.0f));
        preview.AddImage(HudSprites::Panel, {0.17f, 0.17f, 0.22f, 1.0f});
        // The item's card and lines give way to a stat's breakdown while one is shown.
        const LayoutBuilder itemLines = preview.Child("ItemLines", Placement::Fill());
        auto& previewCard = root.GetScene().InstantiateAs<InventoryItemView>(
            *ItemCardLayout::Card(110.0f, true), &itemLines.Object().GetTransform());
        LayoutBuilder(previewCard.GetGameObject()).Place(Placement::FromTop({110.0f, 110.0f}, 12.0f, 12.0f));
        auto line = [&](const LayoutBuilder& parent, const char* name, float y, float fontSize,
                        bool bold) -> Text& {
            return parent.Child(name, Placement::FromTop({334.0f, fontSize + 8.0f}, 136.0f, y))
                .AddLeftText("", fontSize, bold);
        };
        Text& previewTitle = line(preview, "Name", 10.0f, 26.0f, true);
        Text& previewRarity = line(itemLines, "Rarity", 48.0f, 20.0f, false);
        Text& previewType = line(itemLines, "Type", 78.0f, 20.0f, false);
        Text& previewDamage = line(itemLines, "Damage", 108.0f, 20.0f, false);
        // Left of the equip button, from under the title to the panel's foot.
        Text& previewField = preview.Child("Description", Placement::FromTop({290.0f, 178.0f}, 12.0f, 48.0f))
                                 .AddLeftText("", 17.0f, false, Dim);
        const LayoutBuilder equipObject = preview.Child(
            "EquipButton", Placement::Pinned({160.0f, 56.0f}, {-12.0f, 12.0f}, Placement::BottomRight));
        Text* equipLabel = nullptr;
        auto& equipButton = equipObject.AddLabelledButton(HudSprites::EquipButton, "Equip", 26.0f,
                                                          LayoutBuilder::White, &equipLabel);

        part(panel, "ItemsLabel", Placement::FromTop({480.0f, 24.0f}, 20.0f, 450.0f),
             Placement::FromTop({400.0f, 24.0f}, 520.0f, 64.0f))
            .AddLeftText("Items", 20.0f, false, Dim);
        const LayoutBuilder items = part(panel, "Items", Placement::FromTop({480.0f, 186.0f}, 20.0f, 478.0f),
                                         Placement::FromTop({400.0f, 186.0f}, 520.0f, 90.0f));
        // Takes drags and the wheel between the cards too.
        items.AddImage("", {0.0f, 0.0f, 0.0f, 0.0f}).raycastTarget = true;
        auto& itemsGrid = items.AddGrid({88.0f, 88.0f}, {10.0f, 10.0f}, 5);
        auto scrollButton = [&](const char* name, float x, float wideX,
                                const char* arrow) -> Engine::UI::Button& {
            return part(panel, name, Placement::FromTop({56.0f, 30.0f}, x, 446.0f),
                        Placement::FromTop({56.0f, 30.0f}, wideX, 60.0f))
                .AddLabelledButton(HudSprites::Panel, arrow, 22.0f, LayoutBuilder::DarkLabel);
        };
        Engine::UI::Button& scrollUp = scrollButton("ItemsUp", 380.0f, 740.0f, "\u2191");
        Engine::UI::Button& scrollDown = scrollButton("ItemsDown", 444.0f, 804.0f, "\u2193");

        // Over the list in replace mode: the cards take no part, the hint says what does.
        const LayoutBuilder mask =
            part(panel, "UnequipMask", Placement::FromTop({500.0f, 222.0f}, 10.0f, 446.0f),
                 Placement::FromTop({420.0f, 222.0f}, 510.0f, 58.0f));
        mask.AddImage(HudSprites::Panel, {0.45f, 0.08f, 0.08f, 0.5f});
        // Across the mask's top, whatever its width.
        Placement acrossTop = Placement::Pinned({0.0f, 30.0f}, {0.0f, 0.0f}, Placement::Top);
        acrossTop.anchorMin = Placement::TopLeft;
        acrossTop.anchorMax = Placement::TopRight;
        const LayoutBuilder hint = mask.Child("Hint", acrossTop);
        hint.AddImage(HudSprites::Panel, {0.35f, 0.06f, 0.06f, 1.0f});
        hint.Child("Text", Placement::Fill()).AddText("Tap an equipped weapon to replace it", 19.0f, true);
        mask.Object().SetActive(false);

        const LayoutBuilder summary =
            part(panel, "Summary", Placement::FromTop({480.0f, 42.0f}, 20.0f, 674.0f),
                 Placement::FromTop({480.0f, 42.0f}, 20.0f, 450.0f));
        summary.AddGrid({92.0f, 42.0f}, {5.0f, 0.0f}, 5);
        const std::pair<Unit::StatType, const char*> summaries[] = {{Unit::StatType::Damage, "DPS"},
                                                                    {Unit::StatType::Health, "Health"},
                                                                    {Unit::StatType::HealthRegen, "Regen"},
                                                                    {Unit::StatType::AttackRange, "Range"},
                                                                    {Unit::StatType::MovementSpeed, "Speed"}};
        for (const auto& [type, caption] : summaries) {
            const LayoutBuilder cell = summary.Child(std::string("Summary") + Unit::StatTypeName(type),
                                                     Placement::At({92.0f, 42.0f}));
            cell.Child("Caption", Placement::FromTop({92.0f, 16.0f}, 0.0f, 0.0f))
                .AddText(caption, 14.0f, false, Dim);
            Text& value =
                cell.Child("Value", Placement::FromTop({92.0f, 24.0f}, 0.0f, 17.0f)).AddText("", 18.0f, true);
            auto& summaryView = cell.Add<InventoryStatView>();
            summaryView.statType = type;
            summaryView.valueField = value;
        }
        part(panel, "StatsLabel", Placement::FromTop({480.0f, 24.0f}, 20.0f, 722.0f),
             Placement::FromTop({400.0f, 24.0f}, 520.0f, 300.0f))
            .AddLeftText("Stats: tap an icon for its breakdown", 18.0f, false, Dim);
        const LayoutBuilder stats = part(panel, "Stats", Placement::FromTop({480.0f, 138.0f}, 20.0f, 750.0f),
                                         Placement::FromTop({400.0f, 138.0f}, 520.0f, 328.0f));
        arranger.grids.push_back({itemsGrid, 5, 4});
        arranger.grids.push_back({stats.AddGrid({42.0f, 42.0f}, {6.0f, 6.0f}, 10), 10, 8});

        auto& view = screen.Add<InventoryView>();
        view.slotTemplate = ItemCardLayout::Slot(96.0f);
        view.template_ = ItemCardLayout::Card(88.0f, false);
        view.statTemplate = StatRow(42.0f);
        view.equippedSlotsContainer = equipped.Object().GetTransform();
        view.slotsContainer = items.Object().GetTransform();
        view.statsContainer = stats.Object().GetTransform();
        view.itemPreviewRoot = preview.Object();
        view.itemPreviewLines = itemLines.Object();
        view.itemPreview = previewCard;
        view.itemPreviewTitle = previewTitle;
        view.itemPreviewField = previewField;
        view.itemPreviewEquipText = *equipLabel;
        view.itemPreviewRarity = previewRarity;
        view.itemPreviewType = previewType;
        view.itemPreviewDamage = previewDamage;
        view.unequipMask = mask.Object();
        view.equipButton = *equipObject.Object().GetComponent<Engine::UI::Image>();
        view.equipButtonSprite = HudSprites::EquipButton;
        view.cancelButtonSprite = HudSprites::CancelButton;
        equipButton.AddListener(Calls(view, &InventoryView::Equip));

        // After the screen's own component, so it sees this frame's cards.
        auto& scroll = items.Add<ItemGridScroll>();
        scroll.view = view;
        scroll.grid = itemsGrid;
        scroll.upButton = scrollUp.GetGameObject();
        scroll.downButton = scrollDown.GetGameObject();
        scrollUp.AddListener(Calls(scroll, &ItemGridScroll::ScrollUp));
        scrollDown.AddListener(Calls(scroll, &ItemGridScroll::ScrollDown));
    });
}

}  // namespace Codebase::UI::Inventory
