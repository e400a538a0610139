#include "Codebase/Enemy/EnemyAttackSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Codebase/Arena.h"
#include "Codebase/Unit/UnitDamageSystem.h"
#include "Engine/Navigation/NavMesh.h"

using namespace Tests;
using Codebase::Enemy::EnemyUnit;

namespace {

enum class Mode { Patrol, Chase, Hold };

const char* Name(Mode m) {
    switch (m) {
        case Mode::Patrol:
            return "patrol";
        case Mode::Chase:
            return "chase";
        case Mode::Hold:
            return "hold";
    }
    return "?";
}

// One step of the timeline: the player is held at a place for some frames, then the enemy's
// state is checked.
struct Row {
    const char* what;
    float distance;  // from the enemy (or from the static enemy) along X
    int frames;
    bool targeted = false;     // the player's current target is the enemy
    bool wound = false;        // the enemy is set to 10 health before the row
    bool nearStatue = false;   // the distance is taken from the static enemy instead
    Mode mode = Mode::Patrol;  // what its last destination says it did
    int strikes = 0;           // hits on the player during the row
    float aggroTimer = 0.0f;
    float attackCooldown = 0.0f;
    double health = 50.0;
};

// Frames of 0.25 s keep every timer exact. The enemy (aggro range 5 for 3 s, attack range 2,
// attack cooldown 1.5, one damage per strike) stands still at the origin; its patrol point is its
// spawner's position, 10 units away. The static enemy stands 40 units away, wounded, with a
// cooldown that would run down if it took part.
class EnemyTimeline : public ::testing::Test {
protected:
    static constexpr float Dt = 0.25f;

    void SetUp() override {
        arena.withPlayerAttack = false;  // the rows choose the player's target
        arena.AddSpawner("Pack", Vector3(0, 0, -10));
        arena.AddSpawner("Statue", Vector3(0, 0, 40))["isStatic"] = true;
        arena.Load();
        arena.Step(1, Dt);
        enemy = &arena.EnemyAt(0);
        statueUnit = &arena.EnemyAt(1);
        Arena::Place(*enemy, Vector3(0));
        statueUnit->CurrentHealth = 10.0;
        statueUnit->AttackCooldown = 0.7f;
        Hold(Row{"settle", 10.0f, 1});
    }

    void Hold(const Row& row) {
        if (row.wound) {
            enemy->CurrentHealth = 10.0;
        }
        for (int i = 0; i < row.frames; ++i) {
            const Vector3 from = Arena::Where(row.nearStatue ? *statueUnit : *enemy);
            Arena::Place(arena.Player(), from + Vector3(row.distance, 0, 0));
            arena.Player().CurrentTarget = row.targeted ? enemy : nullptr;
            arena.Step(1, Dt);
        }
    }

    Mode ModeOf(const EnemyUnit& e) const {
        if (!e.LastDestination) {
            return Mode::Patrol;
        }
        const Vector3 sent = *e.LastDestination;
        auto near = [&](Vector3 p) { return glm::distance(sent, p) <= 0.5f; };
        if (near(Arena::Where(e))) {
            return Mode::Hold;
        }
        if (near(Arena::Where(arena.Player()))) {
            return Mode::Chase;
        }
        EXPECT_TRUE(near(e.CurrentSpawnerPatrolPoint))
            << "sent neither to itself, the player nor its patrol point";
        return Mode::Patrol;
    }

