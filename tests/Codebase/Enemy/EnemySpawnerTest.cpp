/*
 * Runs a spawner in a small test arena and checks its whole cycle: filling its group on the first
 * step, reacting to a death, and bringing enemies back when the cooldown runs out. A test
 * describes the spawner as level data, calls Load, may then alter the loaded settings, and steps
 * once so that the enemies exist before it kills them. Kills go through the damage system, and
 * their effects are read straight after the call, without another step. The later tests follow
 * what a death sets off: rewards for the player, raised tier indices, opened gates and writes to
 * the store.
 */
#include "Codebase/Enemy/EnemySpawner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Codebase/Analytics/UserModel.h"
#include "Codebase/Arena.h"
#include "Codebase/UI/DynamicWorldCanvas.h"
#include "Codebase/UI/SpawnerView.h"
#include "Codebase/Unit/UnitDamageSystem.h"
#include "Engine/Scene/Log.h"
#include "Engine/Storage/SqliteDb.h"
#include "TestFiles.h"

using namespace Tests;
using Codebase::Enemy::EnemyUnit;
using Engine::Scene::Log;

namespace {

// Static enemies, so nothing fights back; kills go through the damage system as the player's.
Arena::Json& AddDummies(Arena& arena, int count, std::vector<std::string> gates = {}) {
    // The returned JSON is the spawner's entry in the level data, so callers can add keys such as
    // a cooldown or rewards to it, but they must do so before Load reads the level.
    auto& camp = arena.AddSpawner("Camp", Vector3(10, 0, 20), count, std::move(gates));
    camp["isStatic"] = true;
    // The area is a full width and depth centred on the spawner. With 6 by 4 around (10, 0, 20),
    // enemies appear at x from 7 to 13 and z from 18 to 22, which the first test checks as
    // distances of 3 and 2.
    camp["spawnArea"] = {6, 4};
    return camp;
}

// One call is one death: the weapon's 1000 damage far exceeds the 50 health a dummy has. The whole
// death has run by the time this returns, so tests can check its results at once.
void Kill(Arena& arena, EnemyUnit& enemy) {
    Codebase::Unit::HitData hit;
    hit.Source = &arena.Player();
    hit.Target = &enemy;
    hit.Weapon = MakeItem(MakeWeapon("executioner", 1000.0f));
    Codebase::Unit::UnitDamageSystem().ApplyDamage(hit);
}

TEST(EnemySpawner, GroupIsCompleteByTheEndOfTheFirstFrameWithTheCountdownArmed) {
    for (int count : {0, 1, 3}) {
        SCOPED_TRACE(count);
        Arena arena;
        AddDummies(arena, count);
        arena.Load();
        arena.Step();
        const auto& spawner = arena.Spawner();
        EXPECT_EQ(spawner.Units().size(), static_cast<std::size_t>(count));
        EXPECT_EQ(arena.Enemies().Enemies.size(), static_cast<std::size_t>(count));
        // A filled group already has its countdown at the full 10 seconds, although nobody has
        // died yet. An empty group leaves it at 0.
        EXPECT_EQ(spawner.Cooldown(), count > 0 ? 10.0f : 0.0f);
        for (const auto& e : spawner.Units()) {
            const Vector3 at = Arena::Where(*e);
            EXPECT_LE(std::abs(at.x - 10.0f), 3.0f);
            EXPECT_LE(std::abs(at.z - 20.0f), 2.0f);
        }
    }
}

TEST(EnemySpawner, BringsBackOneEnemyPerCooldownExpiry) {
    Arena arena;
    AddDummies(arena, 3);
    arena.Load();
    arena.Step();
    // All three deaths happen at this one moment, with no step between them, so the return times
    // below are measured from a common start.
    const float killedAt = arena.scene->ElapsedTime();
    // A death removes the enemy from Units(), so the loop takes the front one afresh each time.
    // Iterating over the list while killing would walk a container that is changing.
    while (!arena.Spawner().Units().empty()) {
        Kill(arena, *arena.Spawner().Units().front());
    }
    EXPECT_TRUE(arena.Enemies().Enemies.empty());
    std::vector<float> returns;
    // The 40 second limit lies past the third expected return at 30 seconds. If an enemy fails to
    // come back, the loop still ends and the size assertion reports it.
    while (returns.size() < 3 && arena.scene->ElapsedTime() < killedAt + 40.0f) {
        const std::size_t before = arena.Spawner().Units().size();
        arena.Step();
        // Growth is recorded once per step, whatever its size. Three enemies returning together
        // would leave a single entry, so the test would fail instead of passing for the wrong
        // reason.
        if (arena.Spawner().Units().size() > before) {
            returns.push_back(Engine::Scene::Time::time - killedAt);
        }
    }
    ASSERT_EQ(returns.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // Expected at about 10, 20 and 30 seconds. The tolerance allows for a return landing on
        // the first step after the countdown expires.
        EXPECT_NEAR(returns[i], 10.0f * static_cast<float>(i + 1), 0.1f) << "return " << i;
    }
    EXPECT_EQ(arena.Spawner().KillCount(), 3);
}

TEST(EnemySpawner, KilledEnemyReturnsFromThePoolWithANewLifeButItsOldCooldownAndDestination) {
    Arena arena;
    AddDummies(arena, 1)["cooldown"] = 1;
    arena.Load();
    // The authored stat may carry modifiers of its own (no level file writes one).
    arena.Spawner().config->Stats[0]->Modifiers->push_back(
        MakeModifier("blessing", StatType::Health, ModifierType::Flat, 5));
    // The enemy is made in this step, so the extra modifier had to be in the settings beforehand
    // for the test to show that it is not copied.
    arena.Step();
    EnemyUnit& enemy = arena.EnemyAt(0);
    // These values mark the old life. After the return the aggro timer must be back at 0, while
    // the cooldown and the destination must still hold what is set here.
    enemy.AttackCooldown = 0.8f;
    enemy.LastDestination = Vector3(1, 2, 3);
    enemy.AggroTimer = 2.0f;
    enemy.Stats[0]->Modifiers->push_back(MakeModifier("curse", StatType::Health, ModifierType::Flat, -20));
    // Kept so that the check below can tell a replaced stat from the old one merely being emptied.
    const auto oldHealthStat = enemy.Stats[0];

    // The reference stays usable after the death because the enemy is only deactivated and put
    // back in the pool.
    Kill(arena, enemy);
    EXPECT_FALSE(enemy.GetGameObject().ActiveSelf());
    arena.Run(1.1f);

    ASSERT_EQ(arena.Enemies().Enemies.size(), 1u);
    EXPECT_EQ(&arena.EnemyAt(0), &enemy) << "reused, not made anew";
    EXPECT_TRUE(enemy.GetGameObject().ActiveSelf());
    // 50 is the plain authored health. The blessing would have made it 55, and the curse from the
    // previous life 30.
    EXPECT_EQ(enemy.CurrentHealth, 50.0) << "the settings' own modifiers are not copied";
    EXPECT_NE(enemy.Stats[0], oldHealthStat);
    EXPECT_TRUE(enemy.Stats[0]->Modifiers->empty());
    EXPECT_EQ(enemy.AggroTimer, 0.0f);
    EXPECT_EQ(enemy.AttackCooldown, 0.8f);
    EXPECT_EQ(enemy.LastDestination, Vector3(1, 2, 3));
    EXPECT_TRUE(arena.Spawner().config->Stats[0]->Modifiers->size() == 1u);
}

TEST(EnemySpawner, EveryKillMergesStatRewardsByNameUnlocksTheSlotAndGrantsTheItem) {
    Arena arena;
    auto& camp = AddDummies(arena, 1);
    camp["cooldown"] = 0;
    camp["statRewards"] = {
        {{"name", "Might"}, {"stat", "Damage"}, {"type", "Flat"}, {"value", 5}},
        {{"name", "Fury"}, {"stat", "Damage"}, {"type", "PercentMultiplicative"}, {"value", 2}},
        {{"name", "Zeal"}, {"stat", "AttackRange"}, {"type", "PercentMultiplicative"}, {"value", 1.1}}};
    camp["slotReward"] = 1;
    camp["itemReward"] = "sword";
    arena.Load();
    const auto& kind = arena.Spawner().config;
    // Whatever the authored reward says, what the player is given comes from an enemy.
    kind->StatRewards[2]->Source = ModifierSource::Item;
    arena.Step();
    // A reference to the live list, so the checks after each kill see the merged values. The two
    // entries added here share their names with rewards, while Zeal has no counterpart yet, which
    // covers both merging and adding.
    auto& damageMods = *arena.Player().FindStat(StatType::Damage)->Modifiers;
    damageMods.push_back(MakeModifier("Might", StatType::Damage, ModifierType::Flat, 1));
    damageMods.push_back(MakeModifier("Fury", StatType::Damage, ModifierType::PercentMultiplicative, 1.5f));
    const auto& rangeMods = *arena.Player().FindStat(StatType::AttackRange)->Modifiers;

    Kill(arena, arena.EnemyAt(0));

    // Fury merges into an existing modifier and its factor 2 is shown as +200. Zeal is new to the
    // player on this kill, so it is shown as the bare 1.1. On the second kill it merges too and
    // reads +110.
    EXPECT_EQ(arena.Spawner().LastStatRewardTexts(),
              (std::vector<std::string>{"<color=green>+5<sprite name=Damage>",
                                        "<color=green>+200<sprite name=Damage>",
                                        "<color=green>+1.1<sprite name=AttackRange>"}));
    ASSERT_EQ(damageMods.size(), 2u) << "merged, not piled up";
    // Flat values add up, 1 + 5 = 6, while multiplicative ones multiply, 1.5 * 2 = 3. The second
    // kill continues from there to 11 and 6.
    EXPECT_EQ(damageMods[0]->Value, 6.0f);
    EXPECT_EQ(damageMods[1]->Value, 3.0f);
    EXPECT_EQ(arena.Player().GetStatValue(StatType::Damage), 48.0);
    ASSERT_EQ(rangeMods.size(), 1u);
    EXPECT_EQ(rangeMods[0]->Name, "Zeal");
    EXPECT_EQ(rangeMods[0]->ModifierType, ModifierType::PercentMultiplicative);
    EXPECT_EQ(rangeMods[0]->Source, ModifierSource::Enemy);
    EXPECT_NE(rangeMods[0], kind->StatRewards[2]) << "the authored reward is not handed out";
    EXPECT_TRUE(arena.Model().ItemSlots[1]->IsUnlocked);
    ASSERT_EQ(arena.Model().Items.size(), 1u);
    EXPECT_EQ(arena.Model().Items[0]->Level, 2);

    arena.Step(2);  // back from the pool at once with a zero cooldown
    Kill(arena, arena.EnemyAt(0));

    EXPECT_EQ(arena.Spawner().LastStatRewardTexts(),
              (std::vector<std::string>{"<color=green>+5<sprite name=Damage>",
                                        "<color=green>+200<sprite name=Damage>",
                                        "<color=green>+110<sprite name=AttackRange>"}));
    EXPECT_EQ(damageMods[0]->Value, 11.0f);
    EXPECT_EQ(damageMods[1]->Value, 6.0f);
    // Written as a float product because the comparison is exact; a literal 1.21f could differ in
    // the last bit.
    EXPECT_EQ(rangeMods[0]->Value, 1.1f * 1.1f);
    EXPECT_EQ(arena.Model().Items[0]->Level, 3);
    // Merging changes the player's modifiers in place. Had the player been given the authored
    // objects, the second kill would have altered the settings and later rewards would grow.
    EXPECT_EQ(kind->StatRewards[0]->Value, 5.0f);
    EXPECT_EQ(kind->StatRewards[1]->Value, 2.0f);
    EXPECT_EQ(kind->StatRewards[2]->Value, 1.1f);
}

TEST(EnemySpawner, RewardStepThatFailsOnBadDataLogsOneErrorAndTheDeathStillRunsToTheEnd) {
    struct Case {
        const char* what;
        void (*spoil)(Arena&, EnemySpawnerConfig&);  // after the first frame: the loader refuses these
        const char* named;                           // the error line names it
    };
    const Case cases[] = {
        {"a rewarded stat the player lacks",
         [](Arena& a, EnemySpawnerConfig& c) {
             std::erase_if(a.Player().Stats,
                           [](const auto& s) { return s->Type == StatType::MovementSpeed; });
             c.StatRewards = {MakeModifier("Haste", StatType::MovementSpeed, ModifierType::Flat, 1)};
         },
         "MovementSpeed"},
        {"a rewarded stat without an icon",
         [](Arena&, EnemySpawnerConfig& c) {
             std::erase_if(Codebase::Core::World::Require<Codebase::Player::IconStyleConfig>().Styles,
                           [](const auto& s) { return s.StatType == StatType::Damage; });
             c.StatRewards = {MakeModifier("Might", StatType::Damage, ModifierType::Flat, 1)};
         },
         "Damage"},
        {"a slot outside the player's slots", [](Arena&, EnemySpawnerConfig& c) { c.SlotReward = 7; }, "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Arena arena;
        arena.AddGate("Portcullis");
        AddDummies(arena, 1, {"Portcullis"})["itemReward"] = "sword";
        arena.Load();
        arena.Step();
        // The enemy is already alive here, so the spoiled data is first met when its death hands
        // out the rewards.
        c.spoil(arena, arena.SpawnerSettings());
        EnemyUnit& enemy = arena.EnemyAt(0);
        // Capturing starts just before the kill, so the count below covers the errors of the death
        // alone.
        Log::Capture log;

        Kill(arena, enemy);

        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find("Camp"), std::string::npos) << log.Errors()[0];
        EXPECT_NE(log.Errors()[0].find(c.named), std::string::npos) << log.Errors()[0];
        EXPECT_TRUE(arena.Spawner().Units().empty());
        EXPECT_TRUE(arena.Enemies().Enemies.empty());
        EXPECT_FALSE(enemy.GetGameObject().ActiveSelf());
        EXPECT_TRUE(arena.GateNamed("Portcullis")->IsOpened());
        EXPECT_EQ(arena.Model().Items.at(0)->Level, 2) << "the other rewards are still granted";
        // The enemy will be reused from the pool. A subscription left over from this life would
        // make its next death be handled twice.
        EXPECT_FALSE(enemy.OnDied.HasSubscribers());
    }
}

TEST(EnemySpawner, KillsRaiseTheOfferTierIndicesToTheSpawnersButNeverLowerThem) {
    struct Row {
        int gpm;
        int pool;  // the spawner's indices
        int storedGpm;
        int storedPool;  // before the kill
        int expectedGpm;
        int expectedPool;
    };
    const Row rows[] = {
        {2, 3, 0, 0, 2, 3},  // both rise
        {1, 4, 3, 2, 3, 4},  // the higher stored one stays, the lower one rises
        {2, 2, 2, 2, 2, 2},  // equal: unchanged
    };
    for (const Row& row : rows) {
        // Labels a row by its two spawner indices, so the first row shows as 23.
        SCOPED_TRACE(row.gpm * 10 + row.pool);
        Arena arena;
        AddDummies(arena, 1);
        arena.Load();
        // Set after Load: the fixture's reward tables need not reach these tiers.
        auto& settings = arena.SpawnerSettings();
        settings.RewardedGpmIndex = row.gpm;
        settings.RewardedPoolIndex = row.pool;
        arena.Step();
        auto& user = Codebase::Core::World::Require<Codebase::Analytics::UserModel>();
        user.GpmIndex->SetValue(row.storedGpm);
        user.PoolIndex->SetValue(row.storedPool);

        Kill(arena, arena.EnemyAt(0));

        EXPECT_EQ(user.GpmIndex->Value(), row.expectedGpm);
        EXPECT_EQ(user.PoolIndex->Value(), row.expectedPool);
    }
}

TEST(EnemySpawner, ShowingTheCooldownPutsOneStatusViewBoundToTheSpawnerOverItself) {
    for (bool show : {false, true}) {
        SCOPED_TRACE(show);
        Arena arena;
        // Two enemies but one spawner: the single view expected below shows that views are made
        // per spawner, not per enemy.
        AddDummies(arena, 2)["showCooldown"] = show;
        arena.Load();
        arena.Step();
        std::vector<Codebase::UI::SpawnerView*> views;
        for (const auto& t : Codebase::Core::World::Require<Codebase::UI::DynamicWorldCanvas>().Targets()) {
            // Other things may have views on the canvas, so only those following this spawner's
            // own transform are counted.
            if (t.target.Get() == &arena.Spawner().GetTransform()) {
                views.push_back(t.uiElement->GetGameObject().GetComponent<Codebase::UI::SpawnerView>());
            }
        }
        ASSERT_EQ(views.size(), show ? 1u : 0u);
        if (show) {
            ASSERT_NE(views[0], nullptr);
            EXPECT_EQ(views[0]->Spawner(), &arena.Spawner());
        }
    }
}

TEST(EnemySpawner, AStoreThatCannotBeWrittenStopsNothingAndTheGatesStillOpen) {
    const auto dir = Tests::FreshTestDir("tendril-spawner");
    const std::string path = (dir / "prefs.sqlite3").string();
    {
        Arena arena(path);
        arena.AddGate("Portcullis");
        AddDummies(arena, 1, {"Portcullis"});
        arena.Load();
        arena.SpawnerSettings().RewardedGpmIndex = 2;
        arena.Step();
        // Another process holds the write lock, as a second copy of the game would.
        Engine::Storage::SqliteDb other(path);
        // Taken only after the arena has loaded and stepped, so the lock affects the kill's writes
        // and not the setup. It is held until the COMMIT below.
        other.Execute("BEGIN EXCLUSIVE");
        Log::Capture log;

        Kill(arena, arena.EnemyAt(0));

        // The writes are handed to the store's writer thread, whose failure a later flush reports
        // (the kill's second write may already see it; in the browser each commit runs in its call).
        EXPECT_LE(log.Errors().size(), 1u);
        for (const std::string& error : log.Errors()) {
            EXPECT_NE(error.find("is kept in memory and written at the next flush"), std::string::npos)
                << error;
        }
        try {
            // Waits for the writer thread, so the failed commit surfaces here as an exception.
            // ADD_FAILURE records a failure without throwing, so the handler below does not
            // mistake it for the store's error.
            arena.store.FlushAndWait();
            ADD_FAILURE() << "expected the locked store's commit to fail";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("cannot flush the key-value store " + path),
                      std::string::npos)
                << e.what();
        }
        EXPECT_TRUE(arena.GateNamed("Portcullis")->IsOpened());
        auto& user = Codebase::Core::World::Require<Codebase::Analytics::UserModel>();
        EXPECT_EQ(user.GpmIndex->Value(), 2) << "the game goes on with the new tier";

        other.Execute("COMMIT");
        // With the lock released, this flush writes the values that were kept in memory when the
        // earlier commit failed.
        arena.store.Flush();
    }
    Engine::Storage::KeyValueStore reopened(path);
    EXPECT_EQ(reopened.GetInt("gpm_index"), 2) << "written at the next flush";
    std::filesystem::remove_all(dir);
}

}  // namespace
