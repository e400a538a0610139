/*
 * Steps a small scene at 60 frames a second and checks where agents end up, what they report and
 * which list of the navmesh holds them. Load builds the two-room level and fills nav and gate,
 * AddAgent places agents, and Run advances time, optionally pushing an agent before each step.
 * Gate changes, warps, deactivation and destruction are made between runs, so the later steps show
 * whether agents and navmesh still agree. The offstage fixture adds a focus agent, and agents that
 * come to rest far from it leave the crowd until something calls them back.
 */
#include "Engine/Navigation/NavMeshAgent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshGate.h"
#include "Engine/Navigation/TwoRooms.h"
#include "Engine/Scene/Scene.h"

using namespace Engine::Navigation;
using namespace Engine::Scene;
using ::testing::HasSubstr;

namespace {

constexpr float Frame = 1.0f / 60.0f;

// The two-room level as a scene: the navmesh, the gate object, and agents added on demand.
class NavMeshAgentTest : public ::testing::Test {
protected:
    // Time is shared by all tests in the process, so each one starts it afresh.
    void SetUp() override { Time::Reset(); }

    // Must run before a test uses nav or gate. The gate component keeps its default gateName, and
    // deactivating its object opens the level's gate "Gate".
    void Load(NavMeshSettings settings = {}) {
        scene.Load([&](Scene& s) {
            nav = &s.CreateObject("Navigation").AddComponent<NavMesh>(TwoRooms::Level(), settings);
            gate = &s.CreateObject("Gate");
            gate->AddComponent<NavMeshGate>();
        });
    }

    NavMeshAgent& AddAgent(const std::string& name, Vector3 position) {
        GameObject& obj = scene.CreateObject(name);
        // The position comes before the component because the agent looks for the mesh as it is
        // added; tests read IsOnNavMesh straight afterwards, without a step.
        obj.GetTransform().SetPosition(position);
        return obj.AddComponent<NavMeshAgent>();
    }

    void Run(float seconds, const std::function<void()>& eachFrame = {}) {
        // Adding 0.5 rounds to the nearest frame count, so half a second is 30 steps even if the
        // division lands just under 30. The callback runs before its step, which then sees that
        // frame's Move.
        for (int i = 0; i < static_cast<int>(seconds / Frame + 0.5f); ++i) {
            if (eachFrame) {
                eachFrame();
            }
            scene.Step(Frame);
        }
    }

    static Vector3 Where(const NavMeshAgent& a) { return a.GetTransform().Position(); }

