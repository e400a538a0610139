/*
 * Tests how a hit becomes lost health, for both directions. ApplyDamage works out the amount from
 * the attacker's stats and weapon and the target's resist or defences, changes the health, shows a
 * damage number and raises a death or revives the player. The fixture supplies a loaded arena, and
 * its helpers build an enemy, set a player stat and assemble a hit. Tables then run hits through
 * the system and compare health, debug lines and the number on the overlay.
 */
#include "Codebase/Unit/UnitDamageSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "Codebase/Arena.h"
#include "Codebase/UI/DynamicWorldCanvas.h"
#include "Codebase/UI/UnitDamageView.h"
#include "Codebase/Unit/UnitHitView.h"
#include "Codebase/Utilities/DoubleExtensions.h"
#include "Engine/Scene/Log.h"

using namespace Tests;
using Codebase::Enemy::EnemyUnit;
using Codebase::Unit::HitData;
using Codebase::Unit::UnitCore;
using Codebase::Unit::UnitDamageSystem;
using Engine::Scene::Log;

namespace {

// The arena after its first frame, with enemies made directly (outside any spawner, so nothing
// but the test touches them).
class DamageTest : public ::testing::Test {
protected:
    void SetUp() override {
        arena.Load();
        // One frame runs before the enemies are made, so the arena's objects have started up.
        arena.Step();
        armor = std::make_shared<ArmorConfig>(*arena.EnemyKind()->ArmorConfig);
    }

    // Makes an enemy with the given stabbing resist, which must be the first armour entry. The
    // armour is shared, so a later call also changes the resist of enemies made earlier in the
    // same test; strike the newest one.
    EnemyUnit& MakeEnemy(float resist, double health = 1000.0) {
        armor->Armors[0].Resist = resist;
        auto config = arena.EnemyKind();
        config->ArmorConfig = armor;
        config->Stats = {MakeStat(StatType::Health, health), MakeStat(StatType::Damage, 12)};
        configs.push_back(config);
        auto& enemy = arena.scene->InstantiateAs<EnemyUnit>(arena.EnemyTemplate(), Vector3(10, 0, 10),
                                                            Engine::Scene::IdentityRotation());
        enemy.Initialize(config, Vector3(10, 0, 10));
        return enemy;
    }

    // Sets the player's stat (adding it when missing); NaN removes it.
    void SetPlayerStat(StatType type, double value) {
        auto& stats = arena.Player().Stats;
        // Removing before adding leaves one stat of the type at most. A leftover would matter
        // because the lookup takes the first match.
        std::erase_if(stats, [type](const auto& s) { return s->Type == type; });
        // NaN compares unequal even to itself, so a comparison with Missing could not detect it.
        if (!std::isnan(value)) {
            stats.push_back(MakeStat(type, value));
        }
    }

    // The weapon may be null, which the failure test uses to provoke an error.
    HitData PlayerHit(EnemyUnit& enemy, std::shared_ptr<ItemModel> weapon) {
        HitData hit;
        hit.Source = &arena.Player();
        hit.Target = &enemy;
        hit.Weapon = std::move(weapon);
        hit.DamageType = WeaponType::Stabbing;
        return hit;
    }

