#include "Codebase/Buildings/FirecampSystem.h"

#include <gtest/gtest.h>

#include "Codebase/Arena.h"

using namespace Tests;

namespace {

// A firecamp of radius 5 healing a quarter of a 200-point maximum per second; frames of 0.02 s
// heal 1 point each.
class FirecampTest : public ::testing::Test {
protected:
    static constexpr float Dt = 0.02f;

    void SetUp() override {
        arena.level["firecamp"]["radius"] = 5;
        arena.level["firecamp"]["regen"] = 0.25;
        arena.PlayerStatBase("Health") = 200;
        arena.withPlayerAttack = false;
        arena.Load();
        arena.Step(1, Dt);
    }

    // One frame with the player `offset` from the firecamp; returns the health gained.
    double Frame(Vector3 offset, double health = 100.0) {
        auto& player = arena.Player();
        player.CurrentHealth = health;
        Arena::Place(player, arena.FirecampPosition() + offset);
        arena.Step(1, Dt);
        return player.CurrentHealth - health;
    }

    Arena arena;
};

TEST_F(FirecampTest, HealsOnlyStrictlyInsideTheRadius) {
    EXPECT_DOUBLE_EQ(Frame(Vector3(0, 0, 0)), 0.0) << "the game clock is not yet past 2 s";
    arena.Run(2.0f, Dt);
    EXPECT_NEAR(Frame(Vector3(4.99f, 0, 0)), 1.0, 1e-6);
    EXPECT_EQ(Frame(Vector3(5.0f, 0, 0)), 0.0);
    EXPECT_EQ(Frame(Vector3(0, 0, -5.0f)), 0.0);
}

TEST_F(FirecampTest, AHitWithinTheLastTwoSecondsBlocksHealingAndExactlyTwoSecondsStillDoes) {
    arena.Run(5.0f, Dt);
    auto& player = arena.Player();
    player.LastDamageGet =
        static_cast<double>(arena.scene->ElapsedTime()) - 2.0;  // two seconds before the next frame
    EXPECT_EQ(Frame(Vector3(1, 0, 0)), 0.0);
    EXPECT_NEAR(Frame(Vector3(1, 0, 0)), 1.0, 1e-6);
}

TEST_F(FirecampTest, HealingNeverLeavesThePlayerAboveItsMaximum) {
    arena.Run(3.0f, Dt);
    EXPECT_NEAR(Frame(Vector3(1, 0, 0), 199.5), 0.5, 1e-9);
    EXPECT_NEAR(Frame(Vector3(1, 0, 0), 250.0), -50.0, 1e-9) << "brought down to the maximum";
}

}  // namespace
