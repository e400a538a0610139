/*
 * Runs ClearOfFight::Choose on plain rectangles, with no scene. Each row gives the bodies, the
 * index of the spot held now and the index that should be chosen.
 */
#include "Codebase/UI/ClearOfFight.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Codebase::UI::ClearOfFight;

TEST(ClearOfFight, KeepsItsSpotWhileFreeElseTakesTheFirstFreeElseTheLeastCovered) {
    using Engine::UI::Rect;
    const std::vector<Rect> spots = {{400, 500, 100, 100}, {0, 500, 100, 100}, {400, 800, 100, 100}};
    // In the last row spot 0 meets two bodies and the others one each; the tie goes to the
    // earlier, spot 1.
    const struct {
        const char* name;
        std::vector<Rect> bodies;
        int current;
        int chosen;
    } rows[] = {
        {"nothing near", {}, 0, 0},
        {"the creature beside the first spot", {{420, 520, 40, 60}}, 0, 1},
        {"a free spot is kept though an earlier one is free", {}, 2, 2},
        {"an enemy at the left too", {{420, 520, 40, 60}, {10, 510, 30, 30}}, 1, 2},
        {"all covered: the fewest",
         {{420, 520, 40, 60}, {450, 550, 10, 10}, {10, 510, 30, 30}, {410, 810, 5, 5}},
         0,
         1},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ClearOfFight::Choose(spots, row.bodies, row.current), row.chosen) << row.name;
    }
}

}  // namespace