    Arena arena;
    UnitDamageSystem damage;
    std::vector<std::shared_ptr<EnemySpawnerConfig>> configs;
    // The armour every enemy made here wears (a copy of the fixture's, so tests may spoil it).
    std::shared_ptr<ArmorConfig> armor;
};

constexpr double Missing = std::numeric_limits<double>::quiet_NaN();

// The rule is (base + weapon + flat) × percent × (1 - resist). In the worked example that is (10 +
// 20 + 5) × 1.5 × 0.75 = 39.375. The result is not held at 0: a resist of 1.5 gives 35 × -0.5 =
// -17.5, which raises the health. A missing percent stat reads as 0 and cancels the whole hit.
struct EnemyHitCase {
    const char* what;
    double base;     // the player's Damage
    float cooldown;  // of a common level-1 weapon: its damage is 10 × cooldown
    double flat;     // StabDamageFlat
    double percent;  // StabDamagePercent, Missing when the player lacks it
    float resist;    // the enemy's stabbing resist
    double dealt;
    const char* line;  // the debug line
};

TEST_F(DamageTest, PlayerHitsOnEnemiesFollowTheDamageRuleAndLogOneLine) {
    const EnemyHitCase cases[] = {
        {"worked example", 10, 2.0f, 5, 1.5, 0.25f, 39.375,
         "Dealt 39.375 dmg to Enemy with sword (10 base + 20 from weapon + 5 from type), 0.25 resist, "
         "weapon/armor type: Stabbing / Stabbing"},
        {"missing percent stat reads 0", 10, 2.0f, 5, Missing, 0.25f, 0.0,
         "Dealt 0 dmg to Enemy with sword (10 base + 20 from weapon + 5 from type), 0.25 resist, "
         "weapon/armor type: Stabbing / Stabbing"},
        {"immune", 10, 2.0f, 5, 1.0, 1.0f, 0.0,
         "Dealt 0 dmg to Enemy with sword (10 base + 20 from weapon + 5 from type), 1 resist, "
         "weapon/armor type: Stabbing / Stabbing"},
        {"resist above 1 heals", 10, 2.0f, 5, 1.0, 1.5f, -17.5,
         "Dealt -17.5 dmg to Enemy with sword (10 base + 20 from weapon + 5 from type), 1.5 resist, "
         "weapon/armor type: Stabbing / Stabbing"},
        {"weakness adds", 4, 0.5f, 1, 2.0, -0.5f, 30.0,
         "Dealt 30 dmg to Enemy with sword (4 base + 5 from weapon + 1 from type), -0.5 resist, "
         "weapon/armor type: Stabbing / Stabbing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetPlayerStat(StatType::Damage, c.base);
        SetPlayerStat(StatType::StabDamageFlat, c.flat);
        SetPlayerStat(StatType::StabDamagePercent, c.percent);
        EnemyUnit& enemy = MakeEnemy(c.resist);
        // Starts after the enemy is made, so the captured lines come from the hit alone.
        Log::Capture log;

        damage.ApplyDamage(PlayerHit(enemy, MakeItem(MakeWeapon("sword", c.cooldown))));

        EXPECT_DOUBLE_EQ(1000.0 - enemy.CurrentHealth, c.dealt);
        // Compares the whole list, so a second debug line would fail as well as a wrong one.
        EXPECT_EQ(log.Debugs(), std::vector<std::string>{c.line});
    }
}

TEST_F(DamageTest, ResistFactorIsTakenInSinglePrecision) {
    SetPlayerStat(StatType::Damage, 80);
    {
        EnemyUnit& enemy = MakeEnemy(0.3f);
        Log::Capture log;
        damage.ApplyDamage(PlayerHit(enemy, MakeItem(MakeWeapon("sword", 2.0f))));
        const double dealt = 1000.0 - enemy.CurrentHealth;
        // The hit is (80 + 20) × (1 - 0.3f). In float the factor is a little under 0.7, so the
        // health drops by slightly less than 70 while the debug line still prints 70.
        EXPECT_LT(dealt, 70.0);
        EXPECT_GT(dealt, 69.9999);
        ASSERT_EQ(log.Debugs().size(), 1u);
        // rfind with position 0 can match at the start alone, which makes this a test for the
        // prefix.
        EXPECT_EQ(log.Debugs()[0].rfind("Dealt 70 dmg to Enemy with sword (80 base + 20 from weapon", 0), 0u)
            << log.Debugs()[0];
    }
    // Where the float and the double difference part: 1 - 0.1f is 0.89999998 in float, 0.8999999985 in
    // double.
    for (float resist : {0.3f, 0.1f, 0.7f}) {
        EnemyUnit& enemy = MakeEnemy(resist);
        damage.ApplyDamage(PlayerHit(enemy, MakeItem(MakeWeapon("sword", 2.0f))));
        // The subtraction is done in float and widened afterwards. Widening the resist first would
        // give a slightly different factor.
        EXPECT_DOUBLE_EQ(1000.0 - enemy.CurrentHealth, 100.0 * static_cast<double>(1.0f - resist)) << resist;
    }
}

// The hit view rests between flashes, out of the late walk; every change of health wakes it first,
// so it flashes on each drop below the health it last saw, and only then.
TEST_F(DamageTest, AHitViewThatRestsStillFlashesOnEveryDropBelowTheHealthItLastSaw) {
    EnemyUnit& enemy = MakeEnemy(0.0f);
    auto& view = enemy.GetGameObject().RequireComponent<Codebase::Unit::UnitHitView>();
    const Engine::Render::Tint& tint = *view.tint.Get();
    const auto weapon = MakeItem(MakeWeapon("sword", 2.0f));
    // The hit comes before the step, so the view sees the new health in that step and the tint can
    // be read straight after it.
    const auto hitAndStep = [&] {
        damage.ApplyDamage(PlayerHit(enemy, weapon));
        arena.Step();
    };
    // A second without hits is enough for the view to come to rest.
    arena.Run(1.0f);
    ASSERT_TRUE(view.Resting());
    const double full = enemy.CurrentHealth;
    hitAndStep();
    EXPECT_EQ(tint.amount, 1.0f) << "a hit while resting";
    arena.Run(1.0f);
    EXPECT_TRUE(view.Resting());
    EXPECT_EQ(tint.amount, 0.0f);
    // Raised and struck in one frame back to the health it saw: no drop, no flash.
    enemy.HealthWillChange();
    // A hit takes 10 + 20 = 30, so the health is 970 here. It goes up to 1000 and back to 970
    // before the view looks again, and the view sees no difference. Writing the health directly
    // does not wake the view, hence the HealthWillChange call before it.
    enemy.CurrentHealth = full;
    hitAndStep();
    EXPECT_EQ(tint.amount, 0.0f) << "back to the health last seen";
    arena.Run(1.0f);
    // Raised in one frame, struck in a later one: measured from the raised health.
    enemy.HealthWillChange();
    enemy.CurrentHealth = full;
    // This extra step lets the view see 1000, so the next hit down to 970 counts as a drop.
    arena.Step();
    hitAndStep();
    EXPECT_EQ(tint.amount, 1.0f) << "a drop from a raised health";
}

TEST_F(DamageTest, EveryHitThatLeavesAnEnemyAtOrBelowZeroRaisesItsDeath) {
    EnemyUnit& enemy = MakeEnemy(0.0f, 30.0);  // the player's 10 + a 20-damage weapon
    std::vector<const UnitCore*> deaths;
    // The handler never unsubscribes, which is what lets the test count repeated deaths.
    enemy.OnDied.Subscribe([&](UnitCore& u) { deaths.push_back(&u); });
    const auto weapon = MakeItem(MakeWeapon("sword", 2.0f));

    damage.ApplyDamage(PlayerHit(enemy, weapon));
    EXPECT_EQ(enemy.CurrentHealth, 0.0);
    EXPECT_TRUE(enemy.IsDead());
    EXPECT_EQ(deaths, std::vector<const UnitCore*>{&enemy});

    // The enemy is already dead, yet the hit is not refused: health falls below 0 and the event
    // fires again. A subscriber that must act once per death has to unsubscribe itself.
    damage.ApplyDamage(PlayerHit(enemy, weapon));
    EXPECT_EQ(deaths.size(), 2u) << "a subscriber that stays is told again";
}

TEST_F(DamageTest, AFailedHitOnAnEnemyChangesNothingAndLogsNothing) {
    EnemyUnit& enemy = MakeEnemy(0.0f);
    // The armour is shared by pointer, so removing the entry here also affects the enemy already
    // made.
    armor->Armors.erase(armor->Armors.begin());  // no stabbing entry any more
    Log::Capture log;
    EXPECT_THROW(damage.ApplyDamage(PlayerHit(enemy, MakeItem(MakeWeapon("sword", 2.0f)))), std::logic_error);
    // Cutting still has its armour entry, so the missing weapon is what fails this time.
    EXPECT_THROW(
        {
            HitData hit = PlayerHit(enemy, nullptr);
            hit.DamageType = WeaponType::Cutting;
            damage.ApplyDamage(hit);
        },
        std::invalid_argument);
    // Both errors must come before the health is written, or a failed hit would leave a
    // half-applied result.
    EXPECT_EQ(enemy.CurrentHealth, 1000.0);
    EXPECT_TRUE(log.Lines().empty());
}

// A hit on the player loses the flat defence first and then the percentage: (12 - 2) × (1 - 0.5) =
// 5. Unlike a hit on an enemy, it cannot heal.
struct PlayerHitCase {
    const char* what;
    double base;  // the enemy's Damage
    double flat;  // the player's MagicDefenceFlat
    double percent;
    double dealt;  // 0: no trace at all
};

TEST_F(DamageTest, EnemyHitsOnThePlayerAreReducedByTheDefencesOfTheirType) {
    // Clamping just the final product would not do: with damage 5, flat 10 and percent 2, (5 - 10)
    // × (1 - 2) is +5, two negatives making a real hit, where 0 is expected. Negative defences do
    // add damage, 10 × 1.5 = 15, and missing ones count as 0.
    const PlayerHitCase cases[] = {
        {"worked example", 12, 2, 0.5, 5.0},
        {"flat defence equal to the damage", 10, 10, 0, 0.0},
        {"flat defence above the damage", 10, 12, 0, 0.0},
        {"full percent defence", 10, 0, 1.0, 0.0},
        {"percent defence above 1", 10, 0, 1.5, 0.0},
        {"flat defence above the hit and percent defence above 1", 5, 10, 2, 0.0},
        {"flat defence equal to the hit and percent defence above 1", 10, 10, 3, 0.0},
        {"negative flat defence and percent defence above 1", 5, -5, 2, 0.0},
        {"negative percent defence adds", 10, 0, -0.5, 15.0},
        {"no defence of that type", 7, Missing, Missing, 7.0},
    };
    arena.Step(30);  // a game clock well past 0
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnemyUnit& enemy = MakeEnemy(0.0f);
        // Replaces the Damage of 12 that MakeEnemy gives with the one from the table.
        enemy.Stats = {MakeStat(StatType::Damage, c.base)};
        SetPlayerStat(StatType::MagicDefenceFlat, c.flat);
        SetPlayerStat(StatType::MagicDefencePercent, c.percent);
        auto& player = arena.Player();
        // High enough that no row kills the player, since a revival would overwrite the health
        // being measured.
        player.CurrentHealth = 100.0;
        // A value the clock cannot hold, so it shows whether the hit time was written. A hit that
        // deals nothing must leave it alone.
        player.LastDamageGet = -1.0;
        HitData hit;
        hit.Source = &enemy;
        hit.Target = &player;
        hit.DamageType = WeaponType::Magic;

        damage.ApplyDamage(hit);

        EXPECT_DOUBLE_EQ(100.0 - player.CurrentHealth, c.dealt);
        EXPECT_EQ(player.LastDamageGet, c.dealt > 0 ? static_cast<double>(Engine::Scene::Time::time) : -1.0);
    }
}

// The newest damage number on the overlay, with where it was anchored.
struct ShownNumber {
    Vector3 at;
    std::string text;
    bool ownColour;  // the view's player colour
    bool inefficient;
};
// Reads the last overlay entry, so it needs a hit that has just produced a number; on an empty
// list back() is undefined.
ShownNumber NewestNumber() {
    const auto& entry = Codebase::Core::World::Require<Codebase::UI::DynamicWorldCanvas>().Targets().back();
    const auto& view = entry.uiElement->GetGameObject().RequireComponent<Codebase::UI::UnitDamageView>();
    return {entry.target->Position(), view.field->text, view.field->color == view.playerColor,
            view.field->color == view.inefficientColor};
}

TEST_F(DamageTest, TheDamageNumberShowsTheDamageDealtWithTheArmourResistOrOneLessBaseOverDealt) {
    struct Row {
        const char* what;
        bool onPlayer;
        float resist;    // the enemy's, for hits on enemies
        double percent;  // the player's MagicDefencePercent, for hits on the player
        double dealt;
        bool inefficient;
    };
    // On enemies the hit is 10 + 20 = 30, so resists of 0.5 and 0.75 leave 15 and 7.5, and 0.75
    // alone is above the 0.6 limit. On the player 10 × 0.3 leaves 3.
    const Row rows[] = {
        {"an enemy hit through half its armour", false, 0.5f, 0, 15.0, false},
        {"an enemy hit mostly resisted", false, 0.75f, 0, 7.5, true},
        // 1 - 10 / 3 is well below 0; the swapped 1 - 3 / 10 would read as mostly resisted.
        {"a player hit under 70 percent defence", true, 0, 0.7, 3.0, false},
    };
    SetPlayerStat(StatType::Damage, 10);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.onPlayer) {
            EnemyUnit& enemy = MakeEnemy(0.0f);
            enemy.Stats = {MakeStat(StatType::Damage, 10)};
            SetPlayerStat(StatType::MagicDefencePercent, row.percent);
            HitData hit;
            hit.Source = &enemy;
            hit.Target = &arena.Player();
            hit.DamageType = WeaponType::Magic;
            damage.ApplyDamage(hit);
        } else {
            damage.ApplyDamage(PlayerHit(MakeEnemy(row.resist), MakeItem(MakeWeapon("sword", 2.0f))));
        }
        const ShownNumber shown = NewestNumber();
        const std::string icon = row.onPlayer ? "Magic" : "Stabbing";
        EXPECT_EQ(shown.text,
                  "<sprite name=" + icon + ">" + Codebase::Utilities::DoubleExtensions::Format(row.dealt));
        EXPECT_EQ(shown.inefficient, row.inefficient);
        // The inefficient colour takes precedence over the player's own, so the two flags are
        // never both expected.
        EXPECT_EQ(shown.ownColour, row.onPlayer && !row.inefficient);
    }
}