    Arena arena;
    EnemyUnit* enemy = nullptr;
    EnemyUnit* statueUnit = nullptr;
};

TEST_F(EnemyTimeline, EnemyPatrolsChasesHoldsLeashesAndStrikesByDistanceTargetAndTimers) {
    const Row rows[] = {
        {"far away: patrols", 10.0f, 1, false, false, false, Mode::Patrol, 0, 0.0f, 0.0f},
        {"exactly at the aggro range: aggressive, timer not refilled", 5.0f, 2, false, false, false,
         Mode::Chase, 0, -0.5f, 0.0f},
        {"just inside: timer refilled", 4.9f, 1, false, false, false, Mode::Chase, 0, 3.0f, 0.0f},
        {"inside the attack range but not the holding margin: walks and strikes", 1.6f, 1, false, false,
         false, Mode::Chase, 1, 3.0f, 1.5f},
        {"closer: holds its ground while the cooldown runs", 1.4f, 5, false, false, false, Mode::Hold, 0,
         3.0f, 0.25f},
        {"the cooldown has run out: strikes", 1.4f, 1, false, false, false, Mode::Hold, 1, 3.0f, 1.5f},
        {"exactly at the attack range: walks, never strikes, cooldown stops at 0", 2.0f, 8, false, false,
         false, Mode::Chase, 0, 3.0f, 0.0f},
        {"out of aggro range: keeps chasing for the aggro duration", 8.0f, 12, false, false, false,
         Mode::Chase, 0, 0.0f, 0.0f},
        {"then patrols", 8.0f, 1, false, false, false, Mode::Patrol, 0, 0.0f, 0.0f},
        {"targeted from afar: aggressive", 8.0f, 1, true, false, false, Mode::Chase, 0, -0.25f, 0.0f},
        {"exactly at the leash distance: no heal", 30.0f, 1, true, true, false, Mode::Chase, 0, -0.5f, 0.0f,
         10.0},
        {"beyond the leash: full health in that frame", 30.5f, 1, true, false, false, Mode::Chase, 0, -0.75f,
         0.0f, 50.0},
        {"wounded beyond the leash: full again in the next frame", 30.5f, 1, true, true, false, Mode::Chase,
         0, -1.0f, 0.0f, 50.0},
        {"wounded back inside the leash: stays wounded", 29.0f, 1, true, true, false, Mode::Chase, 0, -1.25f,
         0.0f, 10.0},
        {"across the leash again: full again", 30.5f, 1, true, false, false, Mode::Chase, 0, -1.5f, 0.0f,
         50.0},
        {"beside the static enemy: it neither moves, strikes nor heals", 1.0f, 8, false, true, true,
         Mode::Patrol, 0, -1.5f, 0.0f, 50.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const double before = arena.Player().CurrentHealth;
        Hold(row);
        EXPECT_STREQ(Name(ModeOf(*enemy)), Name(row.mode));
        EXPECT_EQ(static_cast<int>(std::lround(before - arena.Player().CurrentHealth)), row.strikes);
        EXPECT_EQ(enemy->AggroTimer, row.aggroTimer);
        EXPECT_EQ(enemy->AttackCooldown, row.attackCooldown);
        EXPECT_EQ(enemy->CurrentHealth, row.health);
        EXPECT_FALSE(statueUnit->LastDestination.has_value());
        EXPECT_EQ(statueUnit->AttackCooldown, 0.7f);
        EXPECT_EQ(statueUnit->CurrentHealth, 10.0);
    }
}

// What the behaviour decides for every enemy, frame by frame: where it stands and was sent, its
// timers, its health and the player's.
struct FightFrame {
    struct Enemy {
        Vector3 at;
        std::optional<Vector3> sent;
        float aggroTimer;
        float attackCooldown;
        double health;
        bool operator==(const Enemy&) const = default;
    };
    std::vector<Enemy> enemies;
    double playerHealth;
    bool operator==(const FightFrame&) const = default;
};

struct Fight {
    std::vector<FightFrame> frames;
    std::vector<int> crowdCapacity;  // after each frame
};

// Fifteen seconds of a fight on the arena: a pack on the player (tough enough to stand), four far
// off round one spot and two elsewhere, patrolling, their agents going offstage as they rest. After
// ten seconds the player steps into the four: they come back into the crowd, and the fight goes on there.
Fight RecordFight(int minCapacity) {
    Arena arena;
    arena.navigation.MinCapacity = minCapacity;
    arena.level["enemies"]["Enemy"]["agent"]["speed"] = 3.5;
    arena.level["player"]["spawnPoint"] = {0, 0, 0};
    arena.PlayerStatBase("Health") = 1e9;
    const Vector3 packs[] = {{6, 0, 0},   {35, 0, 35},  {45, 0, 35}, {35, 0, 45},
                             {45, 0, 45}, {-40, 0, 40}, {40, 0, -40}};
    for (std::size_t i = 0; i < std::size(packs); ++i) {
        auto& spawner = arena.AddSpawner("Pack" + std::to_string(i), packs[i], 8);
        spawner["aggroRange"] = i == 0 ? 20 : 5;
        spawner["spawnArea"] = {6, 6};
    }
    arena.Load();
    Fight fight;
    auto* nav = Engine::Navigation::NavMesh::Of(*arena.scene);
    for (int frame = 0; frame < 900; ++frame) {
        if (frame == 600) {
            Arena::Place(arena.Player(), Vector3(40, 0, 40));
        }
        arena.Step();
        FightFrame seen;
        for (const auto& ref : arena.Enemies().Enemies) {
            const EnemyUnit& e = *ref.Get();
            seen.enemies.push_back(
                {Arena::Where(e), e.LastDestination, e.AggroTimer, e.AttackCooldown, e.CurrentHealth});
        }
        seen.playerHealth = arena.Player().CurrentHealth;
        fight.frames.push_back(std::move(seen));
        fight.crowdCapacity.push_back(nav->CrowdCapacity());
    }
    return fight;
}

TEST(EnemyCrowd, ACrowdThatShrinksAndGrowsAgainLeavesEveryEnemysBehaviourAsItWasFrameByFrame) {
    const Fight fixed = RecordFight(std::numeric_limits<int>::max());
    const Fight resized = RecordFight(4);
    const auto [smallest, largest] =
        std::minmax_element(fixed.crowdCapacity.begin(), fixed.crowdCapacity.end());
    ASSERT_EQ(*smallest, *largest);
    // It shrank once the far packs went offstage, and grew when the player came to four of them.
    const auto shrunk = std::min_element(resized.crowdCapacity.begin(), resized.crowdCapacity.end());
    EXPECT_LT(*shrunk, *smallest);
    EXPECT_GT(resized.crowdCapacity.back(), *shrunk);
    ASSERT_EQ(resized.frames.size(), fixed.frames.size());
    int mismatches = 0;
    std::size_t first = 0;
    for (std::size_t f = 0; f < fixed.frames.size(); ++f) {
        if (resized.frames[f] != fixed.frames[f] && mismatches++ == 0) {
            first = f;
        }
    }
    EXPECT_EQ(mismatches, 0) << "first at frame " << first;
    // A fight, not a standstill: the player was struck.
    EXPECT_LT(fixed.frames.back().playerHealth, 1e9);
}

// The behaviour's rules written out once more, apart from the code: what one frame's walk must
// make of an enemy, given its state and both places as the frame began.
struct RuleState {
    float aggroTimer;
    float attackCooldown;
    std::optional<Vector3> sent;
    double health;
    double leashHealth;
    bool leashRefilled;
    bool operator==(const RuleState&) const = default;
};

RuleState StateOf(const EnemyUnit& e) {
    return {e.AggroTimer,    e.AttackCooldown, e.LastDestination,
            e.CurrentHealth, e.LeashHealth,    e.LeashRefilled};
}

struct Expected {
    RuleState state;
    bool strikes = false;
};

Expected ByTheRules(const EnemyUnit& e, RuleState s, Vector3 at, Vector3 playerAt, Vector3 patrolPoint,
                    bool targeted, float dt) {
    using Codebase::Enemy::EnemyAttackSystem;
    using Codebase::Unit::StatType;
    if (e.IsStatic() || s.health <= 0.0) {
        return {s};
    }
    const auto send = [&](Vector3 goal) {
        if (!s.sent || glm::distance(*s.sent, goal) > EnemyAttackSystem::DestinationTolerance) {
            s.sent = goal;
        }
    };
    if (s.attackCooldown > 0.0f) {
        s.attackCooldown -= dt;
    }
    const float d = glm::distance(at, playerAt);
    if (d > EnemyAttackSystem::LeashDistance) {
        if (!s.leashRefilled || s.health != s.leashHealth) {
            s.health = e.GetStatValue(StatType::Health);
            s.leashHealth = s.health;
            s.leashRefilled = true;
        }
    } else {
        s.leashRefilled = false;
    }
    const float aggroRange = e.Config().AggroRange;
    if (d > aggroRange && s.aggroTimer <= 0.0f && !targeted) {
        send(patrolPoint);
        return {s};
    }
    const double reach = e.GetStatValue(StatType::AttackRange);
    s.aggroTimer -= dt;
    if (d < aggroRange) {
        s.aggroTimer = e.Config().AggroDuration;
    }
    send(reach > static_cast<double>(d + EnemyAttackSystem::HoldingMargin) ? at : playerAt);
    Expected out{s};
    if (reach > static_cast<double>(d) && s.attackCooldown <= 0.0f) {
        out.state.attackCooldown = static_cast<float>(e.GetStatValue(StatType::AttackCooldown));
        out.strikes = true;
    }
    return out;
}

// Every enemy in every frame of a moving fight, against the rules above: a pack on the player,
// packs far off patrolling (their agents offstage), a statue beside the player; the player, the
// target the test gives it and some wounds the test deals take them through chase, hold, strike,
// the leash and back to patrol. Nothing but the behaviour changes their health (the player never
// strikes).
TEST(EnemyRules, EveryEnemyInEveryFrameOfAFightDoesWhatTheRulesSay) {
    Arena arena;
    arena.withPlayerAttack = false;
    arena.level["enemies"]["Enemy"]["agent"]["speed"] = 3.5;
    arena.level["player"]["spawnPoint"] = {0, 0, 0};
    arena.PlayerStatBase("Health") = 1e9;
    const Vector3 packs[] = {{6, 0, 0}, {40, 0, 40}, {-40, 0, 40}, {40, 0, -40}};
    for (std::size_t i = 0; i < std::size(packs); ++i) {
        auto& spawner = arena.AddSpawner("Pack" + std::to_string(i), packs[i], 8);
        spawner["aggroRange"] = i == 0 ? 20 : 5;
        spawner["spawnArea"] = {6, 6};
    }
    arena.AddSpawner("Statue", Vector3(2, 0, 2))["isStatic"] = true;
    arena.Load();
    arena.Step();  // the spawners fill their pools
    auto& damage = Codebase::Core::World::Require<Codebase::Unit::UnitDamageSystem>();
    const auto& enemies = arena.Enemies().Enemies;

    struct Before {
        RuleState state;
        Vector3 at;
        Vector3 patrolPoint;
    };
    std::vector<Before> before;
    Vector3 playerAt(0.0f);
    const EnemyUnit* target = nullptr;
    float dt = 0.0f;
    long hitsBefore = 0;
    // Taken before the frame's steps: what the walk sees when it comes to each enemy.
    arena.scene->AddHook(Engine::Scene::Scene::Hook::BeforeUpdate, [&] {
        before.clear();
        for (const auto& ref : enemies) {
            const EnemyUnit& e = *ref.Get();
            before.push_back({StateOf(e), Arena::Where(e), e.CurrentSpawnerPatrolPoint});
        }
        playerAt = Arena::Where(arena.Player());
        target = dynamic_cast<const EnemyUnit*>(arena.Player().CurrentTarget.Get());
        dt = Engine::Scene::Time::deltaTime;
        hitsBefore = damage.HitCount();
    });

    int checked = 0;
    int mismatches = 0;
    std::string first;
    int strikes = 0;
    int refills = 0;
    int holds = 0;
    int patrols = 0;
    const auto check = [&](int frame) {
        ASSERT_EQ(before.size(), enemies.size());
        int expectedStrikes = 0;
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            const EnemyUnit& e = *enemies[i].Get();
            const Before& b = before[i];
            const Expected want = ByTheRules(e, b.state, b.at, playerAt, b.patrolPoint, target == &e, dt);
            expectedStrikes += want.strikes ? 1 : 0;
            ++checked;
            if (StateOf(e) != want.state && mismatches++ == 0) {
                first = "frame " + std::to_string(frame) + ", enemy " + std::to_string(i);
            }
            refills += want.state.leashRefilled && !b.state.leashRefilled ? 1 : 0;
            if (want.state.sent && b.state.sent != want.state.sent) {
                holds += *want.state.sent == b.at ? 1 : 0;
                patrols += *want.state.sent == b.patrolPoint ? 1 : 0;
            }
        }
        strikes += expectedStrikes;
        EXPECT_EQ(damage.HitCount() - hitsBefore, expectedStrikes) << "frame " << frame;
    };

    for (int frame = 0; frame < 1500; ++frame) {
        // The player's walk: with the pack, over to a far pack, back past the leash, a target far off.
        if (frame == 400) {
            Arena::Place(arena.Player(), Vector3(40, 0, 40));
        } else if (frame == 800) {
            Arena::Place(arena.Player(), Vector3(0, 0, 0));
        } else if (frame == 1100) {
            arena.Player().CurrentTarget = arena.EnemyAt(20);
        } else if (frame == 1200) {
            arena.Player().CurrentTarget = nullptr;
        }
        // Wounds, beyond the leash and within it.
        if (frame == 500 || frame == 900) {
            for (int i = 0; i < 16; i += 3) {
                arena.EnemyAt(static_cast<std::size_t>(i)).CurrentHealth = 10.0;
            }
        }
        arena.Step();
        check(frame);
    }
    EXPECT_EQ(mismatches, 0) << "first at " << first << " of " << checked;
    // The fight went through every rule.
    EXPECT_GT(strikes, 10);
    EXPECT_GT(refills, 10);
    EXPECT_GT(holds, 0);
    EXPECT_GT(patrols, 10);
}

}  // namespace
