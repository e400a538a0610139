/*
 * Runs the player's attack in a full arena, frame by frame, and checks target choice, weapon
 * cooldowns and which items strike. Within a frame the attack comes before the target search, so a
 * newly found target is first struck one frame later; many tests spend one Hold frame on that
 * before they start capturing the log. Strikes are counted from debug log lines, and frame counts
 * turn into seconds at 60 frames a second.
 */
#include "Codebase/Player/PlayerAttackSystem.h"

#include <gtest/gtest.h>

#include <string>

#include "Codebase/Arena.h"
#include "Engine/Scene/Log.h"

using namespace Tests;
using Codebase::Enemy::EnemyUnit;
using Engine::Scene::Log;

namespace {

// Two static target dummies from one spawner, the player standing still between them.
class PlayerAttackTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& dummies = arena.AddSpawner("Dummies", Vector3(20, 0, 20), 2);
        dummies["isStatic"] = true;
        // Enough health to outlast the strikes of a test, so a dummy dies only where a test lowers
        // its health first.
        dummies["stats"] = {{{"type", "Health"}, {"base", 1e6}}};
        arena.Load();
        arena.Step();
        first = &arena.EnemyAt(0);
        second = &arena.EnemyAt(1);
        // Both dummies wait about 28 units or more from the origin, where the tests put the
        // player, well outside the range of 3.
        Arena::Place(*first, Far);
        Arena::Place(*second, Far + Vector3(0, 0, 5));
        arena.Step();
    }

    // Frames of the fight with the player and the first dummy held `distance` apart along X.
    void Hold(float distance, int frames) {
        for (int i = 0; i < frames; ++i) {
            // Both are placed again before every step, so movement within a step cannot add up and
            // change the distance.
            Arena::Place(arena.Player(), Player);
            Arena::Place(*first, Player + Vector3(distance, 0, 0));
            arena.Step();
        }
    }

    static int Strikes(const Log::Capture& log, const std::string& weapon) {
        int n = 0;
        for (const auto& line : log.Debugs()) {
            // The text around the name makes it match as a whole, so "axe" does not count a weapon
            // whose name merely contains it.
            n += line.find(" with " + weapon + " (") != std::string::npos ? 1 : 0;
        }
        return n;
    }

    static inline const Vector3 Player{0, 0, 0};
    static inline const Vector3 Far{20, 0, 20};

    Arena arena;
    EnemyUnit* first = nullptr;
    EnemyUnit* second = nullptr;
};

TEST_F(PlayerAttackTest, TargetIsTheFirstEnemyInSpawnOrderWithinRangeNotTheNearest) {
    // One frame finds the target and the next strikes it, so the health check needs more than a
    // single frame.
    for (int i = 0; i < 3; ++i) {
        Arena::Place(arena.Player(), Player);
        Arena::Place(*first, Player + Vector3(2.5f, 0, 0));
        Arena::Place(*second, Player + Vector3(0, 0, 1.5f));
        arena.Step();
    }
    EXPECT_EQ(arena.Player().CurrentTarget.Get(), first);
    EXPECT_LT(first->CurrentHealth, 1e6);
    EXPECT_EQ(second->CurrentHealth, 1e6);
}

TEST_F(PlayerAttackTest, EnemyExactlyAtTheRangeIsChosenDroppedAndChosenAgainSoItIsStillStruck) {
    Hold(3.0f, 1);
    // Any difference in height would make the distance more than exactly 3.
    ASSERT_EQ(Arena::Where(*first).y, Arena::Where(arena.Player()).y);
    ASSERT_EQ(arena.Player().CurrentTarget.Get(), first) << "chosen at exactly the range";
    Log::Capture log;
    // A target is chosen at up to and including the range but kept only below it, so here it is
    // dropped and found again within each frame. The 32 frames cover one strike at once and one
    // after 30 frames.
    Hold(3.0f, 32);
    EXPECT_EQ(arena.Player().CurrentTarget.Get(), first);
    EXPECT_EQ(Strikes(log, "sword"), 2) << "struck at once, then after its 0.5 s cooldown";
}