TEST_F(DamageTest, ALethalHitOnThePlayerShowsItsNumberWhereItLandedBeforeTheRevival) {
    EnemyUnit& enemy = MakeEnemy(0.0f);
    enemy.Stats = {MakeStat(StatType::Damage, 12)};
    auto& player = arena.Player();
    player.CurrentHealth = 5.0;
    // Taken before the hit, because the revival moves the player.
    const Vector3 hitAt = Arena::Where(player);
    // DamageType is left at its default, which is why the icon expected below is Stabbing.
    HitData hit;
    hit.Source = &enemy;
    hit.Target = &player;

    damage.ApplyDamage(hit);

    EXPECT_EQ(arena.Model().ReviveCount(), 1);
    const ShownNumber shown = NewestNumber();
    EXPECT_EQ(shown.text, "<sprite name=Stabbing>12");
    // Within the scatter of the hit point, nowhere near the firecamp 14 units away.
    EXPECT_LT(glm::distance(shown.at, hitAt), 2.5f);
}

TEST_F(DamageTest, DefenceStatFollowsTheDamageTypeAndOtherValuesAreRejected) {
    struct Row {
        WeaponType type;
        StatType flat;
        StatType percent;
    };
    const Row rows[] = {
        {WeaponType::Stabbing, StatType::StabDefenceFlat, StatType::StabDefencePercent},
        {WeaponType::Cutting, StatType::CutDefenceFlat, StatType::CutDefencePercent},
        {WeaponType::Magic, StatType::MagicDefenceFlat, StatType::MagicDefencePercent},
        {WeaponType::Buckshot, StatType::BuckshotDefenceFlat, StatType::BuckshotDefencePercent},
    };
    for (const auto& r : rows) {
        // The flag chooses between the flat and the percent stat of the same damage type.
        EXPECT_EQ(UnitDamageSystem::WeaponTypeToDefence(r.type, false), r.flat);
        EXPECT_EQ(UnitDamageSystem::WeaponTypeToDefence(r.type, true), r.percent);
    }
    try {
        // 4 is the first value after the four weapon types. The error must name both the argument
        // and the value.
        UnitDamageSystem::WeaponTypeToDefence(static_cast<WeaponType>(4), true);
        FAIL() << "no error for the value 4";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("'type'"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find('4'), std::string::npos) << e.what();
    }
}

