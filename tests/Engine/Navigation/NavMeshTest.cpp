/*
 * Checks NavMesh against a level of two rooms, one wall and one gate, small enough that its
 * distances can be worked out by hand. Ground sampling, reachability, corner lists and walk
 * lengths are compared with the level's measurements and with one another, since they must agree
 * on whether a walk exists. The gate can be switched on a mesh already built, and its state
 * decides the answers between the rooms. The later tests build from altered geometry or settings,
 * take over a prebuilt mesh, and expect std::invalid_argument for input that cannot be built.
 */
#include "Engine/Navigation/NavMesh.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Navigation/TwoRooms.h"

using namespace Engine::Navigation;
using Engine::Scene::Vector2;
using Engine::Scene::Vector3;
using ::testing::HasSubstr;

namespace {

// Google Test makes a new fixture object for each test, so a gate opened in one test is closed
// again in the next.
class NavMeshTest : public ::testing::Test {
protected:
    NavMesh nav{TwoRooms::Level()};
};

TEST_F(NavMeshTest, SamplePositionSnapsNearbyPointsOntoTheGroundAndRejectsFarOnes) {
    struct Row {
        const char* what;
        Vector3 point;
        float maxDistance;
        bool found;
    };
    // The search distance decides these rows as much as the point does. At 1.5 above the floor a
    // reach of 2 finds ground, at 10 it does not. The point in the wall is 0.2 from the nearest
    // face and the one in the gate 0.25, so a reach of 0.1 stays inside the obstacle.
    const Row rows[] = {
        {"above the floor of room A", Vector3(2, 1.5f, 2), 2.0f, true},
        {"on the floor of room B", Vector3(20, 0, 8), 0.1f, true},
        {"too high above the floor", Vector3(2, 10, 2), 2.0f, false},
        {"far outside the level", Vector3(50, 0, 50), 2.0f, false},
        {"inside the wall, tight search", Vector3(5, 0, 2), 0.1f, false},
        {"in the closed gate, tight search", Vector3(12, 0, 5), 0.1f, false},
    };
    for (const Row& row : rows) {
        const auto p = nav.SamplePosition(row.point, row.maxDistance);
        ASSERT_EQ(p.has_value(), row.found) << row.what;
        if (p) {
            EXPECT_NEAR(p->y, 0.0f, 0.05f) << row.what;
            EXPECT_NEAR(p->x, row.point.x, 0.05f) << row.what;
            EXPECT_NEAR(p->z, row.point.z, 0.05f) << row.what;
        }
    }
}

TEST_F(NavMeshTest, PointInsideTheWallSnapsOutsideItKeepingClearOfIt) {
    const auto p = nav.SamplePosition(Vector3(TwoRooms::WallX, 0, 2), 2.0f);
    ASSERT_TRUE(p.has_value());
    // Either side of the wall will do, hence the absolute value. The bound is 0.2 + 0.3 = 0.5 from
    // the centre line, so x must be below 4.5 or above 5.5: leaving the wall is not enough, there
    // must be room for the agent too.
    EXPECT_GT(std::fabs(p->x - TwoRooms::WallX), TwoRooms::WallHalfThickness + 0.3f) << p->x;
}

TEST_F(NavMeshTest, ClosedGateSeparatesTheRoomsUntilItOpens) {
    EXPECT_FALSE(nav.IsGateOpen("Gate"));
    EXPECT_FALSE(nav.IsReachable(TwoRooms::InRoomA, TwoRooms::InRoomB));
    EXPECT_TRUE(nav.FindPath(TwoRooms::InRoomA, TwoRooms::InRoomB).empty());
    EXPECT_FALSE(nav.PathLength(TwoRooms::InRoomA, TwoRooms::InRoomB).has_value());
    // (8, 0, 8) is beyond the wall but still in room A, so the failures above come from the gate
    // and not from the wall.
    EXPECT_TRUE(nav.IsReachable(TwoRooms::InRoomA, Vector3(8, 0, 8)));

    nav.SetGateOpen("Gate", true);
    const auto corners = nav.FindPath(TwoRooms::InRoomA, TwoRooms::InRoomB);
    ASSERT_GE(corners.size(), 2u);
    EXPECT_NEAR(glm::distance(corners.front(), TwoRooms::InRoomA), 0.0f, 0.05f);
    EXPECT_NEAR(glm::distance(corners.back(), TwoRooms::InRoomB), 0.0f, 0.05f);
    // 18 units straight, a little more to bend round the wall's end at z = 6.
    const float length = *nav.PathLength(TwoRooms::InRoomA, TwoRooms::InRoomB);
    EXPECT_GT(length, 18.0f);
    EXPECT_LT(length, 20.0f);

    nav.SetGateOpen("Gate", false);
    EXPECT_FALSE(nav.IsReachable(TwoRooms::InRoomA, TwoRooms::InRoomB));
}

TEST_F(NavMeshTest, PathsGoAroundTheWall) {
    // From behind the wall to in front of it: the wall ends at z = 6, so the walk bends past it.
    const float length = *nav.PathLength(Vector3(3, 0, 1), Vector3(7, 0, 1));
    // The wall's end is 2 across and 5 along from both points, so the detour is about 2 * 5.39 =
    // 10.77, less 0.5 of slack. A straight line through the wall would be 4 long and fail.
    EXPECT_GT(length, 2 * std::hypot(2.0f, 5.0f) - 0.5f);
}

TEST_F(NavMeshTest, PlansIntoAKeptBufferGiveTheWalksOfAFreshMeshWhateverCameBefore) {
    // Each query once on a mesh of its own, against one buffer reused over the whole table: a long
    // walk before a short one or none must leave no corners behind.
    struct Row {
        const char* what;
        Vector3 from;
        Vector3 to;
        bool gateOpen;
    };
    const Row rows[] = {
        {"through the open gate, round the wall", Vector3(3, 0, 1), TwoRooms::InRoomB, true},
        {"a short straight walk in room B", Vector3(16, 0, 2), Vector3(18, 0, 3), true},
        {"across the closed gate", TwoRooms::InRoomA, TwoRooms::InRoomB, false},
        {"round the wall", Vector3(3, 0, 1), Vector3(7, 0, 1), false},
        {"to a point off the mesh", TwoRooms::InRoomA, Vector3(50, 0, 50), false},
        {"back through the open gate", TwoRooms::InRoomB, Vector3(3, 0, 1), true},
        {"standing still", TwoRooms::InRoomA, TwoRooms::InRoomA, true},
    };
    // Declared outside both loops so that corners survive from row to row. The second pass also
    // puts the first row after the last one, an order the first pass does not cover.
    std::vector<Vector3> kept;
    for (int pass = 0; pass < 2; ++pass) {
        for (const Row& row : rows) {
            NavMesh fresh{TwoRooms::Level()};
            fresh.SetGateOpen("Gate", row.gateOpen);
            const std::vector<Vector3> expected = fresh.FindPath(row.from, row.to);
            // Set for every row, since nav keeps the gate state the row before left it in, while
            // the fresh mesh starts closed.
            nav.SetGateOpen("Gate", row.gateOpen);
            EXPECT_EQ(nav.FindPath(row.from, row.to, kept), !expected.empty()) << row.what;
            // Comparing whole vectors catches leftovers as well: the right corners followed by old
            // ones would differ in size.
            EXPECT_EQ(kept, expected) << row.what;
            EXPECT_EQ(nav.FindPath(row.from, row.to), expected) << row.what;
            EXPECT_EQ(nav.IsReachable(row.from, row.to), !expected.empty()) << row.what;
            const auto length = nav.PathLength(row.from, row.to);
            ASSERT_EQ(length.has_value(), !expected.empty()) << row.what;
            float walked = 0.0f;
            for (std::size_t i = 1; i < expected.size(); ++i) {
                walked += glm::distance(expected[i - 1], expected[i]);
            }
            if (length) {
                EXPECT_FLOAT_EQ(*length, walked) << row.what;
            }
        }
    }
}

TEST_F(NavMeshTest, UnknownGateIsAnErrorNamingIt) {
    try {
        nav.SetGateOpen("North", true);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_THAT(e.what(), HasSubstr("no gate named 'North'"));
    }
    EXPECT_THROW(nav.IsGateOpen("North"), std::invalid_argument);
}

TEST(NavMeshBuild, ObstacleYawTurnsItsFootprint) {
    // A 4 x 0.2 wall at the centre of room A: along X unturned, along Z turned by 90 degrees.
    for (const float yaw : {0.0f, 90.0f}) {
        LevelGeometry g = TwoRooms::Level();
        // Replaces the level's own wall. The new one spans x 3..7 unturned and z 3..7 turned, so
        // the probes at x 6.5 and z 6.5 swap places: one is 0.5 inside an end, the other well
        // clear.
        g.Obstacles = {{Vector3(5, 1, 5), Vector3(4, 2, 0.2f), yaw}};
        const NavMesh nav(g);
        const bool alongX = yaw == 0.0f;
        EXPECT_EQ(nav.SamplePosition(Vector3(6.5f, 0, 5), 0.1f).has_value(), !alongX) << "yaw " << yaw;
        EXPECT_EQ(nav.SamplePosition(Vector3(5, 0, 6.5f), 0.1f).has_value(), alongX) << "yaw " << yaw;
    }
}

TEST(NavMeshBuild, AMeshOfTheSameGeometryAndMeshSettingsIsTakenOverAndAnyOtherIsBuiltAnew) {
    struct Row {
        const char* what;
        std::function<void(LevelGeometry&, NavMeshSettings&)> change;  // to what the new mesh is made of
        bool takenOver;
    };
    // MaxAgents sizes the crowd and not the mesh, so changing it still allows the takeover. Cell
    // size, agent radius and obstacles shape the polygons, so a change to them forces a new build.
    const Row rows[] = {
        {"the same", [](LevelGeometry&, NavMeshSettings&) {}, true},
        {"a larger crowd", [](LevelGeometry&, NavMeshSettings& s) { s.MaxAgents = 500; }, true},
        {"finer cells", [](LevelGeometry&, NavMeshSettings& s) { s.CellSize = 0.2f; }, false},
        {"a wider agent", [](LevelGeometry&, NavMeshSettings& s) { s.AgentRadius = 0.6f; }, false},
        {"a moved wall", [](LevelGeometry& g, NavMeshSettings&) { g.Obstacles[0].Center.z += 1.0f; }, false},
    };
    for (const Row& row : rows) {
        NavMesh prebuilt{TwoRooms::Level()};
        // Opened on the first mesh: the one taking it over starts with its gates closed all the same.
        prebuilt.SetGateOpen("Gate", true);
        LevelGeometry g = TwoRooms::Level();
        NavMeshSettings s;
        row.change(g, s);
        NavMesh fresh(g, s);
        NavMesh nav(g, s, &prebuilt);
        // A takeover empties the prebuilt mesh; a refused one leaves its polygons in place.
        EXPECT_EQ(prebuilt.HasPolygons(), !row.takenOver) << row.what;
        EXPECT_EQ(nav.PolygonCount(), fresh.PolygonCount()) << row.what;
        EXPECT_EQ(nav.CrowdCapacity(), s.MaxAgents) << row.what;
        EXPECT_FALSE(nav.IsGateOpen("Gate")) << row.what;
        EXPECT_FALSE(nav.IsReachable(TwoRooms::InRoomA, TwoRooms::InRoomB)) << row.what;
        nav.SetGateOpen("Gate", true);
        fresh.SetGateOpen("Gate", true);
        EXPECT_EQ(nav.FindPath(TwoRooms::InRoomA, TwoRooms::InRoomB),
                  fresh.FindPath(TwoRooms::InRoomA, TwoRooms::InRoomB))
            << row.what;
        // Given up once, it has nothing more to give: the next mesh builds its own.
        const NavMesh again(g, s, &prebuilt);
        EXPECT_EQ(again.PolygonCount(), fresh.PolygonCount()) << row.what;
    }
    // Settings the mesh allows but the crowd does not fail as a build does, whatever was prebuilt.
    NavMesh prebuilt{TwoRooms::Level()};
    // The geometry and the mesh settings match the prebuilt mesh, so a takeover would be possible;
    // the agent limit must be checked all the same.
    NavMeshSettings none;
    none.MaxAgents = 0;
    try {
        NavMesh nav(TwoRooms::Level(), none, &prebuilt);
        ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_THAT(e.what(), HasSubstr("max agents 0"));
    }
}

TEST(NavMeshBuild, BadGeometryOrSettingsFailWithAMessageNamingTheFault) {
    struct Row {
        std::function<void(LevelGeometry&, NavMeshSettings&)> spoil;
        const char* message;
    };
    // Faulty pieces are reported by zero-based index and centre, so ground 1 is the corridor at
    // (12, 0, 5). A gate that has a name is reported by that instead.
    const Row rows[] = {
        {[](LevelGeometry& g, NavMeshSettings&) { g.Ground.clear(); }, "no walkable ground"},
        {[](LevelGeometry& g, NavMeshSettings&) { g.Ground[1].Size = Vector2(0, 2); },
         "ground 1 at (12, 0, 5)"},
        {[](LevelGeometry& g, NavMeshSettings&) { g.Obstacles[0].Size.y = NAN; }, "obstacle 0 at (5, 1, 3)"},
        {[](LevelGeometry& g, NavMeshSettings&) { g.Gates[0].Name.clear(); },
         "gate 0 at (12, 1.5, 5) has no name"},
        {[](LevelGeometry& g, NavMeshSettings&) { g.Gates[0].Size.z = -1; }, "gate 'Gate'"},
        {[](LevelGeometry&, NavMeshSettings& s) { s.CellSize = 0; }, "cell size 0"},
        {[](LevelGeometry&, NavMeshSettings& s) { s.CellSize = 0.005f; }, "raise the cell size"},
        {[](LevelGeometry&, NavMeshSettings& s) { s.MaxAgents = 0; }, "max agents 0"},
        {[](LevelGeometry& g, NavMeshSettings& s) {
             // Half the side is 0.25, less than the agent radius of 0.5, so no point here keeps
             // the agent's distance from the edge. Each value is valid alone; the fault is in the
             // combination.
             g.Ground = {{Vector3(0), Vector2(0.5f, 0.5f)}};
             s.AgentRadius = 0.5f;
         },
         "no walkable area"},
    };
    for (const Row& row : rows) {
        LevelGeometry g = TwoRooms::Level();
        NavMeshSettings s;
        row.spoil(g, s);
        try {
            NavMesh nav(g, s);
            // ADD_FAILURE does not return, so the remaining rows still run.
            ADD_FAILURE() << "no exception; expected " << row.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_THAT(e.what(), HasSubstr(row.message));
        }
    }
}

}  // namespace