    Scene scene;
    // Both point at objects the scene owns, and stay null in tests that build their scene without
    // Load.
    NavMesh* nav = nullptr;
    GameObject* gate = nullptr;
};

TEST_F(NavMeshAgentTest, DestinationBeyondAClosedGateIsReachedOnlyOnceTheGateObjectIsDeactivated) {
    Load();
    NavMeshAgent& agent = AddAgent("Walker", TwoRooms::InRoomA);
    // Accepted although the gate is shut: without a complete route the agent still gets a path
    // that leads as near as it can.
    ASSERT_TRUE(agent.SetDestination(TwoRooms::InRoomB));

    Run(10.0f);
    EXPECT_LT(Where(agent).x, TwoRooms::GateX - 0.25f - 0.4f) << "walked into the closed gate";
    EXPECT_GT(Where(agent).x, 10.0f) << "should wait at the gate, not stay in room A";
    EXPECT_TRUE(agent.HasPath());

    // No new SetDestination follows, so the waiting agent has to plan again by itself once the
    // gate opens.
    gate->SetActive(false);
    EXPECT_TRUE(nav->IsGateOpen("Gate"));
    Run(5.0f);
    EXPECT_LT(glm::distance(Where(agent), TwoRooms::InRoomB), 0.3f);
}

TEST_F(NavMeshAgentTest, GateObjectNamingAnUnknownGateLogsAnErrorNamingIt) {
    // The capture has to exist before Load, since the error is logged while the scene loads.
    Log::Capture capture;
    scene.Load([&](Scene& s) {
        s.CreateObject("Navigation").AddComponent<NavMesh>(TwoRooms::Level());
        s.CreateObject("Door").AddComponent<NavMeshGate>().gateName = "Portcullis";
    });
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_THAT(capture.Errors()[0], HasSubstr("'Door'"));
    EXPECT_THAT(capture.Errors()[0], HasSubstr("no gate named 'Portcullis'"));
}

TEST_F(NavMeshAgentTest, MoveIntoAClosedGateStopsInFrontOfItAndPassesOnceItOpens) {
    Load();
    NavMeshAgent& agent = AddAgent("Pusher", Vector3(9, 0, 5));
    auto push = [&] { agent.Move(Vector3(0.1f, 0, 0)); };

    // 180 pushes of 0.1 add up to 18 units, which would carry the agent from x = 9 far beyond the
    // gate if nothing held it.
    Run(3.0f, push);
    EXPECT_LT(Where(agent).x, TwoRooms::GateX - 0.25f - 0.4f);
    EXPECT_TRUE(agent.IsOnNavMesh());

    nav->SetGateOpen("Gate", true);
    // Sixty more pushes are worth 6 units, enough to get from the gate past x = 14.
    Run(1.0f, push);
    EXPECT_GT(Where(agent).x, 14.0f);
}

TEST_F(NavMeshAgentTest, MoveAgainstAWallSlidesAlongItAndStaysOnTheMesh) {
    Load();
    NavMeshAgent& agent = AddAgent("Slider", Vector3(3, 0, 2));

    // Unhindered, 6 units of pushing would end at x = 9, on the far side of the wall.
    Run(1.0f, [&] { agent.Move(Vector3(0.1f, 0, 0)); });
    const float stopX = Where(agent).x;
    EXPECT_LT(stopX, TwoRooms::WallX - TwoRooms::WallHalfThickness - 0.25f);
    EXPECT_GT(stopX, 4.0f);

    // Pushing diagonally into the wall slides along it toward its end at z = 6.
    Run(0.5f, [&] { agent.Move(Vector3(0.05f, 0, 0.05f)); });
    // Thirty diagonal pushes offer 1.5 units along each axis: x is blocked while z goes from 2 to
    // about 3.5.
    EXPECT_NEAR(Where(agent).x, stopX, 0.1f);
    EXPECT_GT(Where(agent).z, 3.0f);

    const Vector3 p = Where(agent);
    EXPECT_TRUE(agent.IsOnNavMesh());
    // The tight search confirms that the agent's own position lies on the mesh, not merely close
    // to it.
    const auto onMesh = nav->SamplePosition(p, 0.05f);
    ASSERT_TRUE(onMesh.has_value());
    EXPECT_LT(glm::distance(*onMesh, p), 0.01f);
}

TEST(NavMeshAgentMove, AnOffsetAcrossManyPolygonsIsFollowedWholeInOneCall) {
    // A long hall lined with pillars on both sides, which cut its floor into many polygons.
    LevelGeometry hall;
    hall.Ground.push_back(GroundRect{Vector3(0, 0, 0), Vector2(120, 20)});
    // The two rows are staggered by 1.25 and their inner faces lie at z = 2.5 and -2.5, so the
    // line z = 0 stays clear for the run.
    for (float x = -50.0f; x <= 50.0f; x += 2.5f) {
        hall.Obstacles.push_back(ObstacleBox{Vector3(x, 1, 3), Vector3(1, 2, 1)});
        hall.Obstacles.push_back(ObstacleBox{Vector3(x + 1.25f, 1, -3), Vector3(1, 2, 1)});
    }
    Time::Reset();
    Scene scene;
    NavMeshAgent* agent = nullptr;
    scene.Load([&](Scene& s) {
        s.CreateObject("Navigation").AddComponent<NavMesh>(hall, NavMeshSettings{});
        GameObject& obj = s.CreateObject("Runner");
        obj.GetTransform().SetPosition(Vector3(-52, 0, 0));
        agent = &obj.AddComponent<NavMeshAgent>();
    });
    // The runner goes from x = -52 to 52 and back, one Move for each leg; a Move that gave up
    // after some number of polygons would fall short.
    for (const float dx : {104.0f, -104.0f}) {
        const float from = agent->GetTransform().Position().x;
        agent->Move(Vector3(dx, 0, 0));
        EXPECT_NEAR(agent->GetTransform().Position().x, from + dx, 0.01f) << dx;
        EXPECT_NEAR(agent->GetTransform().Position().z, 0.0f, 0.01f);
        EXPECT_TRUE(agent->IsOnNavMesh());
    }
}

TEST_F(NavMeshAgentTest, WarpSnapsToTheNearestMeshPointForgetsThePathAndRefusesFarPoints) {
    Load();
    NavMeshAgent& agent = AddAgent("Jumper", TwoRooms::InRoomA);
    agent.SetDestination(Vector3(8, 0, 8));

    // The requested point hangs 1.5 above the floor, and the agent is set down at y = 0.
    ASSERT_TRUE(agent.Warp(Vector3(18, 1.5f, 2)));
    EXPECT_NEAR(Where(agent).x, 18.0f, 0.05f);
    EXPECT_NEAR(Where(agent).y, 0.0f, 0.05f);
    EXPECT_NEAR(Where(agent).z, 2.0f, 0.05f);
    EXPECT_FALSE(agent.HasPath());

    ASSERT_TRUE(agent.Warp(Vector3(TwoRooms::WallX, 0, 2)));
    // The wall's centre is not walkable and either side is an acceptable landing place, hence the
    // absolute distance.
    EXPECT_GT(std::fabs(Where(agent).x - TwoRooms::WallX), TwoRooms::WallHalfThickness + 0.3f);

    const Vector3 before = Where(agent);
    EXPECT_FALSE(agent.Warp(Vector3(100, 0, 100)));
    EXPECT_EQ(Where(agent), before);
    // The step shows that the refused point was not kept in the crowd either, where it would have
    // pulled the agent away now.
    scene.Step(Frame);
    EXPECT_LT(glm::distance(Where(agent), before), 0.01f);
}

TEST_F(NavMeshAgentTest, WalkingAgentKeepsNearItsSpeedFacesAheadAndBrakesToRestAtTheStoppingDistance) {
    Load();
    NavMeshAgent& agent = AddAgent("Runner", Vector3(19, 0, 1));
    agent.stoppingDistance = 1.5f;
    // The target is 8 units off, so with a stopping distance of 1.5 the agent walks about 6.5 and
    // rests there, still holding its path.
    const Vector3 target(19, 0, 9);
    agent.SetDestination(target);

    Run(1.0f);
    EXPECT_NEAR(glm::length(agent.Velocity()), agent.speed, 0.35f);
    EXPECT_GT(agent.GetTransform().Forward().z, 0.9f);
    EXPECT_GT(agent.RemainingDistance(), 2.0f);

    Run(4.0f);
    EXPECT_LT(glm::length(agent.Velocity()), 0.1f);
    const float left = glm::distance(Where(agent), target);
    EXPECT_GT(left, 1.3f);
    EXPECT_LT(left, 1.6f);
    EXPECT_NEAR(agent.RemainingDistance(), left, 0.05f);
    EXPECT_TRUE(agent.HasPath());
}

TEST_F(NavMeshAgentTest, VelocityAfterMoveIsTheOffsetOverTheFrame) {
    Load();
    NavMeshAgent& agent = AddAgent("Stepper", TwoRooms::InRoomA);
    agent.Move(Vector3(0.05f, 0, 0));
    scene.Step(Frame);
    // 0.05 units in a sixtieth of a second is 3 units per second. The next step has no Move, so
    // the velocity must fall back to zero.
    EXPECT_NEAR(agent.Velocity().x, 0.05f / Frame, 0.05f);
    scene.Step(Frame);
    EXPECT_NEAR(glm::length(agent.Velocity()), 0.0f, 0.01f);
}

TEST_F(NavMeshAgentTest, ReactivatedAgentResumesAtItsTransformsNewPosition) {
    Load();
    NavMeshAgent& agent = AddAgent("Pooled", TwoRooms::InRoomA);
    agent.SetDestination(Vector3(8, 0, 8));
    Run(0.5f);

    // What a pool does: deactivate, place elsewhere, activate.
    agent.GetGameObject().SetActive(false);
    // Deactivation takes the agent out of the navmesh at once, and activation enters it anew at
    // its transform, without the old path.
    EXPECT_EQ(nav->AgentCount(), 0);
    agent.GetGameObject().GetTransform().SetPosition(Vector3(18, 0, 5));
    agent.GetGameObject().SetActive(true);
    EXPECT_EQ(nav->AgentCount(), 1);
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.HasPath());
    // If the old crowd position had survived, this step would write it back over the new
    // transform.
    scene.Step(Frame);
    EXPECT_LT(glm::distance(Where(agent), Vector3(18, 0, 5)), 0.01f);

