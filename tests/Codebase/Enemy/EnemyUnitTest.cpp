/*
 * Tests a single enemy's patrol, animator flags and initialisation apart from any camp's own
 * group. The fixture loads an arena, takes the enemy settings and instantiates one unit from the
 * template; a test then calls Initialize itself, after any change to those settings.
 */
#include "Codebase/Enemy/EnemyUnit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>

#include "Codebase/Arena.h"

using namespace Tests;
using Codebase::Enemy::EnemyUnit;

namespace {

class EnemyUnitTest : public ::testing::Test {
protected:
    void SetUp() override {
        arena.Load();
        arena.Step();
        config = arena.EnemyKind();
        // Must be set before Initialize. Around the centre (40, 30) used below, it allows x 35 to
        // 45 and z 28 to 32.
        config->SpawnArea = Vector2(10, 4);
        enemy = &arena.scene->InstantiateAs<EnemyUnit>(arena.EnemyTemplate(), Vector3(0),
                                                       Engine::Scene::IdentityRotation());
    }

    Arena arena;
    std::shared_ptr<EnemySpawnerConfig> config;
    EnemyUnit* enemy = nullptr;
};

TEST_F(EnemyUnitTest, PatrolPointsLieInTheSpawnAreaAndChangeEveryWholeOneToSevenSeconds) {
    enemy->Initialize(config, Vector3(40, 0, 30));
    // With frames of 0.25 s a timer of T seconds runs out after 4T frames and the point changes in
    // the frame after: 5, 9, ... 29 frames apart.
    std::set<int> gaps;
    int sinceChange = 0;
    Vector3 last = enemy->CurrentSpawnerPatrolPoint;
    for (int i = 0; i < 800; ++i) {
        arena.Step(1, 0.25f);
        ++sinceChange;
        const Vector3 p = enemy->CurrentSpawnerPatrolPoint;
        ASSERT_TRUE(p.x >= 35.0f && p.x <= 45.0f && p.z >= 28.0f && p.z <= 32.0f && p.y == 0.0f)
            << p.x << ", " << p.y << ", " << p.z;
        if (p != last) {
            gaps.insert(sinceChange);
            sinceChange = 0;
            last = p;
        }
    }
    for (int gap : gaps) {
        EXPECT_EQ((gap - 1) % 4, 0) << gap;
        EXPECT_GE(gap, 5);
        EXPECT_LE(gap, 29);
    }
    // Seven gaps are possible, and 800 frames make 200 s. Asking for five different ones shows
    // that the wait varies without demanding that chance produce them all.
    EXPECT_GE(gaps.size(), 5u);
}

TEST_F(EnemyUnitTest, AnimatorFlagsFollowTheCooldownAndASpeedAboveOne) {
    enemy->Initialize(config, Vector3(0));
    enemy->AttackCooldown = 0.5f;
    arena.Step(1, 0.25f);
    EXPECT_TRUE(enemy->animator->GetBool("isAttacking"));
    EXPECT_FALSE(enemy->animator->GetBool("isWalking"));
    enemy->AttackCooldown = 0.0f;
    // The speeds lie on either side of the walking threshold of 1, so moving slowly must not count
    // as walking.
    for (float speed : {0.9f, 3.5f}) {
        enemy->Agent->speed = speed;
        enemy->Agent->acceleration = 0.0f;
        enemy->Agent->SetDestination(Arena::Where(*enemy) + Vector3(20, 0, 0));
        arena.Step(3, 0.25f);
        EXPECT_FALSE(enemy->animator->GetBool("isAttacking"));
        EXPECT_EQ(enemy->animator->GetBool("isWalking"), speed > 1.0f) << "speed " << speed;
    }
}

TEST_F(EnemyUnitTest, SettingsWithoutAHealthStatFailToInitialiseAfterTheStatsWereCopied) {
    config->Stats = {MakeStat(StatType::Damage, 3)};
    // The throw comes after the copying, so the unit keeps its one Damage stat.
    EXPECT_THROW(enemy->Initialize(config, Vector3(0)), std::logic_error);
    ASSERT_EQ(enemy->Stats.size(), 1u);
    EXPECT_NE(enemy->Stats[0], config->Stats[0]) << "a copy, not the setting's own stat";
}

}  // namespace
