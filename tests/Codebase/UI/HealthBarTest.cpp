/*
 * Checks what a HealthBar draws for a unit and when it draws it. The fixture sets up a player, one
 * enemy with a known armor and reward config, and a bar bound to that enemy; the tests then change
 * health or distance and step the scene, since the bar redraws itself only during a step. The last
 * two tests need no scene: they call the resist lookup directly with a hand-made style.
 */
#include "Codebase/UI/HealthBar.h"

#include <gtest/gtest.h>

#include "Codebase/Enemy/EnemiesModel.h"
#include "Codebase/Enemy/EnemyUnit.h"
#include "Codebase/UI/HealthBarLayout.h"
#include "HudFixture.h"

using namespace Engine::Scene;
using Codebase::Core::World;
using Codebase::Enemy::Armor;
using Codebase::Enemy::ArmorConfig;
using Codebase::Enemy::EnemySpawnerConfig;
using Codebase::Enemy::EnemyUnit;
using Codebase::Enemy::WeaponType;
using Codebase::Player::ResistEfficiencyStyle;
using Codebase::UI::HealthBar;
using Codebase::UI::HealthBarLayout;
using Codebase::Unit::ModifierType;
using Codebase::Unit::Stat;
using Codebase::Unit::StatModifier;
using Codebase::Unit::StatType;

namespace {

std::shared_ptr<StatModifier> Reward(StatType type, ModifierType kind, float value) {
    auto m = std::make_shared<StatModifier>();
    m->Name = "reward";
    m->StatType = type;
    m->ModifierType = kind;
    m->Value = value;
    return m;
}

class HealthBarTest : public HudTest::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        World::Set<Codebase::Enemy::EnemiesModel>(std::make_unique<Codebase::Enemy::EnemiesModel>());
        player->Stats = {std::make_shared<Stat>(100.0, StatType::Health)};
        // 80 of 100 health gives the player's own bar a first value to draw before its test lowers
        // it.
        player->CurrentHealth = 80.0;

        armor = std::make_shared<ArmorConfig>();
        // One resist for each outcome: 0.2 falls in the low Ineffective band, -0.05 is too small
        // to show, and -0.7 falls in the high Effective band.
        armor->Armors = {
            {WeaponType::Stabbing, 0.2f}, {WeaponType::Cutting, -0.05f}, {WeaponType::Magic, -0.7f}};
        config = std::make_shared<EnemySpawnerConfig>();
        config->Stats = {std::make_shared<Stat>(200.0, StatType::Health)};
        config->ArmorConfig = armor;
        auto item = std::make_shared<Codebase::Player::Inventory::ItemConfig>();
        item->Icon = "icon_axe";
        config->ItemReward = item;
        config->StatRewards = {Reward(StatType::Damage, ModifierType::Flat, 5.0f),
                               Reward(StatType::MovementSpeed, ModifierType::PercentAdditive, 0.25f)};

        auto& enemyObject = scene.CreateObject("Enemy");
        enemy = &enemyObject.AddComponent<EnemyUnit>();
        enemy->healthBarTemplate = HealthBarLayout::Bar(false);
        enemy->Initialize(config, Vector3(0.0f));
        // Set after Initialize, so the test does not depend on the health that call leaves behind.
        // With a maximum of 200, 150 gives a fill of 0.75.
        enemy->CurrentHealth = 150.0;

        bar = &overlay->CreateNew<HealthBar>(HealthBarLayout::Bar(false));
        bar->Initialize(*enemy);
    }

    // The offset runs along Z alone, so the distance to the player is the argument itself, which
    // the rows at 50 and 50.1 rely on.
    void PlaceEnemy(float distanceFromPlayer) {
        enemy->GetTransform().SetPosition(player->GetTransform().Position() +
                                          Vector3(0.0f, 0.0f, distanceFromPlayer));
    }

    std::shared_ptr<ArmorConfig> armor;
    std::shared_ptr<EnemySpawnerConfig> config;
    EnemyUnit* enemy = nullptr;
    HealthBar* bar = nullptr;
};

TEST_F(HealthBarTest, TheFirstNearbyStepDrawsFillNumberDropsAndResists) {
    PlaceEnemy(10.0f);
    Step();
    EXPECT_FLOAT_EQ(bar->progress->fillAmount, 0.75f);
    EXPECT_EQ(bar->text->text, "150");
    // The item's icon comes first, then the rewards in config order with no separator. A flat 5
    // reads +5 and a percentage of 0.25 reads x 25%, each followed by its stat icon.
    EXPECT_EQ(bar->drops->text,
              "<sprite name=icon_axe>+5<sprite name=stat_Damage>x 25%<sprite name=stat_MovementSpeed>");
    // A positive resist makes the weapon Ineffective and a negative one Effective. Cutting at
    // -0.05 adds nothing, so two sprites stand for three armor entries.
    EXPECT_EQ(bar->resists->text, "<sprite name=Ineffective.Low_Stabbing><sprite name=Effective.High_Magic>");
}