    ASSERT_TRUE(agent.SetDestination(Vector3(22, 0, 5)));
    Run(3.0f);
    EXPECT_LT(glm::distance(Where(agent), Vector3(22, 0, 5)), 0.3f);

    // Moving the transform while active is respected too.
    agent.GetTransform().SetPosition(Vector3(16, 0, 8));
    scene.Step(Frame);
    EXPECT_LT(glm::distance(Where(agent), Vector3(16, 0, 8)), 0.01f);
}

// Far from the focus agent (the player, standing in room A) an agent that has arrived goes offstage:
// out of the crowd's step until something brings it back.
class OffstageAgentTest : public NavMeshAgentTest {
protected:
    static constexpr float Near = 4.0f;  // the avoidance range of these tests

    void SetUp() override {
        // The base call resets time, which has to happen before the scene is loaded and stepped.
        NavMeshAgentTest::SetUp();
        NavMeshSettings settings;
        settings.AvoidanceRange = Near;
        settings.FocusRange = 1.0f;
        Load(settings);
        focus = &AddAgent("Player", TwoRooms::InRoomA);
        focus->avoidanceFocus = true;
    }

    // A walker sent from `from` to `to` in room B, run until it stands offstage there.
    NavMeshAgent& OffstageWalker(Vector3 from, Vector3 to) {
        NavMeshAgent& walker = AddAgent("Walker", from);
        // EXPECT is used because ASSERT returns void and cannot appear in a function that returns
        // a reference. The count of one below also requires that no other agent is offstage when
        // this is called.
        EXPECT_TRUE(walker.SetDestination(to));
        Run(4.0f);
        EXPECT_EQ(nav->OffstageCount(), 1);
        return walker;
    }

