#include "Codebase/UI/ObjectiveView.h"

#include <gtest/gtest.h>

#include "Codebase/Arena.h"

using Codebase::UI::ObjectiveView;

namespace {

// The player starts at (-30, 0, -30): the nest 10 units away, the hive 60.
TEST(ObjectiveView, NamesTheNearestSpawnerGuardingAClosedGateUntilEveryGateIsOpen) {
    Tests::Arena arena;
    arena.withPlayerAttack = false;
    arena.AddGate("GateNorth");
    arena.AddGate("GateEast");
    // A display name replaces the text otherwise made from the key, where "GateNorth" reads "Gate
    // North".
    arena.level["gates"][1]["displayName"] = "Eastern Door";
    arena.AddSpawner("BeetleNest", {-20, 0, -30}, 1, {"GateNorth"})["isStatic"] = true;
    auto& hive = arena.AddSpawner("WaspHive", {20, 0, 0}, 1, {"GateEast"});
    hive["isStatic"] = true;
    hive["displayName"] = "Hornet Hive";
    arena.Load();
    arena.Step();
    auto* view = arena.scene->FindObjectOfType<ObjectiveView>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->line);

    const struct {
        const char* open;  // the gate opened before the row, if any
        const char* objective;
    } rows[] = {
        {nullptr, "Clear the Beetle Nest to open the Gate North"},
        {"GateNorth", "Clear the Hornet Hive to open the Eastern Door"},
        {"GateEast", "Every gate is open: explore on"},
    };
    // Opened gates stay open from row to row. Once GateNorth is open, the nest no longer counts
    // and the farther hive is named.
    for (const auto& row : rows) {
        if (row.open != nullptr) {
            arena.GateNamed(row.open)->Open();
        }
        // Runs slightly longer than one refresh interval, so the HUD line has been rewritten
        // before it is compared.
        arena.Run(ObjectiveView::RefreshSeconds + 0.1f);
        EXPECT_EQ(view->Objective(), row.objective);
        EXPECT_EQ(view->line->text, row.objective) << "the HUD line";
    }
}

TEST(ObjectiveView, TheNearerSpawnerNamesItsGateWhenThePlayerMoves) {
    Tests::Arena arena;
    arena.withPlayerAttack = false;
    arena.AddGate("GateNorth");
    arena.AddGate("GateEast");
    arena.AddSpawner("BeetleNest", {-20, 0, -30}, 1, {"GateNorth"})["isStatic"] = true;
    arena.AddSpawner("WaspHive", {20, 0, 0}, 1, {"GateEast"})["isStatic"] = true;
    arena.Load();
    arena.Step();
    // The hive is now 5 units away and the nest about 46. No frame runs before Objective is read,
    // so it has to work from current positions.
    Tests::Arena::Place(arena.Player(), {15, 0, 0});
    const auto* view = arena.scene->FindObjectOfType<ObjectiveView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Objective(), "Clear the Wasp Hive to open the Gate East");
}

// The champion (3000 health, a hit of 10 every second) against a creature of 100 health whose
// sword deals 30 a second: it lasts 10 s of the 100 s the fight needs, unless defence or
// regeneration make up the difference. The pack named is the nearest one to the champion that
// fights back and guards nothing; a static cache and a farther pack are passed over.
TEST(ObjectiveView, SendsACreatureTooWeakForTheChampionToGrowOnTheNearestPackFirst) {
    const struct {
        const char* stat;  // a player stat raised before the run, if any
        double value;
        const char* objective;
        const char* goal;  // what the arrow and the map lead to
    } rows[] = {
        {nullptr, 0, "Grow stronger at the Slime Pond: 10% ready", "SlimePond"},
        {"Health", 550, "Grow stronger at the Slime Pond: 55% ready", "SlimePond"},
        {"StabDefenceFlat", 9.5, "Clear the Boar Wallow to open the Gate North", "BoarWallow"},
        {"HealthRegen", 10, "Clear the Boar Wallow to open the Gate North", "BoarWallow"},
    };
    for (const auto& row : rows) {
        Tests::Arena arena;
        arena.withPlayerAttack = false;
        arena.AddGate("GateNorth");
        auto& boar = arena.AddSpawner("BoarWallow", {20, 0, 20}, 1, {"GateNorth"});
        boar["isStatic"] = true;
        boar["stats"][0]["base"] = 3000;
        boar["stats"][1]["base"] = 10;
        boar["stats"][3]["base"] = 1;
        auto& cache = arena.AddSpawner("Cache", {21, 0, 20});
        cache["isStatic"] = true;
        cache["itemReward"] = "sword";
        arena.AddSpawner("SlimePond", {26, 0, 20}, 3);
        arena.AddSpawner("FarPond", {40, 0, -40}, 3);
        if (row.stat != nullptr) {
            arena.PlayerStatBase(row.stat) = row.value;
        }
        arena.Load();
        arena.Run(ObjectiveView::RefreshSeconds + 0.1f);
        const auto* view = arena.scene->FindObjectOfType<ObjectiveView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Objective(), row.objective) << (row.stat != nullptr ? row.stat : "as it starts");
        EXPECT_EQ(view->line->text, row.objective) << "the HUD line";
        const auto* goal = view->Goal();
        ASSERT_NE(goal, nullptr) << row.objective;
        EXPECT_EQ(goal->Name(), row.goal) << row.objective;
    }
}

TEST(ObjectiveView, ALevelWithoutGatesHasNoObjective) {
    Tests::Arena arena;
    arena.Load();
    arena.Step();
    const auto* view = arena.scene->FindObjectOfType<ObjectiveView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Objective(), "");
}

}  // namespace