TEST_F(HealthBarTest, ABarRedrawsOnlyWhenTheHealthChangedAndTheUnitIsWithinFiftyOfThePlayer) {
    // The rows build on each other, so their order matters. Health falls to 120 while the enemy is
    // out of range, and the next row, back in range with the same 120, must still redraw: a change
    // missed at a distance is caught up later, not lost.
    struct Row {
        float distance;
        double health;
        bool redrawn;
        const char* shown;
        float fill;
    } rows[] = {
        {50.0f, 150.0, true, "150", 0.75f},  // exactly 50 is redrawn
        {50.0f, 150.0, false, "", 0.0f},     // health unchanged
        {50.1f, 120.0, false, "", 0.0f},     // too far: keeps its old drawing
        {49.0f, 120.0, true, "120", 0.6f},  {10.0f, 120.0, false, "", 0.0f},
        {10.0f, 250.0, true, "250", 1.0f},  // above the maximum: a full bar with the real number
        {10.0f, -3.0, true, "-3", 0.0f},
    };
    for (const Row& row : rows) {
        PlaceEnemy(row.distance);
        enemy->CurrentHealth = row.health;
        // A marker no drawing would produce: if it survives the step, the bar did not redraw.
        bar->text->text = "stale";
        Step();
        if (row.redrawn) {
            EXPECT_EQ(bar->text->text, row.shown) << "at " << row.distance << " with " << row.health;
            EXPECT_FLOAT_EQ(bar->progress->fillAmount, row.fill)
                << "at " << row.distance << " with " << row.health;
        } else {
            EXPECT_EQ(bar->text->text, "stale") << "at " << row.distance << " with " << row.health;
        }
    }
}

TEST_F(HealthBarTest, ABarWhoseHealthNeverChangesFromZeroIsNeverDrawn) {
    PlaceEnemy(5.0f);
    // Zero is set before the first step, so the bar sees no change from its starting value and
    // leaves even the drops line alone, although the enemy is near.
    enemy->CurrentHealth = 0.0;
    bar->drops->text = "template";
    Step(3);
    EXPECT_EQ(bar->drops->text, "template");
}

TEST_F(HealthBarTest, AnEnemyWithOnlyStatRewardsStartsItsDropsWithTheFirstAmountAndWithNoneHasAnEmptyLine) {
    PlaceEnemy(5.0f);
    // A copy of the config, so that shortening the reward list here leaves the fixture's own list
    // at two entries. The reward objects themselves are shared between both.
    auto noItem = std::make_shared<EnemySpawnerConfig>(*config);
    noItem->ItemReward = nullptr;
    noItem->StatRewards.resize(1);
    noItem->ArmorConfig = nullptr;
    enemy->Initialize(noItem, Vector3(0.0f));
    Step();
    EXPECT_EQ(bar->drops->text, "+5<sprite name=stat_Damage>");
    EXPECT_EQ(bar->resists->text, "");

    noItem->StatRewards.clear();
    // Emptying the list does not cause a redraw; the new health does, and only then does the drops
    // line follow the changed config.
    enemy->CurrentHealth = 10.0;
    Step();
    EXPECT_EQ(bar->drops->text, "");
}

TEST_F(HealthBarTest, ThePlayersBarNeverWritesItsIconLines) {
    auto& own = overlay->CreateNew<HealthBar>(HealthBarLayout::Bar(true));
    own.Initialize(*player);
    own.drops->text = "as authored";
    own.resists->text = "as authored too";
    Step();
    // A second change of health, so the icon lines are shown to survive a later redraw as well as
    // the first. 40 of 100 gives the fill of 0.4.
    player->CurrentHealth = 40.0;
    Step();
    EXPECT_EQ(own.text->text, "40");
    EXPECT_FLOAT_EQ(own.progress->fillAmount, 0.4f);
    EXPECT_EQ(own.drops->text, "as authored");
    EXPECT_EQ(own.resists->text, "as authored too");
}

TEST(HealthBarResistBands, EachResistPicksItsBandAndAuthoredFloatEdgesFallIntoTheStrongerOne) {
    // The first list serves negative resists and the second positive ones. The size of the resist
    // then picks the entry: from 0.1 the low one, from 0.3 the medium, from 0.6 the high. So 0.09
    // shows nothing, 0.1 gives iL and -0.6 gives eH.
    const ResistEfficiencyStyle style{WeaponType::Cutting, {"eL", "eM", "eH"}, {"iL", "iM", "iH"}};
    struct Row {
        float resist;
        const char* sprite;  // nullptr: neutral, nothing shown
    } rows[] = {
        {0.05f, nullptr}, {0.2f, "iL"},  {0.45f, "iM"},   {0.7f, "iH"},     {-0.05f, nullptr}, {-0.2f, "eL"},
        {-0.45f, "eM"},   {-0.7f, "eH"}, {0.0f, nullptr}, {0.1f, "iL"},     {-0.1f, "eL"},     {0.3f, "iM"},
        {-0.3f, "eM"},    {0.6f, "iH"},  {-0.6f, "eH"},   {0.09f, nullptr}, {1.0f, "iH"},
    };
    for (const Row& row : rows) {
        const std::string* sprite = HealthBar::ResistSprite(style, row.resist);
        if (row.sprite == nullptr) {
            EXPECT_EQ(sprite, nullptr) << "resist " << row.resist;
        } else {
            ASSERT_NE(sprite, nullptr) << "resist " << row.resist;
            EXPECT_EQ(*sprite, row.sprite) << "resist " << row.resist;
        }
    }
}

TEST(HealthBarResistBands, AChosenBandWithoutASpriteNamesTheBandAndTheWeaponType) {
    const ResistEfficiencyStyle style{WeaponType::Magic, {"eL", "eM", ""}, {"iL", "iM", "iH"}};
    try {
        // -0.9 is negative and past 0.6 in size, so it picks the high Effective band, the one this
        // style has no sprite for.
        HealthBar::ResistSprite(style, -0.9f);
        FAIL() << "expected an error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "the resist icons for Magic have no Effective.High sprite");
    }
}

}  // namespace