    NavMeshAgent* focus = nullptr;
};

TEST_F(OffstageAgentTest, AnArrivedFarAgentAnswersAsArrivedWalksStraightOffstageAndComesBackForAnyOtherWalk) {
    const Vector3 spot(20, 0, 7);
    NavMeshAgent& walker = OffstageWalker(Vector3(18, 0, 3), spot);
    EXPECT_EQ(nav->AgentCount(), 2);
    EXPECT_TRUE(walker.IsOnNavMesh());
    EXPECT_TRUE(walker.HasPath());
    EXPECT_FALSE(walker.PathPending());
    EXPECT_LE(walker.RemainingDistance(), 0.1f);
    EXPECT_EQ(walker.Velocity(), Vector3(0.0f));
    EXPECT_LT(glm::distance(Where(walker), spot), 0.15f);
    // The focus agent itself never goes offstage.
    EXPECT_FALSE(focus->HasPath());

    // A straight walk across the room stays offstage, at the agent's speed.
    const Vector3 across(17, 0, 5);
    ASSERT_TRUE(walker.SetDestination(across));
    EXPECT_EQ(nav->OffstageCount(), 1);
    // An offstage walk has no planned corners, so the remaining distance is the straight line,
    // here about 3.6 units.
    EXPECT_NEAR(walker.RemainingDistance(), glm::distance(Where(walker), across), 0.01f);
    Run(0.5f);
    EXPECT_NEAR(glm::length(walker.Velocity()), walker.speed, 0.01f);
    Run(1.5f);
    EXPECT_LT(glm::distance(Where(walker), across), 0.01f);
    EXPECT_EQ(walker.Velocity(), Vector3(0.0f));
    EXPECT_EQ(nav->OffstageCount(), 1);

    // Beyond the closed gate there is no straight line: the crowd plans the walk.
    ASSERT_TRUE(walker.SetDestination(TwoRooms::InRoomA + Vector3(1, 0, 4)));
    // Setting the destination alone brings the walker back, before any step has run.
    EXPECT_EQ(nav->OffstageCount(), 0);
    EXPECT_TRUE(walker.HasPath());

    // Leaving the scene's step leaves both lists.
    walker.GetGameObject().SetActive(false);
    EXPECT_EQ(nav->OffstageCount(), 0);
    EXPECT_EQ(nav->AgentCount(), 1);
    walker.GetGameObject().SetActive(true);
    EXPECT_EQ(nav->AgentCount(), 2);
    scene.Destroy(walker.GetGameObject());
    // The destroyed agent was active and counted, so these steps must drop it from the navmesh's
    // lists.
    Run(0.5f);
    EXPECT_EQ(nav->AgentCount(), 1);
    EXPECT_EQ(nav->OffstageCount(), 0);
}

