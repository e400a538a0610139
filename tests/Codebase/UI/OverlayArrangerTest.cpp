#include "Codebase/UI/OverlayArranger.h"

#include <gtest/gtest.h>

#include "Codebase/Arena.h"
#include "Codebase/Core/Events.h"
#include "Codebase/UI/HealthBar.h"
#include "Codebase/UI/UnitDamageView.h"
#include "Codebase/Unit/DamageEvents.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/UI/RectTransform.h"

using Codebase::UI::HealthBar;
using Codebase::UI::OverlayArranger;
using Engine::Scene::Vector2;
using Engine::Scene::Vector3;
using Engine::UI::Rect;

namespace {

TEST(OverlayArranger, AWidgetPastAnEdgeMovesBackInsideTheMarginByTheLeastDistance) {
    // A canvas centred on its origin, as the overlay's rectangle is; the margin is 4.
    const Rect screen{-270.0f, -480.0f, 540.0f, 960.0f};
    const struct {
        const char* where;
        Rect bounds;
        Vector2 shift;
    } rows[] = {
        {"inside", {0, 0, 100, 20}, {0, 0}},
        {"touching the margin", {-266, -476, 100, 20}, {0, 0}},
        {"past the left edge", {-300, 0, 100, 20}, {34, 0}},
        {"past the right edge", {200, 0, 100, 20}, {-34, 0}},
        {"past the top", {0, 470, 100, 20}, {0, -14}},
        {"past the bottom", {0, -490, 100, 20}, {0, 14}},
        {"past the top right corner", {250, 475, 100, 20}, {-84, -19}},
        {"wider than the screen: to its left side", {-100, 0, 700, 20}, {-166, 0}},
        {"taller than the screen: to its top", {0, -700, 100, 1200}, {0, -24}},
    };
    for (const auto& row : rows) {
        const Vector2 shift = OverlayArranger::InsideShift(row.bounds, screen);
        EXPECT_FLOAT_EQ(shift.x, row.shift.x) << row.where;
        EXPECT_FLOAT_EQ(shift.y, row.shift.y) << row.where;
    }
}

TEST(OverlayArranger, AnEnemyWidgetOverTheCreatureRisesJustAboveIt) {
    const Rect creature{-30.0f, -40.0f, 60.0f, 80.0f};  // top at 40; the margin is 4
    const struct {
        const char* where;
        Rect widget;
        float lift;
    } rows[] = {
        {"over its middle", {-50, 0, 100, 20}, 44}, {"over its feet", {-50, -60, 100, 30}, 104},
        {"just above it", {-50, 40, 100, 20}, 0},   {"beside it", {31, 0, 100, 20}, 0},
        {"below it", {-50, -70, 100, 30}, 0},
    };
    for (const auto& row : rows) {
        EXPECT_FLOAT_EQ(OverlayArranger::LiftClear(row.widget, creature), row.lift) << row.where;
    }
}

// Three enemies 5, 10 and 15 units from the player: only the nearest shows its drops and resists.
TEST(OverlayArranger, OnlyTheNearestEnemyShowsItsIconRowsAndThePlayersBarIsDrawnLast) {
    Tests::Arena arena;
    arena.withPlayerAttack = false;
    for (const float x : {-15.0f, -25.0f, -20.0f}) {
        arena.AddSpawner("Camp" + std::to_string(static_cast<int>(-x)), {x, 0, -30}, 1)["isStatic"] = true;
    }
    arena.Load();
    arena.Step(3);
    auto* arranger = arena.scene->FindObjectOfType<OverlayArranger>();
    ASSERT_NE(arranger, nullptr);
    auto iconsShown = [](const HealthBar& bar) { return bar.drops->enabled && bar.resists->enabled; };
    auto check = [&](const Codebase::Unit::UnitCore& nearest) {
        int bars = 0;
        const auto& children = arranger->GetTransform().Children();
        for (const auto* child : children) {
            const auto* bar = child->GetGameObject().GetComponent<HealthBar>();
            if (bar == nullptr || bar->Unit() == nullptr || bar->Unit() == &arena.Player()) {
                continue;
            }
            ++bars;
            EXPECT_EQ(iconsShown(*bar), bar->Unit() == &nearest) << child->GetGameObject().Name();
        }
        EXPECT_EQ(bars, 3);
        ASSERT_NE(arranger->Focused(), nullptr);
        EXPECT_EQ(arranger->Focused()->Unit(), &nearest);
        const auto* last = children.back()->GetGameObject().GetComponent<HealthBar>();
        EXPECT_TRUE(last != nullptr && last->Unit() == &arena.Player()) << "the player's bar on top";
    };
    Codebase::Unit::UnitCore* byDistance[3] = {};
    for (auto& enemy : arena.Enemies().Enemies) {
        const float d = glm::distance(Tests::Arena::Where(*enemy), Tests::Arena::Where(arena.Player()));
        byDistance[d < 7.5f ? 0 : d < 12.5f ? 1 : 2] = enemy.Get();
    }
    ASSERT_TRUE(byDistance[0] && byDistance[1] && byDistance[2]);
    check(*byDistance[0]);
    // The nearest one walks off (out of the icon distance): the next one takes the rows.
    Tests::Arena::Place(*byDistance[0], {30, 0, 30});
    arena.Step(2);
    check(*byDistance[1]);
}

// The rows follow the focus from bar to bar: off on the bar that had them when another one comes
// nearer, and off on a bar that hides (its enemy far from the camera), so it never comes back
// with rows it should not show.
TEST(OverlayArranger, TheRowsLeaveTheBarThatHadThemWhenTheFocusMovesOrThatBarHides) {
    Tests::Arena arena;
    arena.withPlayerAttack = false;
    arena.AddSpawner("CampA", {-15, 0, -30}, 1)["isStatic"] = true;
    arena.AddSpawner("CampB", {-25, 0, -30}, 1)["isStatic"] = true;
    arena.Load();
    arena.Step(3);
    auto* arranger = arena.scene->FindObjectOfType<OverlayArranger>();
    ASSERT_NE(arranger, nullptr);
    auto& enemies = arena.Enemies().Enemies;
    ASSERT_EQ(enemies.size(), 2u);
    Codebase::Unit::UnitCore* units[2] = {enemies[0].Get(), enemies[1].Get()};
    const Vector3 player = Tests::Arena::Where(arena.Player());
    // The ground's corner farthest from the player: beyond the overlay's reach of the camera.
    const Vector3 corner(player.x > 0.0f ? -49.0f : 49.0f, 0.0f, player.z > 0.0f ? -49.0f : 49.0f);
    const Vector3 far = corner - player;
    const Vector3 farToo = far + Vector3(corner.x > 0.0f ? -2.0f : 2.0f, 0.0f, 0.0f);

    const struct {
        const char* step;
        Vector3 places[2];  // where each enemy stands, relative to the player
        int focused;        // -1: none
        int frames;
    } rows[] = {
        {"0 nearer", {{1.5f, 0, 0}, {-2.5f, 0, 0}}, 0, 1},
        {"1 comes nearer", {{1.5f, 0, 0}, {-1, 0, 0}}, 1, 1},
        {"1 hides far away", {{1.5f, 0, 0}, far}, 0, 1},
        {"0 hides too", {farToo, far}, -1, 1},
        // Warped back from afar, which the overlay is not told of: their bars show within frames.
        {"both back, 1 nearer", {{1.5f, 0, 0}, {-1, 0, 0}}, 1, 10},
    };
    for (const auto& row : rows) {
        for (int i = 0; i < 2; ++i) {
            Tests::Arena::Place(*units[i], player + row.places[i]);
        }
        arena.Step(row.frames);
        for (int i = 0; i < 2; ++i) {
            const HealthBar& bar = *units[i]->HealthBar;
            EXPECT_EQ(bar.drops->enabled && bar.resists->enabled, i == row.focused)
                << row.step << ": enemy " << i;
            const bool hidden = glm::distance(row.places[i], far) < 3.0f;
            EXPECT_EQ(bar.GetGameObject().ActiveSelf(), !hidden) << row.step << ": enemy " << i;
        }
        EXPECT_EQ(arranger->Focused(), row.focused < 0 ? nullptr : units[row.focused]->HealthBar.Get())
            << row.step;
    }
}

// Counts the times its object is shown and hidden.
class ShowCounter : public Engine::Scene::Component {
public:
    void OnEnable() override { ++shows; }
    void OnDisable() override { ++hides; }
    int shows = 0;
    int hides = 0;
};

// A bar whose point comes within the overlay's reach where the arranger hides it (off the side of
// the screen) stays hidden: it is never shown for a frame only to be hidden again.
TEST(OverlayArranger, ABarComingIntoReachOffTheScreenNeverShowsAndOneOnTheScreenShowsOnce) {
    Tests::Arena arena;
    arena.withPlayerAttack = false;
    arena.AddSpawner("Camp", {-15, 0, -30}, 1)["isStatic"] = true;
    arena.Load();
    arena.Step(3);
    auto& enemy = *arena.Enemies().Enemies.at(0);
    Engine::Scene::GameObject& bar = enemy.HealthBar->GetGameObject();
    const Vector3 player = Tests::Arena::Where(arena.Player());
    const Vector3 corner(player.x > 0.0f ? -49.0f : 49.0f, 0.0f, player.z > 0.0f ? -49.0f : 49.0f);
    Tests::Arena::Place(enemy, corner);
    arena.Step();
    ASSERT_FALSE(bar.ActiveSelf()) << "beyond the overlay's reach";
    auto& counter = bar.AddComponent<ShowCounter>();
    const struct {
        const char* step;
        Vector3 offset;  // from the player
        bool shown;
        int shows;
        int hides;
    } rows[] = {
        {"off the screen's side, within reach", {30, 0, 0}, false, 0, 0},
        {"off the other side", {-30, 0, 0}, false, 0, 0},
        {"on the screen", {1.5f, 0, 0}, true, 1, 0},
        {"off the side again", {30, 0, 0}, false, 1, 1},
        {"back beyond reach", corner - player, false, 1, 1},
        {"straight onto the screen", {1.5f, 0, 0}, true, 2, 1},
    };
    for (const auto& row : rows) {
        Tests::Arena::Place(enemy, player + row.offset);
        // Frames enough for a sleeping entry to be looked at again.
        for (int frame = 0; frame < 10 && !(row.shown && bar.ActiveSelf()); ++frame) {
            arena.Step();
        }
        EXPECT_EQ(bar.ActiveSelf(), row.shown) << row.step;
        EXPECT_EQ(counter.shows, row.shows) << row.step;
        EXPECT_EQ(counter.hides, row.hides) << row.step;
    }
}

// Hits on an enemy just beyond the creature (north of it, so further up the screen) put their
// numbers where the creature's own bar is: they rise above the bar instead.
TEST(OverlayArranger, ADamageNumberOverTheCreaturesOwnBarRisesAboveIt) {
    Tests::Arena arena;
    arena.withPlayerAttack = false;
    arena.AddSpawner("Camp", {0, 0, -30}, 1)["isStatic"] = true;
    arena.Load();
    arena.Step(3);
    auto& enemy = *arena.Enemies().Enemies.at(0);
    Tests::Arena::Place(enemy, Tests::Arena::Where(arena.Player()) + Vector3(0.0f, 0.0f, -2.5f));
    arena.Step();
    auto box = [](const Engine::Scene::GameObject& obj) {
        Vector3 c[4];
        obj.RequireComponent<Engine::UI::RectTransform>().GetWorldCorners(c);
        return Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    };
    Codebase::Unit::HitData hit;
    hit.Target = &enemy;
    for (int i = 0; i < 4; ++i) {
        Codebase::Core::Events::Raise<Codebase::Unit::DamageDealt>(hit, 10.0, 0.0);
    }
    arena.Step();
    const Rect bar = box(arena.Player().HealthBar->GetGameObject());
    int numbers = 0;
    for (const auto* child : arena.scene->FindObjectOfType<OverlayArranger>()->GetTransform().Children()) {
        if (child->GetGameObject().GetComponent<Codebase::UI::UnitDamageView>() == nullptr ||
            !child->GetGameObject().ActiveSelf()) {
            continue;
        }
        ++numbers;
        const Rect n = box(child->GetGameObject());
        const bool overlap = n.x < bar.x + bar.width && bar.x < n.x + n.width && n.y < bar.y + bar.height &&
                             bar.y < n.y + n.height;
        EXPECT_FALSE(overlap) << "a number at " << n.x << ", " << n.y << "; the bar at " << bar.x << ", "
                              << bar.y;
    }
    EXPECT_EQ(numbers, 4);
}

}  // namespace
