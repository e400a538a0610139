/*
 * Builds small levels from gates and spawners and checks the objective sentence that the view
 * derives from them. Gates, spawners and their display names are set before Load, and the view is
 * then looked up in the loaded scene.
 */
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

TEST(ObjectiveView, ALevelWithoutGatesHasNoObjective) {
    Tests::Arena arena;
    arena.Load();
    arena.Step();
    const auto* view = arena.scene->FindObjectOfType<ObjectiveView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Objective(), "");
}

}  // namespace