TEST_F(OffstageAgentTest, OffstageAgentsComeBackWhenTheFocusComesNearOrNoFocusIsLeft) {
    // Each case changes only the focus agent; walking says whether the offstage agent is resting
    // or under way at that moment. A failed ASSERT inside a lambda leaves only the lambda.
    const struct {
        const char* name;
        bool walking;
        std::function<void(NavMeshAgent&)> change;
    } cases[] = {
        {"focus warped near", false, [](NavMeshAgent& f) { ASSERT_TRUE(f.Warp(Vector3(19, 0, 7))); }},
        {"focus gone", false, [](NavMeshAgent& f) { f.GetGameObject().SetActive(false); }},
        {"focus warped near a walker", true, [](NavMeshAgent& f) { ASSERT_TRUE(f.Warp(Vector3(19, 0, 7))); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have left the focus inactive or in room B. It is activated first, so
        // that it is back in the navmesh when it is warped.
        focus->GetGameObject().SetActive(true);
        ASSERT_TRUE(focus->Warp(TwoRooms::InRoomA));
        NavMeshAgent& walker = OffstageWalker(Vector3(18, 0, 3), Vector3(21, 0, 7));
        const Vector3 goal = c.walking ? Vector3(21, 0, 3) : Vector3(21, 0, 7);
        if (c.walking) {
            // A second straight walk keeps the agent offstage, and one step gets it moving before
            // the focus changes.
            ASSERT_TRUE(walker.SetDestination(goal));
            scene.Step(Frame);
        }
        const Vector3 before = Where(walker);
        c.change(*focus);
        scene.Step(Frame);
        EXPECT_EQ(nav->OffstageCount(), 0);
        EXPECT_TRUE(walker.HasPath());
        // Coming back must not make the agent jump: one step may move it only slightly.
        EXPECT_LT(glm::distance(Where(walker), before), 0.15f);
        Run(2.0f);
        EXPECT_LT(glm::distance(Where(walker), goal), 0.3f) << "keeps its destination";
        // A walker left behind could go offstage again in the next case and spoil the count of one
        // that OffstageWalker expects.
        scene.Destroy(walker.GetGameObject());
        scene.Step(Frame);
    }
}

TEST_F(OffstageAgentTest, AnAgentRestingBeforeAClosedGateWalksOnWhenItOpens) {
    // The focus waits in a far corner of room B, more than the avoidance range from both the gate
    // and the goal, so the walker can go offstage.
    ASSERT_TRUE(focus->Warp(Vector3(23, 0, 9)));
    NavMeshAgent& walker = AddAgent("Walker", TwoRooms::InRoomA);
    ASSERT_TRUE(walker.SetDestination(Vector3(17, 0, 2)));
    Run(8.0f);
    // Reaching the end of a partial path counts as arriving, so the agent rests offstage on the
    // near side of the gate.
    ASSERT_EQ(nav->OffstageCount(), 1);
    EXPECT_LT(Where(walker).x, TwoRooms::GateX);

    // Opening the gate has to wake the resting agent and plan the rest of its walk, as no one sets
    // the destination again.
    gate->SetActive(false);
    Run(6.0f);
    EXPECT_LT(glm::distance(Where(walker), Vector3(17, 0, 2)), 0.15f);
}

TEST_F(OffstageAgentTest, ARestingAgentMovedByCodeGoesOnFromWhereItWasPut) {
    NavMeshAgent& walker = OffstageWalker(Vector3(18, 0, 3), Vector3(21, 0, 7));
    // Put next to the focus agent, above the ground: woken there and stood on the mesh.
    walker.GetTransform().SetPosition(Vector3(3, 0.5f, 6));
    scene.Step(Frame);
    EXPECT_EQ(nav->OffstageCount(), 0);
    EXPECT_LT(glm::distance(Where(walker), Vector3(3, 0, 6)), 0.1f);

    // Put far off again and sent at once.
    walker.GetTransform().SetPosition(Vector3(16, 0, 2));
    // No step lies between placing and sending, so the walk must start from the transform, not
    // from the spot near the focus where the agent last stood.
    ASSERT_TRUE(walker.SetDestination(Vector3(16, 0, 8)));
    scene.Step(Frame);
    EXPECT_LT(glm::distance(Where(walker), Vector3(16, 0, 2)), 0.2f);
    Run(4.0f);
    EXPECT_LT(glm::distance(Where(walker), Vector3(16, 0, 8)), 0.15f);
}

TEST_F(NavMeshAgentTest, AgentCreatedBeforeTheNavMeshInTheSameLoadStandsOnIt) {
    NavMeshAgent* agent = nullptr;
    // The agent's object is created before any navmesh exists, so joining it cannot depend on
    // creation order within one Load.
    scene.Load([&](Scene& s) {
        GameObject& obj = s.CreateObject("Early");
        obj.GetTransform().SetPosition(Vector3(2, 0.5f, 2));
        agent = &obj.AddComponent<NavMeshAgent>();
        nav = &s.CreateObject("Navigation").AddComponent<NavMesh>(TwoRooms::Level());
    });
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_NEAR(Where(*agent).y, 0.0f, 0.05f);
    EXPECT_EQ(NavMesh::Of(scene), nav);
}

TEST_F(NavMeshAgentTest, AgentOffTheMeshRefusesToMoveUntilWarpedOntoIt) {
    Load();
    // The start is far outside the level. The agent is still created, merely off the mesh, and it
    // takes a Warp to put it on.
    NavMeshAgent& agent = AddAgent("Lost", Vector3(60, 0, 60));
    EXPECT_FALSE(agent.IsOnNavMesh());
    try {
        agent.Move(Vector3(1, 0, 0));
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("NavMeshAgent.Move on 'Lost': the agent is not on the navmesh"));
    }
    ASSERT_TRUE(agent.Warp(TwoRooms::InRoomA));
    EXPECT_TRUE(agent.IsOnNavMesh());
    agent.Move(Vector3(1, 0, 0));
    EXPECT_NEAR(Where(agent).x, TwoRooms::InRoomA.x + 1, 0.05f);
}

TEST_F(NavMeshAgentTest, AgentInASceneWithoutNavMeshFailsClearlyAndReadsAsStill) {
    NavMeshAgent* agent = nullptr;
    scene.Load([&](Scene& s) { agent = &s.CreateObject("Lonely").AddComponent<NavMeshAgent>(); });
    // Commands throw an error that names the object, while the queries further down answer as for
    // an agent standing still.
    for (const auto& op : std::vector<std::function<void()>>{[&] { agent->SetDestination(Vector3(1, 0, 0)); },
                                                             [&] { agent->Move(Vector3(1, 0, 0)); },
                                                             [&] { agent->Warp(Vector3(1, 0, 0)); }}) {
        try {
            op();
            ADD_FAILURE() << "no exception";
        } catch (const std::logic_error& e) {
            EXPECT_THAT(e.what(), HasSubstr("on 'Lonely': the scene has no NavMesh"));
        }
    }
    scene.Step(Frame);
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_FALSE(agent->HasPath());
    EXPECT_EQ(agent->Velocity(), Vector3(0.0f));
}

TEST_F(NavMeshAgentTest, CrowdGrowsPastItsInitialCapacityKeepingEveryAgentsPath) {
    NavMeshSettings settings;
    // Four is only the starting capacity: ten agents force the crowd to grow while some already
    // have paths, which must survive it.
    settings.MaxAgents = 4;
    Load(settings);
    // Two rows of five walking up room B, each agent to its own spot.
    std::vector<std::pair<NavMeshAgent*, Vector3>> agents;
    for (int i = 0; i < 10; ++i) {
        // Five columns 1.8 apart in two rows: agent 7 is column 2 of row 1, so it walks from
        // (18.6, 2.5) to (18.6, 8.5).
        const float x = 15.0f + static_cast<float>(i % 5) * 1.8f;
        const float row = static_cast<float>(i / 5);
        NavMeshAgent& a = AddAgent("Agent" + std::to_string(i), Vector3(x, 0, 1 + row * 1.5f));
        const Vector3 target(x, 0, 7 + row * 1.5f);
        ASSERT_TRUE(a.SetDestination(target));
        agents.emplace_back(&a, target);
    }
    EXPECT_EQ(nav->AgentCount(), 10);
    EXPECT_GE(nav->CrowdCapacity(), 10);
    Run(4.0f);
    for (const auto& [a, target] : agents) {
        EXPECT_TRUE(a->IsOnNavMesh()) << a->GetGameObject().Name();
        EXPECT_LT(glm::distance(Where(*a), target), 0.5f) << a->GetGameObject().Name();
    }
}

TEST_F(NavMeshAgentTest, DestroyedAgentsAndADestroyedNavMeshLeaveNothingDangling) {
    Load();
    NavMeshAgent& doomed = AddAgent("Doomed", TwoRooms::InRoomA);
    NavMeshAgent& survivor = AddAgent("Survivor", Vector3(2, 0, 8));
    doomed.SetDestination(Vector3(8, 0, 8));
    survivor.SetDestination(Vector3(8, 0, 2));
    Run(0.5f);

    // The agent is destroyed in mid-walk, so the navmesh must let go of it while it still has a
    // path.
    scene.Destroy(doomed.GetGameObject());
    Run(0.5f);
    EXPECT_EQ(nav->AgentCount(), 1);

    // From here on nav must not be used, so the checks go through the scene lookup and the
    // surviving agent.
    scene.Destroy(nav->GetGameObject());
    Run(0.5f);
    EXPECT_EQ(NavMesh::Of(scene), nullptr);
    EXPECT_FALSE(survivor.IsOnNavMesh());
    EXPECT_THROW(survivor.SetDestination(Vector3(8, 0, 8)), std::logic_error);
}

}  // namespace
