/*
 * Runs the map screen on an arena with two gates and two spawners, through the same key and
 * pointer events a player causes. The fixture describes the scene before loading it and then keeps
 * the MapScreen found in the World. One test checks opening, closing and the pause, the other two
 * measure the drawn marks on the screen and compare them with world positions. The static window
 * size outlives an arena, so it is reset before and after each test.
 */
#include "Codebase/UI/MapScreen.h"

#include <gtest/gtest.h>

#include "Codebase/Arena.h"
#include "Codebase/Player/Input/Joystick.h"
#include "Codebase/UI/Inventory/InventoryScreen.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"

namespace {

using Codebase::Core::World;
using Codebase::UI::MapScreen;
using Engine::Scene::Vector2;
using Engine::Scene::Vector3;
using Engine::UI::EventSystem;
using Engine::UI::KeyCode;

class MapScreenTest : public ::testing::Test {
protected:
    // The gates and spawners have to be added before Load, which builds the scene from them.
    // BeetleNest comes first and is the spawner the map shows as the goal.
    void SetUp() override {
        Engine::Render::Screen::Reset();
        arena.withPlayerAttack = false;
        arena.AddGate("GateNorth");
        arena.AddGate("GateEast");
        arena.AddSpawner("BeetleNest", {20, 0, -30}, 1, {"GateNorth"})["isStatic"] = true;
        arena.AddSpawner("WaspHive", {20, 0, 30}, 1, {"GateEast"})["isStatic"] = true;
        arena.Load();
        arena.Step();
        map = World::Get<MapScreen>();
        ASSERT_NE(map, nullptr);
    }
    // Runs after a failed ASSERT in a test body too, so a changed window size does not leak into
    // the next test.
    void TearDown() override { Engine::Render::Screen::Reset(); }

    static Vector2 Centre(const Engine::Scene::Component& widget) {
        Vector3 corners[4];
        widget.GetGameObject().RequireComponent<Engine::UI::RectTransform>().GetWorldCorners(corners);
        return 0.5f * (Vector2(corners[0]) + Vector2(corners[2]));
    }
    // Corner 0 is the bottom-left and corner 2 the top-right, so their difference gives the width
    // and height in screen pixels.
    static Engine::UI::Rect ScreenRect(const Engine::UI::RectTransform& rect) {
        Vector3 corners[4];
        rect.GetWorldCorners(corners);
        return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    }
    // A missing gate is reported with ADD_FAILURE because ASSERT macros cannot be used in a
    // function that returns a value. The empty colour returned then lets the test run on.
    Engine::Scene::Vector4 GateColor(const char* name) const {
        for (const auto& mark : map->gates) {
            if (mark.name == name) {
                return mark.image->color;
            }
        }
        ADD_FAILURE() << "no gate " << name << " on the map";
        return {};
    }