TEST_F(PlayerAttackTest, TargetIsKeptOnlyWhileStrictlyInsideTheRange) {
    auto frame = [&](float firstAt, float secondAt) {
        Arena::Place(arena.Player(), Player);
        Arena::Place(*first, Player + Vector3(firstAt, 0, 0));
        Arena::Place(*second, Player + Vector3(0, 0, secondAt));
        arena.Step();
        return arena.Player().CurrentTarget.Get();
    };
    EXPECT_EQ(frame(10.0f, 2.0f), second);
    // The search in spawn order runs only when there is no valid target, so the first dummy at 2.5
    // does not replace the second at 2.9.
    EXPECT_EQ(frame(2.5f, 2.9f), second) << "kept although an earlier enemy is in range";
    EXPECT_EQ(frame(2.5f, 3.0f), first) << "dropped at exactly the range";
}

TEST_F(PlayerAttackTest, EachWeaponStrikesOnItsOwnCooldown) {
    // Slot 1 is unlocked before the axe is added, so that it is equipped beside the sword.
    arena.Model().ItemSlots[1]->IsUnlocked = true;
    arena.Model().AddItem(MakeItem(MakeWeapon("axe", 2.0f)), false);
    Hold(2.0f, 1);  // the target is found after this frame's attack
    Log::Capture log;
    Hold(2.0f, 120);
    // Strikes fall about 30 frames apart, near frames 0, 30, 60 and 90; the axe's second strike
    // would be due only after these 120 frames.
    EXPECT_EQ(Strikes(log, "sword"), 4) << "0.5 s cooldown over 2 s";
    EXPECT_EQ(Strikes(log, "axe"), 1) << "2 s cooldown over 2 s";
}

TEST_F(PlayerAttackTest, EveryReadyWeaponStrikesTheTargetEvenAfterAnEarlierStrikeKilledIt) {
    arena.Model().ItemSlots[1]->IsUnlocked = true;
    arena.Model().AddItem(MakeItem(MakeWeapon("axe", 2.0f)), false);
    // Low enough that the first strike kills, which leaves the other weapon to strike a dead
    // target in the same frame.
    first->CurrentHealth = 1.0;
    Hold(2.0f, 1);
    Log::Capture log;
    Hold(2.0f, 1);
    EXPECT_EQ(Strikes(log, "sword"), 1);
    EXPECT_EQ(Strikes(log, "axe"), 1);
    EXPECT_EQ(arena.Spawner().KillCount(), 1) << "a second death is nobody's news";
    EXPECT_FALSE(first->GetGameObject().ActiveSelf());
    EXPECT_NE(arena.Player().CurrentTarget.Get(), first) << "a dead target is dropped in the upkeep";
}

TEST_F(PlayerAttackTest, WeaponThatWaitedLongStrikesOnceAndThenWaitsItsFullCooldown) {
    // These 178 frames and the two steps in SetUp make 180, or 3 s.
    Hold(10.0f, 178);  // 3 s since the sword was given, without a target in range
    const auto& sword = arena.Model().Items.at(0);
    EXPECT_NEAR(sword->Cooldown, -3.0f, 0.001f) << "cooldowns keep falling while there is no target";
    Log::Capture log;
    Hold(2.0f, 1);
    EXPECT_EQ(Strikes(log, "sword"), 0) << "the target is found after the attack";
    // The first of these frames strikes and the other 28 are too few for a 0.5 s cooldown. The 3 s
    // of waiting must not be credited: a cooldown merely increased by 0.5 would stay negative and
    // strike every frame.
    Hold(2.0f, 29);
    EXPECT_EQ(Strikes(log, "sword"), 1);
    EXPECT_GT(sword->Cooldown, 0.0f);
    Hold(2.0f, 3);
    EXPECT_EQ(Strikes(log, "sword"), 2);
}

TEST_F(PlayerAttackTest, ArmourInASlotNeitherCountsDownNorStrikes) {
    auto vest = MakeWeapon("vest", 0.0f);
    vest->SlotType = ItemSlotType::Armor;
    arena.Model().AddItem(MakeItem(vest), false);
    const auto& armour = arena.Model().Items.at(1);
    ASSERT_EQ(arena.Model().ItemSlots[2]->ItemModel, armour);
    // A weapon with a cooldown below zero would strike at once, so an unchanged value and no
    // strikes show that armour is left out of both steps.
    armour->Cooldown = -0.25f;
    Log::Capture log;
    Hold(2.0f, 60);
    EXPECT_EQ(armour->Cooldown, -0.25f);
    EXPECT_EQ(Strikes(log, "vest"), 0);
    // Shows that a target was in reach and the fight took place, so the vest's zero is not just
    // the result of an idle arena.
    EXPECT_GT(Strikes(log, "sword"), 0);
}

}  // namespace
