// The inventory screen on the arena fixture, built by the level's own builder: the sort, equip
// and unequip, replace mode, stat rows, the slot views and the screen's opening with its pause.
#include "Codebase/UI/Inventory/InventoryView.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Codebase/Arena.h"
#include "Codebase/Player/Input/Joystick.h"
#include "Codebase/UI/Inventory/BagBadge.h"
#include "Codebase/UI/Inventory/InventoryScreen.h"
#include "Codebase/UI/Inventory/ItemGridScroll.h"
#include "Codebase/UI/Inventory/ItemSlotView.h"
#include "Codebase/UI/Inventory/ItemsHotbarView.h"
#include "Codebase/UI/Inventory/StatView.h"
#include "Codebase/UI/TextSizes.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"

namespace {

using namespace Tests;
using Codebase::Core::World;
using Codebase::UI::Inventory::InventoryScreen;
using Codebase::UI::Inventory::InventoryView;
using Codebase::UI::Inventory::ItemGridScroll;
using Codebase::UI::Inventory::ItemSlotView;
using Codebase::UI::Inventory::StatView;
using ItemPtr = InventoryView::ItemPtr;

// Calls DisplayList on hand-built lists with no arena behind them, so a failure here points at the
// ordering itself and not at the scene or the cards.
TEST(InventoryViewList, ListsUnslottedItemsByRarityThenLevelKeepingTiesInOwnedOrder) {
    const auto common = MakeWeapon("stick", 1.0f);
    const auto other = MakeWeapon("twig", 1.0f);
    const auto rare = MakeWeapon("wand", 1.0f, Rarity::Rare);
    // The letter names the weapon and the digit the level: c is the stick, t the twig, r the rare
    // wand. The stick and the twig share a rarity, so t1 and c1 tie on both sort keys.
    const auto c3 = MakeItem(common, 3), r1 = MakeItem(rare, 1), c1 = MakeItem(common, 1),
               t1 = MakeItem(other, 1);
    struct Row {
        const char* name;
        std::vector<ItemPtr> items;
        std::vector<ItemPtr> slotted;
        std::vector<ItemPtr> listed;
    };
    // In the first row r1 comes last although its level is below that of c3, because rarity is
    // compared before level. In the second, t1 and c1 tie and t1 is owned first, so the result is
    // t1, c1, c3; a sort that is not stable could swap the two.
    const Row rows[] = {
        {"rarity, then level", {c3, r1, c1}, {}, {c1, c3, r1}},
        {"equal keys keep their order", {t1, c3, c1}, {}, {t1, c1, c3}},
        {"slotted items are left out", {c3, r1, c1}, {c1}, {c3, r1}},
        {"everything slotted", {c1}, {c1}, {}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(InventoryView::DisplayList(row.items, row.slotted), row.listed) << row.name;
    }
}

// Starts every test from the same state: the inventory screen open, the sword equipped in slot 0
// and selected, and the dagger as the one card in the list. Tests that need another state change
// the model or close the screen first.
class InventoryViewTest : public ::testing::Test {
protected:
    // The scene is loaded and stepped before the view and the screen are looked up. A failed
    // ASSERT in here makes gtest skip the test body, so the tests use both pointers without
    // checking them again.
    void SetUp() override {
        arena.Load();
        arena.Step();
        view = World::Get<InventoryView>();
        screen = World::Get<InventoryScreen>();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(screen, nullptr);
        // The sword is the arena's own first item, not one made here; at() throws if the fixture
        // ever stops providing it.
        sword = arena.Model().Items.at(0);
        dagger = MakeItem(MakeWeapon("dagger", 0.5f));
        // The flat +1 on AttackRange makes it visible in the player's stats whether the dagger is
        // worn. The lambda adds the modifier to the weapon before the item gets it.
        dagger->Config = [&] {
            auto c = MakeWeapon("dagger", 0.5f);
            c->StatModifiers.push_back(MakeModifier("dagger", StatType::AttackRange, ModifierType::Flat, 1.0f,
                                                    ModifierSource::Item));
            return c;
        }();
        // The second weapon slot is locked: the dagger stays in the list.
        arena.Model().AddItem(dagger, false);
        // The step after Open lets the view draw once, so that the label and the cards can be read
        // from the first line of a test.
        screen->Open();
        arena.Step();
    }

    std::string Label() const { return view->itemPreviewEquipText->text; }
    // Reads the models back from the drawn cards, in card order, and not from the player's model.
    // A list that was not redrawn after a change therefore shows up as a mismatch.
    std::vector<ItemPtr> Listed() const {
        std::vector<ItemPtr> out;
        for (const auto& card : view->SlotViews()) {
            out.push_back(card->Model());
        }
        return out;
    }
    std::shared_ptr<ItemSlotModel> Slot(int i) const { return arena.Model().ItemSlots.at(i); }

    Arena arena;
    InventoryView* view = nullptr;
    InventoryScreen* screen = nullptr;
    ItemPtr sword;
    ItemPtr dagger;
};

// Covers the case where a free slot exists, so Equip acts at once and never enters replace mode.
TEST_F(InventoryViewTest, EquipAndUnequipMoveTheCardAndFlipTheLabelWhileTheSelectionStays) {
    EXPECT_EQ(view->SelectedItem(), sword) << "the first owned item is selected on the first frame";
    EXPECT_EQ(Label(), "Unequip");
    EXPECT_EQ(Listed(), std::vector<ItemPtr>{dagger});
    // Without this the only unlocked weapon slot would be the sword's, and equipping the dagger
    // would start replace mode instead.
    Slot(1)->IsUnlocked = true;
    struct Row {
        const char* action;
        ItemPtr select;
        std::vector<ItemPtr> listed;
        const char* label;
        double range;  // the dagger's +1 comes and goes with it
    };
    // Taken while the sword is worn and the dagger is not. The third row expects the same value
    // with both taken off, so the sword must add nothing to AttackRange.
    const double base = arena.Model().GetStatValue(StatType::AttackRange);
    // The rows build on each other and cannot be reordered. The list goes from the dagger to
    // empty, back to the dagger, then to sword and dagger, then to the dagger again. In the third
    // row the sword comes first because the two tie on rarity and level and it was owned first.
    const Row rows[] = {
        {"equip the dagger", dagger, {}, "Unequip", base + 1.0},
        {"unequip it", dagger, {dagger}, "Equip", base},
        {"unequip the sword", sword, {sword, dagger}, "Equip", base},
        {"equip the sword back", sword, {dagger}, "Unequip", base},
    };
    for (const Row& row : rows) {
        view->SelectItem(row.select);
        // The same call equips or unequips, depending on whether the selected item sits in a slot,
        // so the rows differ in what they select and not in what they call.
        view->Equip();
        arena.Step();
        EXPECT_EQ(Listed(), row.listed) << row.action;
        EXPECT_EQ(view->SelectedItem(), row.select) << row.action;
        EXPECT_EQ(Label(), row.label) << row.action;
        EXPECT_DOUBLE_EQ(arena.Model().GetStatValue(StatType::AttackRange), row.range) << row.action;
    }
}

// Follows the path taken when no slot is free: Equip enters the mode, a second Equip cancels it,
// and selecting an equipped item while in the mode completes the swap.
TEST_F(InventoryViewTest, ReplaceModeIsEnteredCancelledAndCompletedByASwap) {
    view->SelectItem(dagger);
    // Slot 1 is locked and slot 0 holds the sword, so there is nowhere to put the dagger and the
    // view asks which item to take out.
    view->Equip();
    arena.Step();
    EXPECT_TRUE(view->UnequipState());
    EXPECT_EQ(Label(), "Cancel");
    EXPECT_TRUE(view->unequipMask->ActiveSelf());
    EXPECT_EQ(view->equipButton->sprite, view->cancelButtonSprite);

    view->Equip();
    arena.Step();
    EXPECT_FALSE(view->UnequipState());
    EXPECT_EQ(Label(), "Equip");
    EXPECT_FALSE(view->unequipMask->ActiveSelf());
    EXPECT_EQ(Slot(0)->ItemModel, sword) << "cancelling changes no equipment";

    view->Equip();
    // Kept to compare by address after the swap. The list holds one card before (the dagger) and
    // one after (the sword), so a view that compared lengths alone would go on showing the dagger.
    const auto* cardBefore = view->SlotViews().at(0).Get();
    view->SelectItem(dagger);  // a card of the list: nothing happens
    EXPECT_TRUE(view->UnequipState());
    view->SelectItem(sword);  // the equipped sword: the swap
    // The mode, the slot and the selection are checked before any step, so the swap has to happen
    // inside SelectItem; the cards and the label are read after the next step.
    EXPECT_FALSE(view->UnequipState());
    EXPECT_EQ(Slot(0)->ItemModel, dagger);
    EXPECT_EQ(view->SelectedItem(), dagger);
    arena.Step();
    EXPECT_EQ(Listed(), std::vector<ItemPtr>{sword}) << "rebuilt although its length did not change";
    EXPECT_EQ(view->SlotViews().at(0).Get(), cardBefore) << "the card came back from the pool";
    EXPECT_EQ(Label(), "Unequip");
}

// A stat and an item share the preview area, and this test switches between them in several
// orders. Which stat the found row shows does not matter, as the expected texts are taken from the
// row itself.
TEST_F(InventoryViewTest, AStatClickShowsTheStatClearsTheSelectionAndLeavesTheButtonIdle) {
    auto* row = arena.scene->FindObjectOfType<StatView>();
    ASSERT_NE(row, nullptr);
    // Asks for ActiveInHierarchy because the field also counts as hidden when a parent of it is
    // switched off, which ActiveSelf would miss.
    auto fieldShown = [this] { return view->itemPreviewField->GetGameObject().ActiveInHierarchy(); };
    EXPECT_FALSE(fieldShown()) << "a weapon's card has no stat breakdown";
    row->button->Click();
    EXPECT_EQ(view->SelectedItem(), nullptr);
    EXPECT_EQ(view->itemPreviewTitle->text, Codebase::Unit::StatTypeName(row->Stat()->Type));
    EXPECT_EQ(view->itemPreviewField->text, row->GetString());
    EXPECT_TRUE(fieldShown());
    // Picking a weapon again, also after closing and reopening, hides the breakdown; the next
    // stat click shows it.
    view->SelectItem(sword);
    screen->Close();
    arena.Step();
    screen->Open();
    arena.Step();
    EXPECT_FALSE(fieldShown());
    EXPECT_EQ(view->itemPreviewField->text, row->GetString()) << "written only by the stat click";
    row->button->Click();
    EXPECT_TRUE(fieldShown());
    EXPECT_FALSE(view->itemPreviewLines->ActiveSelf()) << "the item's card gives way to the stat";
    // A long breakdown (base, six modifiers, total) still fits its box, at a legible size.
    view->SelectStat("Damage", "Base: 1\na: +1\nb: +1\nc: +1\nd: +1\ne: +1\nf: +1\nTotal: 7");
    const float boxHeight = view->itemPreviewField->GetGameObject()
                                .RequireComponent<Engine::UI::RectTransform>()
                                .GetRect()
                                .height;
    // The text has eight lines: the base, six modifiers and the total. At the smallest size
    // allowed below, 12, the box must therefore be at least 96 high.
    EXPECT_LE(view->itemPreviewField->fontSize * 8.0f, boxHeight);
    EXPECT_GE(view->itemPreviewField->fontSize, 12.0f);
    row->button->Click();
    arena.Step();
    EXPECT_EQ(view->itemPreviewRarity->text, "Common") << "the item texts stay as they were";
    // The stat click above emptied the selection, so Equip has nothing to act on: the sword stays
    // in slot 0 and the dagger in the list.
    view->Equip();
    EXPECT_EQ(Slot(0)->ItemModel, sword);
    EXPECT_EQ(Listed(), std::vector<ItemPtr>{dagger});

    // In replace mode a stat click leaves nothing to put in: a swap click is ignored, a card
    // click selects again.
    view->SelectItem(dagger);
    view->Equip();
    // This drops the dagger as the item to put in but does not leave replace mode. The click on
    // the sword that follows thus finds no replacement and must not empty slot 0. Once the dagger
    // is selected again, the next click on the sword completes the swap.
    row->button->Click();
    view->SelectItem(sword);
    EXPECT_TRUE(view->UnequipState());
    EXPECT_EQ(Slot(0)->ItemModel, sword);
    view->SelectItem(dagger);
    EXPECT_EQ(view->SelectedItem(), dagger);
    view->SelectItem(sword);
    EXPECT_EQ(Slot(0)->ItemModel, dagger);
}

// Checks the slot views under the hotbar against the slot models, including states that the screen
// itself does not lead to here, such as an item in a locked slot.
TEST_F(InventoryViewTest, SlotViewsDrawLockEmptinessItemAndHighlight) {
    auto* hotbar = arena.scene->FindObjectOfType<Codebase::UI::Inventory::ItemsHotbarView>();
    ASSERT_NE(hotbar, nullptr);
    const auto& children = hotbar->GetTransform().Children();
    ASSERT_EQ(children.size(), arena.Model().ItemSlots.size()) << "every slot, locked ones too";
    // Relies on child i drawing slot i, which is why the number of children is asserted first.
    auto slotView = [&](int i) -> ItemSlotView& {
        return children.at(static_cast<std::size_t>(i))->GetGameObject().RequireComponent<ItemSlotView>();
    };
    struct Row {
        const char* name;
        int slot;
        std::function<void()> change;
        bool lock;
        bool icon;
        bool highlight;
        const char* level;
    };
    // The rows share one state. Selecting the dagger takes the highlight off slot 0, as the dagger
    // is in no slot yet. When it is then written straight into slot 1 it is still selected, so
    // that slot is highlighted with its lock still drawn. The last row changes nothing but the
    // level, so the view has to notice a change inside the item as well as a change of item.
    const Row rows[] = {
        {"a filled selected slot", 0, [] {}, false, true, true, "1"},
        {"deselected", 0, [&] { view->SelectItem(dagger); }, false, true, false, "1"},
        {"a locked empty slot", 1, [] {}, true, false, false, ""},
        {"a locked slot holding an item", 1, [&] { Slot(1)->ItemModel = dagger; }, true, true, true, "1"},
        {"its level raised", 1, [&] { dagger->Level = 4; }, true, true, true, "4"},
    };
    for (const Row& row : rows) {
        row.change();
        arena.Step();
        ItemSlotView& v = slotView(row.slot);
        EXPECT_EQ(v.locker->ActiveSelf(), row.lock) << row.name;
        EXPECT_EQ(v.icon->enabled, row.icon) << row.name;
        // The type and rarity mark follows the icon, so one expected value serves both.
        EXPECT_EQ(v.typeAndRarity->enabled, row.icon) << row.name;
        EXPECT_EQ(v.selected->enabled, row.highlight) << row.name;
        EXPECT_EQ(v.levelField->text, row.level) << row.name;
    }
    // A click on the empty armour slot changes nothing; one on a filled slot selects its item.
    view->SelectItem(sword);
    slotView(2).button->Click();
    EXPECT_EQ(view->SelectedItem(), sword);
    // Slot 1 is still locked here; a lock does not stop a click from selecting the item in the
    // slot.
    slotView(1).button->Click();
    EXPECT_EQ(view->SelectedItem(), dagger);
}

TEST_F(InventoryViewTest, TheScreenPausesTheWorldAndKeysAndTheBagOpenAndCloseIt) {
    using Engine::UI::EventSystem;
    using Engine::UI::KeyCode;
    EXPECT_TRUE(arena.scene->WorldPaused());
    const float clock = arena.scene->ElapsedTime();
    const Vector3 at = arena.Player().GetTransform().Position();
    // The stick is pushed so that a creature standing still for 30 steps proves the pause and not
    // a lack of input.
    World::Require<Codebase::Player::Input::Joystick>().SetExternalInput({1.0f, 0.0f});
    arena.Step(30);
    EXPECT_EQ(arena.scene->ElapsedTime(), clock);
    EXPECT_EQ(arena.Player().GetTransform().Position(), at);
    EXPECT_TRUE(EventSystem::KeyDown(*arena.scene, KeyCode::Escape));
    EXPECT_FALSE(screen->IsOpen());
    EXPECT_FALSE(arena.scene->WorldPaused());
    // A closed screen leaves Escape to the pause menu, and the next Escape resumes.
    EXPECT_TRUE(EventSystem::KeyDown(*arena.scene, KeyCode::Escape));
    // The inventory stays shut while the world is paused again, so this pause comes from the pause
    // menu and not from a reopened screen.
    EXPECT_FALSE(screen->IsOpen());
    EXPECT_TRUE(arena.scene->WorldPaused());
    EXPECT_TRUE(EventSystem::KeyDown(*arena.scene, KeyCode::Escape));
    EXPECT_FALSE(arena.scene->WorldPaused());
    EXPECT_TRUE(EventSystem::KeyDown(*arena.scene, KeyCode::I));
    EXPECT_TRUE(screen->IsOpen());
    EXPECT_TRUE(EventSystem::KeyDown(*arena.scene, KeyCode::Tab));
    EXPECT_FALSE(screen->IsOpen());
    arena.Step();
    // Compared with the time taken while the screen was first open: the clock had stood still
    // until now and has to move again after one step with everything closed.
    EXPECT_GT(arena.scene->ElapsedTime(), clock);

    // A press on the bag button opens the screen and never reaches the joystick under it.
    Engine::Scene::GameObject* bag = arena.scene->Find("Bag");
    ASSERT_NE(bag, nullptr);
    Vector3 corners[4];
    bag->RequireComponent<Engine::UI::RectTransform>().GetWorldCorners(corners);
    // Corners 0 and 2 are the bottom-left and top-right ones, so half their sum is the middle of
    // the button.
    const Vector2 centre = 0.5f * (Vector2(corners[0]) + Vector2(corners[2]));
    EventSystem::PointerDown(*arena.scene, 0, centre);
    // Checked between the press and the release, since a joystick that had wrongly taken the press
    // might already have let go of it after PointerUp.
    EXPECT_FALSE(World::Require<Codebase::Player::Input::Joystick>().IsPressed());
    EventSystem::PointerUp(*arena.scene, 0, centre);
    EXPECT_TRUE(screen->IsOpen());
}

// Twelve cards in rows of five make three rows. Two are shown at a time, so the first visible row
// can be 0 or 1 and nothing else.
TEST_F(InventoryViewTest, AnItemGridFullerThanItsRowsScrollsByWheelDragAndItsButtons) {
    // Eleven spares and the dagger give twelve cards. The names must differ, because adding a
    // weapon that is already owned raises its level instead of adding a card.
    for (int i = 0; i < 11; ++i) {
        arena.Model().AddItem(MakeItem(MakeWeapon("spare" + std::to_string(i), 1.0f)), false);
    }
    arena.Step();
    auto* scroll = arena.scene->FindObjectOfType<ItemGridScroll>();
    ASSERT_NE(scroll, nullptr);
    ASSERT_EQ(view->SlotViews().size(), 12u) << "three rows of five, two shown";
    // The cards shown, as their indices in the list.
    auto shown = [this] {
        std::vector<int> out;
        for (std::size_t i = 0; i < view->SlotViews().size(); ++i) {
            // Cards outside the view stay in SlotViews and are switched off, so their indices hold
            // while scrolling and the active ones tell which rows are shown.
            if (view->SlotViews()[i]->GetGameObject().ActiveSelf()) {
                out.push_back(static_cast<int>(i));
            }
        }
        return out;
    };
    // The end is left out: range(5, 12) gives 5 to 11.
    auto range = [](int from, int to) {
        std::vector<int> out;
        for (int i = from; i < to; ++i) {
            out.push_back(i);
        }
        return out;
    };
    auto centre = [this](const char* name) {
        Vector3 corners[4];
        arena.scene->Find(name)->RequireComponent<Engine::UI::RectTransform>().GetWorldCorners(corners);
        return 0.5f * (Vector2(corners[0]) + Vector2(corners[2]));
    };
    auto buttonShown = [this](const char* name) { return arena.scene->Find(name)->ActiveSelf(); };
    EXPECT_EQ(shown(), range(0, 10));
    EXPECT_FALSE(buttonShown("ItemsUp"));
    EXPECT_TRUE(buttonShown("ItemsDown"));

    using Engine::UI::EventSystem;
    const Vector2 grid = centre("Items");
    struct Row {
        const char* action;
        std::function<void()> act;
        int firstRow;
    };
    // Each row starts where the one before it stopped. Three notches from row 1 stay at 1, and the
    // up button returns to 0 so that the drag has a row to move. The last row has to end at 1, as
    // the check after the loop looks at the second view.
    const Row rows[] = {
        {"a wheel notch towards the user", [&] { EventSystem::Scroll(*arena.scene, grid, -1.0f); }, 1},
        {"more notches stop at the last row", [&] { EventSystem::Scroll(*arena.scene, grid, -3.0f); }, 1},
        {"the up button",
         [&] { arena.scene->Find("ItemsUp")->RequireComponent<Engine::UI::Button>().Click(); }, 0},
        {"a drag up by more than a row",
         [&] {
             // The drag arrives in two moves, 60 and then 130 above the start. Both offsets are
             // measured from the press and not from the previous move.
             EventSystem::PointerDown(*arena.scene, 0, grid);
             EventSystem::PointerMove(*arena.scene, 0, grid + Vector2(0.0f, 60.0f));
             EventSystem::PointerMove(*arena.scene, 0, grid + Vector2(0.0f, 130.0f));
             EventSystem::PointerUp(*arena.scene, 0, grid + Vector2(0.0f, 130.0f));
         },
         1},
        {"a wheel notch away", [&] { EventSystem::Scroll(*arena.scene, grid, 1.0f); }, 0},
        {"the down button",
         [&] { arena.scene->Find("ItemsDown")->RequireComponent<Engine::UI::Button>().Click(); }, 1},
    };
    for (const Row& row : rows) {
        row.act();
        arena.Step();
        EXPECT_EQ(scroll->FirstRow(), row.firstRow) << row.action;
        // At first row 0 the cards 0 to 9 are shown; at 1 they are 5 to 11, the last row having
        // two cards.
        EXPECT_EQ(shown(), row.firstRow == 0 ? range(0, 10) : range(5, 12)) << row.action;
        // With two positions in all, exactly one of the two buttons is visible at a time: down at
        // the top, up at the bottom.
        EXPECT_EQ(buttonShown("ItemsUp"), row.firstRow > 0) << row.action;
        EXPECT_EQ(buttonShown("ItemsDown"), row.firstRow == 0) << row.action;
    }
    // Cards shown in the second view start at the grid's top row.
    Vector3 top[4];
    // Card 5 is the first of the second row. Corner 1 is the top-left one, so this compares the
    // top edges and shows that the cards are moved up and not left in their old places.
    view->SlotViews()[5]->GetGameObject().RequireComponent<Engine::UI::RectTransform>().GetWorldCorners(top);
    Vector3 gridCorners[4];
    arena.scene->Find("Items")->RequireComponent<Engine::UI::RectTransform>().GetWorldCorners(gridCorners);
    EXPECT_NEAR(top[1].y, gridCorners[1].y, 0.5f);
}

TEST_F(InventoryViewTest, ALandscapeWindowGetsTwoColumnsAtTheAuthoredTextSizes) {
    // Returns two opposite corners and not a size, so the checks below compare edges directly.
    auto rectOf = [this](const char* name) {
        Vector3 c[4];
        arena.scene->Find(name)->RequireComponent<Engine::UI::RectTransform>().GetWorldCorners(c);
        return std::pair<Vector2, Vector2>(Vector2(c[0]), Vector2(c[2]));  // bottom-left, top-right
    };
    auto smallestText = [this] {
        return HudTest::SmallestText(arena.scene->Find("InventoryScreen")->GetTransform());
    };
    // Landscape, portrait and landscape again, so the layout has to switch in both directions
    // within one open screen.
    const struct {
        int width, height;
        bool sideBySide;
    } windows[] = {{960, 540, true}, {540, 960, false}, {1280, 720, true}};
    for (const auto& w : windows) {
        Engine::Render::Screen::SetSize(w.width, w.height);
        // The canvases are refreshed and a step is run before measuring, so that the rectangles
        // belong to the new window size.
        Engine::UI::Canvas::RefreshAll(*arena.scene);
        arena.Step();
        const auto preview = rectOf("Preview");
        const auto items = rectOf("Items");
        const auto stats = rectOf("Stats");
        // An equality of two conditions: in landscape the grid has to start at or right of the
        // preview's right edge, and in portrait it must not.
        EXPECT_EQ(items.first.x >= preview.second.x, w.sideBySide) << w.width << "x" << w.height;
        EXPECT_GE(smallestText(), 12.0f) << w.width << "x" << w.height;
        for (const auto& r : {preview, items, stats, rectOf("Panel")}) {
            EXPECT_GE(r.first.x, 0.0f) << w.width << "x" << w.height;
            EXPECT_GE(r.first.y, 0.0f) << w.width << "x" << w.height;
            EXPECT_LE(r.second.x, static_cast<float>(w.width)) << w.width << "x" << w.height;
            EXPECT_LE(r.second.y, static_cast<float>(w.height)) << w.width << "x" << w.height;
        }
    }
    // The window size is set through static calls and does not go away with the arena, so it is
    // put back for the tests that follow.
    Engine::Render::Screen::Reset();
}

// Two signals on the bag button are followed side by side: a badge counting what is new, and a
// hint naming a bag item that would fit a free slot.
TEST_F(InventoryViewTest, TheBagTellsOfNewWeaponsAndOfAFreeSlotThatABagItemFits) {
    // The fixture leaves the screen open, and the badge and the hint are expected while it is
    // closed.
    screen->Close();
    arena.Step();
    auto* news = arena.scene->FindObjectOfType<Codebase::UI::Inventory::BagBadge>();
    ASSERT_NE(news, nullptr);
    struct Row {
        const char* action;
        std::function<void()> act;
        bool badge;
        const char* count;
        const char* hint;  // nullptr: hidden
    };
    // The rows run in order on one state. The second club counts as news although it only raises a
    // level, so the badge goes from 1 to 2. Opening the screen clears both signals, and closing it
    // does not bring the hint back although slot 1 is still free. Filling the slot and freeing it
    // again does, without a badge, as nothing new was gained.
    const Row rows[] = {
        {"nothing new", [] {}, false, nullptr, nullptr},
        {"a new weapon", [&] { arena.Model().AddItem(MakeItem(MakeWeapon("club", 1.0f)), false); }, true, "1",
         nullptr},
        {"the same again levels it",
         [&] { arena.Model().AddItem(MakeItem(MakeWeapon("club", 1.0f)), false); }, true, "2", nullptr},
        {"the second slot unlocks", [&] { Slot(1)->IsUnlocked = true; }, true, "2",
         "A free slot fits dagger"},
        {"the screen opens", [&] { screen->Open(); }, false, nullptr, nullptr},
        {"and closes", [&] { screen->Close(); }, false, nullptr, nullptr},
        {"the slot is filled", [&] { arena.Model().EquipItem(dagger); }, false, nullptr, nullptr},
        {"and freed again outside the screen", [&] { arena.Model().UnequipItem(dagger); }, false, nullptr,
         "A free slot fits dagger"},
    };
    for (const Row& row : rows) {
        row.act();
        arena.Step();
        EXPECT_EQ(news->badge->ActiveSelf(), row.badge) << row.action;
        // A null count means the badge is hidden, and what its text then holds is left unchecked.
        if (row.count != nullptr) {
            EXPECT_EQ(news->badgeCount->text, row.count) << row.action;
        }
        EXPECT_EQ(news->hint->ActiveSelf(), row.hint != nullptr) << row.action;
        if (row.hint != nullptr) {
            EXPECT_EQ(news->hintText->text, row.hint) << row.action;
        }
    }
}

}  // namespace