    Tests::Arena arena;
    MapScreen* map = nullptr;
};

TEST_F(MapScreenTest, TheMKeyAndTheMapButtonOpenItOverAPausedWorldAndMOrEscapeCloseIt) {
    // The stick stays pushed for all the rows, so the creature moves whenever the world runs and
    // standing still can be put down to the pause.
    World::Require<Codebase::Player::Input::Joystick>().SetExternalInput({1.0f, 0.0f});
    const struct {
        const char* name;
        KeyCode key;
        bool open;  // the map after the key
    } rows[] = {
        {"M opens", KeyCode::M, true},
        {"M closes", KeyCode::M, false},
        {"M opens again", KeyCode::M, true},
        {"Escape closes", KeyCode::Escape, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(EventSystem::KeyDown(*arena.scene, row.key));
        EXPECT_EQ(map->IsOpen(), row.open);
        EXPECT_EQ(map->root->ActiveSelf(), row.open);
        EXPECT_EQ(arena.scene->WorldPaused(), row.open);
        const double clock = arena.scene->ElapsedTime();
        const Vector3 at = Tests::Arena::Where(arena.Player());
        arena.Step(10);
        // Checks both directions: with the map open the two times must be equal, with it closed
        // they must differ.
        EXPECT_EQ(arena.scene->ElapsedTime() == clock, row.open) << "the game clock stands while it shows";
        EXPECT_EQ(Tests::Arena::Where(arena.Player()) == at, row.open)
            << "the creature stands while it shows";
    }

    // The inventory and the map never lie open together: each leaves the other's key alone.
    auto& inventory = World::Require<Codebase::UI::Inventory::InventoryScreen>();
    EXPECT_TRUE(EventSystem::KeyDown(*arena.scene, KeyCode::I));
    // KeyDown returns false when nothing takes the key, which tells an ignored M from one that was
    // handled.
    EXPECT_FALSE(EventSystem::KeyDown(*arena.scene, KeyCode::M));
    EXPECT_FALSE(map->IsOpen());
    EXPECT_TRUE(EventSystem::KeyDown(*arena.scene, KeyCode::I));
    EXPECT_FALSE(inventory.IsOpen());
    EXPECT_TRUE(EventSystem::KeyDown(*arena.scene, KeyCode::M));
    EXPECT_FALSE(EventSystem::KeyDown(*arena.scene, KeyCode::I));
    EXPECT_FALSE(inventory.IsOpen());
    EXPECT_TRUE(EventSystem::KeyDown(*arena.scene, KeyCode::Escape));
    EXPECT_FALSE(map->IsOpen());
    EXPECT_FALSE(arena.scene->WorldPaused()) << "Escape closed the map, not opened the pause menu";

    // The HUD's map button opens it, and its close button closes it.
    arena.Step();
    // The order matters: the first press opens the map, and the second needs it open to reach its
    // close button.
    for (const char* button : {"MapButton", "Close"}) {
        SCOPED_TRACE(button);
        Engine::Scene::GameObject* pressed = arena.scene->Find(button);
        ASSERT_NE(pressed, nullptr);
        const Vector2 centre = Centre(pressed->RequireComponent<Engine::UI::RectTransform>());
        EventSystem::PointerDown(*arena.scene, 0, centre);
        EventSystem::PointerUp(*arena.scene, 0, centre);
        EXPECT_EQ(map->IsOpen(), button == std::string("MapButton"));
    }
}

TEST_F(MapScreenTest, MarksTheGoalAndTheCreatureWhereTheyStandAndTheGatesAsTheyAreOnBothScreenShapes) {
    // One gate is opened and the other left shut, so both colours are checked in the same drawing.
    arena.GateNamed("GateEast")->Open();
    const struct {
        const char* name;
        int width, height;
        bool keyBeside;  // the key to the right of the drawing, else below it
    } rows[] = {{"portrait", 540, 960, false}, {"landscape", 960, 540, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Engine::Render::Screen::SetSize(row.width, row.height);
        Engine::UI::Canvas::RefreshAll(*arena.scene);
        map->Open();
        arena.Step();
        EXPECT_EQ(GateColor("GateNorth"), MapScreen::ClosedGate);
        EXPECT_EQ(GateColor("GateEast"), MapScreen::OpenGate);
        ASSERT_TRUE(map->goal->GetGameObject().ActiveSelf());
        EXPECT_EQ(map->goalName->text, "Beetle Nest");

        // As on the screen, with the camera looking along -Z: -Z is up and +X to the left. The
        // nest stands 50 along +X from the creature at (-30, 0, -30), both 30 along -Z from the
        // middle of the 100 x 100 field.
        const Vector2 you = Centre(*map->creature);
        const Vector2 goal = Centre(*map->goal);
        const Engine::UI::Rect frame = ScreenRect(*map->frame);
        // The goal is drawn to the left of the creature, so you.x - goal.x is positive. Divided by
        // the 50 units between them it gives the pixels per world unit, the scale used in the
        // checks below.
        const float perUnit = (you.x - goal.x) / 50.0f;
        EXPECT_GT(perUnit, 0.0f);
        EXPECT_NEAR(goal.y, you.y, 0.5f);
        // The creature is at z = -30 and -Z points up, so its mark has to lie 30 units above the
        // middle of the frame.
        EXPECT_NEAR(you.y - (frame.y + frame.height * 0.5f), 30.0f * perUnit, 0.5f);
        // The 100 x 100 field fills the frame's shorter side.
        EXPECT_NEAR(100.0f * perUnit,
                    std::min(frame.width, frame.height) - 36.0f * map->frame->GetCanvas()->ScaleFactor(),
                    1.0f);

        const Engine::UI::Rect key = ScreenRect(*map->key);
        if (row.keyBeside) {
            EXPECT_GE(key.x, frame.x + frame.width);
        } else {
            EXPECT_LE(key.y + key.height, frame.y);
        }
        EXPECT_GE(key.x, 0.0f);
        EXPECT_GE(key.y, 0.0f);
        EXPECT_LE(key.x + key.width, static_cast<float>(row.width));
        // Closed so that the next row opens the map afresh at its own window size.
        map->Close();
    }
}

TEST_F(MapScreenTest, TheGoalsNameGoesOverItsStarWhereTheCreaturesMarkWouldCoverIt) {
    // The creature stands at (-30, 0, -30); -Z is up on the map. The nest is moved before each row.
    const struct {
        // The name normally goes below the star. At z = -37 the nest is 7 units further up than
        // the creature, so a name below the star would land on the creature's mark and moves above
        // it. At z = -23 the star is below the mark and the usual place is free.
        const char* what;
        Vector3 nest;
        bool nameAbove;
    } rows[] = {
        {"far to the side", {20, 0, -30}, false},
        {"just ahead of the creature", {-30, 0, -37}, true},
        {"just behind the creature", {-30, 0, -23}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Spawner 0 is the BeetleNest, the goal. It is moved while the map is closed, so opening
        // has to read its present position.
        arena.Spawner(0).GetGameObject().GetTransform().SetPosition(row.nest);
        map->Open();
        arena.Step();
        const Vector2 star = Centre(*map->goal);
        const Vector2 name = Centre(*map->goalName);
        EXPECT_EQ(name.y > star.y, row.nameAbove);
        const Engine::UI::Rect nameBox =
            ScreenRect(map->goalName->GetGameObject().RequireComponent<Engine::UI::RectTransform>());
        const Engine::UI::Rect youBox = ScreenRect(*map->creature);
        // The comparisons are strict, so boxes that merely touch do not count as overlapping.
        const bool overlap = nameBox.x < youBox.x + youBox.width && youBox.x < nameBox.x + nameBox.width &&
                             nameBox.y < youBox.y + youBox.height && youBox.y < nameBox.y + nameBox.height;
        EXPECT_FALSE(overlap);
        map->Close();
    }
}

}  // namespace
