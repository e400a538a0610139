/*
 * Tests the popup that announces a new or levelled-up weapon. Setup fills in the texts, hands the
 * item to the passive card and restarts a three-second timer; stepping the scene then moves the
 * heading, fades the popup, turns the rays and at the end hides the root. The OK button closes it
 * early. The card draws itself in its own step, so a drawing error surfaces there and not in
 * Setup.
 */
#include "Codebase/UI/WeaponRewardView.h"

#include <gtest/gtest.h>

#include "Codebase/Core/World.h"
#include "Codebase/Player/Inventory/ItemsProvider.h"
#include "Codebase/UI/Inventory/InventoryItemView.h"
#include "Codebase/UI/WeaponRewardLayout.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "HudFixture.h"

using namespace Engine::Scene;
using Codebase::Core::World;
using Codebase::Player::Inventory::ItemConfig;
using Codebase::Player::Inventory::ItemModel;
using Codebase::Player::Inventory::ItemsProvider;
using Codebase::Player::Inventory::Rarity;
using Codebase::UI::WeaponRewardLayout;
using Codebase::UI::WeaponRewardView;
using Codebase::UI::Inventory::InventoryItemView;
using Engine::UI::RectTransform;

namespace {

class WeaponRewardViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Clear();
        Time::Reset();
        icons = HudTest::FullIconStyles();
        // World gets plain pointers to the icons and the items provider, which the fixture owns.
        // TearDown clears World while both still exist.
        World::Set<Codebase::Player::IconStyleConfig>(icons.get());
        // Indexed by rarity. Uncommon takes the second entry, pure green, which the badge test
        // expects as its tint.
        items.RarityColors = {Vector4(0.8f), {0, 1, 0, 1},    {0, 0, 1, 1},
                              {1, 0, 1, 1},  {1, 0.5f, 0, 1}, {1, 0, 0, 1}};
        World::Set<ItemsProvider>(&items);
        scene.Load([this](Scene& s) {
            auto& canvas = s.CreateObject("Hud");
            canvas.AddComponent<RectTransform>();
            canvas.AddComponent<Engine::UI::Canvas>();
            popup = &s.InstantiateAs<WeaponRewardView>(*WeaponRewardLayout::Popup(), &canvas.GetTransform());
        });
        config = std::make_shared<ItemConfig>();
        config->Key = "axe";
        config->Name = "Woodcutter";
        config->Rarity = Rarity::Uncommon;
        config->DamageType = Codebase::Enemy::WeaponType::Cutting;
        config->AttackCooldown = 1.0f;
        config->Icon = "icon_axe";
    }
    void TearDown() override { World::Clear(); }

    // Every call makes a fresh model around the one shared config, so items differ in level alone
    // and changing the config would affect them all.
    std::shared_ptr<ItemModel> Item(int level) {
        auto item = std::make_shared<ItemModel>();
        item->Config = config;
        item->Level = level;
        return item;
    }
    Vector2 Anchored(const Ref<Engine::UI::Text>& label) const {
        return label->GetGameObject().GetComponent<RectTransform>()->AnchoredPosition();
    }
    void Step(int frames, float dt = 0.05f) {
        for (int i = 0; i < frames; ++i) {
            scene.Step(dt);
        }
    }

    std::shared_ptr<Codebase::Player::IconStyleConfig> icons;
    ItemsProvider items;
    std::shared_ptr<ItemConfig> config;
    Scene scene;
    WeaponRewardView* popup = nullptr;
};

TEST_F(WeaponRewardViewTest, ANewWeaponHasNoDamageLineAndALevelUpShowsTheOldDamageThenTheNew) {
    EXPECT_EQ(World::Get<WeaponRewardView>(), popup);
    // Uncommon: (4 × (Level − 1) + 30) × 1 s per hit.
    struct Row {
        int level;
        const char* heading;
        // The item arrives with its level already raised, so the old damage is that of one level
        // lower. Level 5 shows 4 × 3 + 30 = 42 and then 4 × 4 + 30 = 46; level 1 has no lower
        // level and leaves the line empty.
        const char* damage;
    } rows[] = {
        {1, "NEW WEAPON", ""},
        {2, "<sprite name=atlas_42>LEVEL UP<sprite name=atlas_42>",
         "Damage <color=orange>30 </color>> <color=green>34"},
        {5, "<sprite name=atlas_42>LEVEL UP<sprite name=atlas_42>",
         "Damage <color=orange>42 </color>> <color=green>46"},
    };
    for (const Row& row : rows) {
        auto item = Item(row.level);
        popup->Setup(item);
        EXPECT_EQ(popup->levelUpText->text, row.heading) << "level " << row.level;
        EXPECT_EQ(popup->damageText->text, row.damage) << "level " << row.level;
        EXPECT_EQ(popup->nameText->text, "Woodcutter") << "the heading never names the weapon";
        // Working out the old damage must not leave the item's level changed.
        EXPECT_EQ(item->Level, row.level);
        EXPECT_FLOAT_EQ(popup->Timer(), 3.0f);
    }
}