// Stands outside the fixture because the spawner has to be added before the arena loads.
TEST(DamageRevival, ALethalHitOnThePlayerRevivesItAtTheFirecampAndCalmsEveryEnemy) {
    Arena arena;
    arena.AddSpawner("Camp", Vector3(20, 0, 20), 2)["isStatic"] = true;
    arena.Load();
    arena.Step();
    auto& player = arena.Player();
    for (auto& e : arena.Enemies().Enemies) {
        // Wounded and with the aggro timer running, so the checks at the end can tell that the
        // revival reset both.
        e->CurrentHealth = 3.0;
        e->AggroTimer = 2.0f;
    }
    // Less than an enemy's hit takes, so the blow is lethal.
    player.CurrentHealth = 0.5;
    HitData hit;
    hit.Source = &arena.EnemyAt(0);
    hit.Target = &player;

    UnitDamageSystem().ApplyDamage(hit);

    EXPECT_EQ(player.CurrentHealth, 1.0);
    EXPECT_EQ(arena.Model().ReviveCount(), 1);
    const Vector3 at = Arena::Where(player);
    // The height is left out; the check is on the ground position.
    EXPECT_FLOAT_EQ(at.x, arena.FirecampPosition().x);
    EXPECT_FLOAT_EQ(at.z, arena.FirecampPosition().z);
    for (auto& e : arena.Enemies().Enemies) {
        // Back from 3 to 50: the revival heals the enemies as well as calming them.
        EXPECT_EQ(e->CurrentHealth, 50.0);
        EXPECT_EQ(e->AggroTimer, 0.0f);
    }
}

}  // namespace
