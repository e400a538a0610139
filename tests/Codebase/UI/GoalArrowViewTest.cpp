#include "Codebase/UI/GoalArrowView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Codebase/Arena.h"
#include "Codebase/UI/ClearOfFight.h"
#include "Codebase/UI/ObjectiveView.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"

namespace {

using Codebase::UI::GoalArrowView;
using Engine::Scene::Vector2;
using Engine::Scene::Vector3;

// The player stands at (-30, 0, -30) with the camera on its +Z side looking along -Z (so +X is
// on the screen's left); the nest guarding the one gate is the goal, moved about by each row.
TEST(GoalArrowView, PointsFromTheScreensEdgeToAnOffScreenGoalAndHidesWhileItShowsOrThereIsNone) {
    Engine::Render::Screen::Reset();
    Tests::Arena arena;
    arena.withPlayerAttack = false;
    arena.AddGate("GateNorth");
    arena.AddSpawner("BeetleNest", {-20, 0, -30}, 1, {"GateNorth"})["isStatic"] = true;
    arena.Load();
    arena.Step();
    const auto* view = arena.scene->FindObjectOfType<GoalArrowView>();
    ASSERT_NE(view, nullptr);
    Engine::Scene::GameObject& nest = arena.Spawner(0).GetGameObject();

    const float left = GoalArrowView::SideInset;
    const float right = 540.0f - GoalArrowView::SideInset;
    const float top = 960.0f - GoalArrowView::TopInset;
    const float bottom = GoalArrowView::BottomInset;
    const struct Row {
        const char* name;
        Vector3 goal;
        bool open;  // the gate opened before the row: no goal is left
        bool shown;
        float x, y;     // where the arrow points from, screen pixels; NaN: anywhere along that axis
        float degrees;  // which way it points, counter-clockwise from the right
        const char* distance;
    } rows[] = {
        {"a goal beside the creature shows itself", {-27, 0, -30}, false, false, 0, 0, 0, ""},
        {"far along +X: the left edge", {20, 0, -30}, false, true, left, NAN, 180.0f, "50 m"},
        {"far along -X: the right edge", {-75, 0, -30}, false, true, right, NAN, 0.0f, "45 m"},
        {"far ahead: the top edge", {-30, 0, -75}, false, true, NAN, top, 90.0f, "45 m"},
        {"behind the camera: the bottom edge", {-30, 0, 10}, false, true, NAN, bottom, -90.0f, "40 m"},
        {"every gate open: nothing to lead to", {20, 0, -30}, true, false, 0, 0, 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        nest.GetTransform().SetPosition(row.goal);
        if (row.open) {
            arena.GateNamed("GateNorth")->Open();
        }
        arena.Run(Codebase::UI::ObjectiveView::RefreshSeconds + 0.1f);
        ASSERT_EQ(view->Shown(), row.shown);
        EXPECT_EQ(view->label->enabled, row.shown) << "the distance goes with the arrow";
        if (!row.shown) {
            continue;
        }
        const Engine::Scene::Transform& arrow = view->arrow->GetTransform();
        const Vector2 at(arrow.Position());
        if (!std::isnan(row.x)) {
            EXPECT_NEAR(at.x, row.x, 0.5f);
        }
        if (!std::isnan(row.y)) {
            EXPECT_NEAR(at.y, row.y, 0.5f);
        }
        EXPECT_GE(at.x, left - 0.5f);
        EXPECT_LE(at.x, right + 0.5f);
        EXPECT_GE(at.y, bottom - 0.5f);
        EXPECT_LE(at.y, top + 0.5f);
        const Vector3 pointing = arrow.Rotation() * Vector3(1, 0, 0);
        // Compared as directions, so 180 and -180 agree.
        const float turn = glm::radians(row.degrees);
        EXPECT_GT(glm::dot(Vector2(pointing), Vector2(std::cos(turn), std::sin(turn))), 0.98f)
            << "points at " << glm::degrees(std::atan2(pointing.y, pointing.x));
        EXPECT_EQ(view->label->text, row.distance);
    }
}

// An enemy in the creature's reach standing where the arrow would sit: the arrow slides along
// the edge off it, still pointing at the goal, and its label keeps off it too.
TEST(GoalArrowView, SlidesAlongItsEdgeOffAnEnemyInReach) {
    Engine::Render::Screen::Reset();
    Tests::Arena arena;
    arena.withPlayerAttack = false;
    arena.PlayerStatBase("AttackRange") = 100;  // so an enemy under the arrow is within reach
    arena.AddGate("GateNorth");
    arena.AddSpawner("BeetleNest", {-20, 0, -30}, 1, {"GateNorth"})["isStatic"] = true;
    arena.AddSpawner("SlimePond", {-30, 0, -40}, 1);
    arena.Load();
    arena.Step();
    arena.Spawner(0).GetGameObject().GetTransform().SetPosition({-30, 0, -75});  // far ahead
    arena.Run(Codebase::UI::ObjectiveView::RefreshSeconds + 0.1f);
    const auto* view = arena.scene->FindObjectOfType<GoalArrowView>();
    ASSERT_TRUE(view != nullptr && view->Shown());
    const Engine::Render::Camera& camera = *Engine::Render::Camera::Main(*arena.scene);
    const Vector2 straight(view->arrow->GetTransform().Position());
    // The enemy, held still, right where the arrow points from now.
    Codebase::Enemy::EnemyUnit& enemy = arena.EnemyAt(1);
    Vector3 under(-30, 0, -30);
    while (camera.WorldToScreenPoint(under).y < straight.y - 20.0f) {
        under.z -= 0.1f;
    }
    enemy.GetTransform().SetPosition(under);
    arena.Step();
    enemy.GetTransform().SetPosition(under);
    arena.Step();

    const std::vector<Engine::UI::Rect> bodies = Codebase::UI::ClearOfFight::FightBodies(*arena.scene, 0.0f);
    ASSERT_EQ(bodies.size(), 3u) << "the creature and both enemies, all in reach";
    const Vector2 at(view->arrow->GetTransform().Position());
    EXPECT_GT(glm::distance(at, straight), 10.0f) << "it moved";
    EXPECT_NEAR(at.y, straight.y, 0.5f) << "along the same edge";
    const Vector2 label(view->labelBack->GetTransform().Position());
    const auto box = [](Vector2 centre, Vector2 size) {
        return Engine::UI::Rect{centre.x - 0.5f * size.x, centre.y - 0.5f * size.y, size.x, size.y};
    };
    EXPECT_EQ(Codebase::UI::ClearOfFight::Covered(box(at, Vector2(GoalArrowView::ArrowLength)), bodies), 0);
    EXPECT_EQ(Codebase::UI::ClearOfFight::Covered(
                  box(label, {GoalArrowView::LabelWidth, GoalArrowView::LabelHeight}), bodies),
              0);
    const Vector3 pointing = view->arrow->GetTransform().Rotation() * Vector3(1, 0, 0);
    EXPECT_GT(pointing.y, 0.98f) << "still pointing ahead, at the goal";
}

}  // namespace