TEST_F(WeaponRewardViewTest, ThePopupHoldsThenFadesOverItsLastSevenTenthsWhileTheHeadingRises) {
    // Read before Setup, because the heading starts to rise with the first step after it.
    const Vector2 rest = Anchored(popup->levelUpText);
    popup->Setup(Item(2));
    struct Row {
        // The heading rises one unit a frame, 20 a second. The alpha is the time left divided by
        // 0.7, capped at 1: frame 46 is 2.3 s with 0.7 s left, still 1; frame 53 has 0.35 s left,
        // giving 0.5; frame 59 has 0.05 s left, giving 1/14.
        int frames;  // of 0.05 s since Setup
        float alpha;
        float rise;  // of the heading above its resting place
    } rows[] = {
        {1, 1.0f, 1.0f}, {30, 1.0f, 30.0f}, {46, 1.0f, 46.0f}, {53, 0.5f, 53.0f}, {59, 1.0f / 14.0f, 59.0f}};
    int done = 0;
    for (const Row& row : rows) {
        Step(row.frames - done);
        done = row.frames;
        ASSERT_TRUE(popup->root->ActiveSelf()) << row.frames;
        EXPECT_NEAR(popup->canvasGroup->alpha, row.alpha, 1e-4) << "after " << row.frames << " frames";
        const Vector2 heading = Anchored(popup->levelUpText);
        EXPECT_NEAR(heading.x, rest.x, 1e-4);
        EXPECT_NEAR(heading.y - rest.y, row.rise, 1e-3) << "after " << row.frames << " frames";
        const Vector2 line = Anchored(popup->damageText);
        // The damage line keeps its distance of 60 below the heading, so the two rise together.
        EXPECT_NEAR(line.y, heading.y - 60.0f, 1e-3);
    }
    // Frame 62 is 3.1 s, past the end of the timer.
    Step(3);
    EXPECT_FALSE(popup->root->ActiveSelf());
    // Three seconds at 20 a second make 60. The tolerance leaves room for about one frame of
    // movement more or less.
    EXPECT_NEAR(Anchored(popup->levelUpText).y - rest.y, 60.0f, 1.5f);
}

// A popup that was never set up must not stay on screen: its root is still on after one step and
// off after the second.
TEST_F(WeaponRewardViewTest, BeforeAnySetupTheRootShowsForTheFirstFrameOnly) {
    Step(1);
    EXPECT_TRUE(popup->root->ActiveSelf());
    Step(1);
    EXPECT_FALSE(popup->root->ActiveSelf());
}

TEST_F(WeaponRewardViewTest, TheOkButtonClosesThePopupAndANewSetupRestartsIt) {
    popup->Setup(Item(1));
    Step(10);
    GameObject* ok = scene.Find("OK");
    ASSERT_NE(ok, nullptr);
    ok->RequireComponent<Engine::UI::Button>().Click();
    // The effect of the click is checked after a step, not straight after the click.
    Step(1);
    EXPECT_FALSE(popup->root->ActiveSelf());
    popup->Setup(Item(3));
    EXPECT_FLOAT_EQ(popup->Timer(), 3.0f);
    Step(1);
    EXPECT_TRUE(popup->root->ActiveSelf());
    // The new Setup also has to leave the popup fully opaque, whatever state the closed one was
    // in.
    EXPECT_FLOAT_EQ(popup->canvasGroup->alpha, 1.0f);
}

TEST_F(WeaponRewardViewTest, ThePassiveCardShowsIconLevelRarityAndTintedBadgeWhileTheRaysTurn) {
    popup->Setup(Item(2));
    const Quaternion start = popup->rays->LocalRotation();
    // 20 frames of 0.05 s make the one second that the rotation check below relies on.
    Step(20);
    const InventoryItemView& card = *popup->view;
    EXPECT_EQ(card.Model(), popup->Model());
    EXPECT_EQ(card.icon->sprite, "icon_axe");
    EXPECT_TRUE(card.icon->enabled);
    EXPECT_EQ(card.levelField->text, "2");
    EXPECT_EQ(card.rarityField->text, "Uncommon");
    EXPECT_EQ(card.rarityBg->sprite, "rarity_Uncommon");
    EXPECT_EQ(card.typeAndRarity->sprite, "wts_Cutting");
    EXPECT_EQ(card.typeAndRarity->color, Vector4(0, 1, 0, 1));
    // A preview: never highlighted, and the screen is not even asked (none is registered here).
    EXPECT_FALSE(card.selected->enabled);
    // One second at 60 degrees a second, about the rays' own forward axis.
    EXPECT_NEAR(AngleDegrees(start, popup->rays->LocalRotation()), 60.0f, 0.05f);
    // A turn about the rays' own z axis leaves that axis where it was, so its z stays 1; a turn
    // about x or y would tilt it.
    const Vector3 forward = popup->rays->LocalRotation() * Vector3(0, 0, 1);
    EXPECT_NEAR(forward.z, 1.0f, 1e-5);
}

TEST_F(WeaponRewardViewTest, AnItemWhoseCardCannotBeDrawnFailsInTheCardsStepNotInSetup) {
    // Removes the small weapon icons that the card needs for its badge. Setup does not look them
    // up, so it succeeds, and the step logs a single error naming the card.
    icons->WeaponTypeMinimizedStyles.clear();
    EXPECT_NO_THROW(popup->Setup(Item(1)));
    Log::Capture log;
    Step(1);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("InventoryItemView"), std::string::npos) << log.Errors()[0];
}

}  // namespace
