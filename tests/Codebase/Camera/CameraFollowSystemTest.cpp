/*
 * Drives the follow camera in a small hand-built scene and then in a whole arena. The fixture
 * hands the rig its camera as a field, while the player is published through the PlayerModel in
 * World; a test then changes the settings, steps the scene and compares the camera's transform
 * with WantedPosition or with numbers worked out by hand. Follow starts a fly-over to a gate, and
 * IsShowingGate tells whether it is still running. World and Time are shared by the whole process,
 * so they are reset around the tests.
 */
#include "Codebase/Camera/CameraFollowSystem.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Codebase/Arena.h"
#include "Codebase/Core/World.h"
#include "Codebase/Player/PlayerModel.h"
#include "Engine/Scene/Scene.h"

using namespace Engine::Scene;
using Codebase::Camera::CameraFollowSystem;
using Codebase::Core::World;

namespace {

class CameraFollowSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared here as well as in TearDown, so nothing registered by a test outside this
        // fixture can reach the rig.
        World::Clear();
        Time::Reset();
        scene.Load([this](Scene& s) {
            auto& camObject = s.CreateObject("Main Camera");
            camera = &camObject.AddComponent<Engine::Render::Camera>();
            camera->isMain = true;
            rig = &s.CreateObject("Rig").AddComponent<CameraFollowSystem>();
            rig->cam = camera;
            auto& playerObject = s.CreateObject("Player");
            player = &playerObject.AddComponent<Codebase::Player::PlayerUnit>();
        });
        // The model is registered after the scene has loaded but before the first step, so the
        // rig's first update already has a player to follow.
        auto model = std::make_unique<Codebase::Player::PlayerModel>();
        model->Unit = player;
        World::Set<Codebase::Player::PlayerModel>(std::move(model));
    }
    void TearDown() override { World::Clear(); }

    // The scene owns the objects behind the three raw pointers. TearDown clears World first, so
    // the model goes before the unit it points to.
    Scene scene;
    Engine::Render::Camera* camera = nullptr;
    CameraFollowSystem* rig = nullptr;
    Codebase::Player::PlayerUnit* player = nullptr;
};

TEST_F(CameraFollowSystemTest, WantedPositionFollowsDistanceElevationAndYaw) {
    // The settings are distance, elevation in degrees, inertia and yaw in degrees. At distance 10
    // and elevation 30 the height is 10 * sin 30 = 5 and the horizontal reach 10 * cos 30 =
    // 8.660254; yaw 0 lays that reach along +z, yaw 90 along +x.
    struct Row {
        float yaw;
        Vector3 expected;
    } rows[] = {{0.0f, {0.0f, 5.0f, 8.660254f}}, {90.0f, {8.660254f, 5.0f, 0.0f}}};
    for (const auto& row : rows) {
        rig->settings = {10.0f, 30.0f, 0.0f, row.yaw};
        const Vector3 w = rig->WantedPosition(Vector3(0.0f));
        EXPECT_NEAR(w.x, row.expected.x, 1e-4) << "yaw " << row.yaw;
        EXPECT_NEAR(w.y, row.expected.y, 1e-4) << "yaw " << row.yaw;
        EXPECT_NEAR(w.z, row.expected.z, 1e-4) << "yaw " << row.yaw;
    }
}

TEST_F(CameraFollowSystemTest, WithoutInertiaTheCameraSitsAtItsPlaceAndLooksAtThePlayer) {
    rig->settings = {10.0f, 30.0f, 0.0f, 0.0f};
    player->GetTransform().SetPosition(Vector3(3, 0, 4));
    // With inertia 0 a single step must bring the camera all the way.
    scene.Step(0.02f);
    const Vector3 p = camera->GetTransform().Position();
    // The player at (3, 0, 4) plus the offset (0, 5, 8.660254) gives this point.
    EXPECT_NEAR(glm::distance(p, Vector3(3.0f, 5.0f, 12.660254f)), 0.0f, 1e-4);
    const Vector3 toPlayer = glm::normalize(Vector3(3, 0, 4) - p);
    // Both vectors have length one, so a dot product of 1 means the same direction.
    EXPECT_NEAR(glm::dot(camera->GetTransform().Forward(), toPlayer), 1.0f, 1e-5);
}

TEST_F(CameraFollowSystemTest, LagFractionCountsASmallGapAsOneUnit) {
    rig->settings = {10.0f, 30.0f, 10.0f, 0.0f};
    const Vector3 wanted = rig->WantedPosition(Vector3(0.0f));
    // The gap is half a unit on purpose. Taken as it is, it would give the fraction 0.001 and a
    // move about 0.0005 shorter, well outside the tolerance of 1e-5.
    const Vector3 start = wanted + Vector3(0.0f, 0.5f, 0.0f);
    camera->GetTransform().SetPosition(start);
    scene.Step(0.02f);
    // Fraction 1 / 10 * 0.02 = 0.002 of the way.
    const Vector3 expected = SlerpVectors(start, wanted, 0.002f);
    EXPECT_NEAR(glm::distance(camera->GetTransform().Position(), expected), 0.0f, 1e-5);
}

TEST_F(CameraFollowSystemTest, TwoFlyOversOneSecondApartShowTheGateForThreeSeconds) {
    rig->settings = {10.0f, 30.0f, 0.0f, 0.0f};
    const float dt = 0.02f;
    scene.Step(dt);
    float shown = 0.0f;
    // 300 frames are six seconds, long enough to expose two fly-overs played one after the other,
    // which would add up to four.
    for (int frame = 0; frame < 300; ++frame) {
        // Frame 50 is one second in. One fly-over lasts two seconds, so the second call has to
        // restart the running one: 1 + 2 = 3 seconds in all.
        if (frame == 0 || frame == 50) {
            rig->Follow(Vector3(20, 0, 20));
        }
        if (rig->IsShowingGate()) {
            shown += dt;
        }
        scene.Step(dt);
    }
    EXPECT_NEAR(shown, 3.0f, 2 * dt);
}

TEST_F(CameraFollowSystemTest, TheFlyOverGlidesOverTheGateAtTheCamerasOwnHeightWithoutTurning) {
    rig->settings = {10.0f, 45.0f, 0.0f, 0.0f};
    player->GetTransform().SetPosition(Vector3(-30, 0, -30));
    const float dt = 1.0f / 60.0f;
    // The first step puts the camera behind the player, so the height and rotation read next are
    // those of normal following.
    scene.Step(dt);
    const float height = camera->GetTransform().Position().y;
    const Quaternion facing = camera->GetTransform().Rotation();
    const Vector3 gate(20, 0, -10);

    rig->Follow(gate);
    Vector3 last = camera->GetTransform().Position();
    float highest = height;
    float lowest = height;
    // The frame limit ends the loop even if the fly-over never does; two seconds at 60 frames a
    // second need about 120.
    for (int frame = 0; frame < 200 && rig->IsShowingGate(); ++frame) {
        scene.Step(dt);
        // Asked again after the step, because the step that ends the fly-over may already have put
        // the camera back behind the player, and that position must not count.
        if (rig->IsShowingGate()) {
            last = camera->GetTransform().Position();
            highest = std::max(highest, last.y);
            lowest = std::min(lowest, last.y);
            // Compared exactly: the rotation must be left alone, not merely come out close.
            EXPECT_EQ(camera->GetTransform().Rotation(), facing) << "frame " << frame;
        }
    }
    EXPECT_NEAR(highest - height, 0.0f, 1e-4);
    EXPECT_NEAR(height - lowest, 0.0f, 1e-4);
    // 0.9^119 of the way is left after the last step of the two seconds.
    EXPECT_NEAR(glm::distance(last, Vector3(gate.x, height, gate.z + 14.0f)), 0.0f, 0.01f);
}

}  // namespace

namespace {

// With inertia the camera trails a creature that jumps; after a revival it is behind the
// creature at the firecamp in the very next frame.
TEST(CameraRevival, TheCameraSitsBehindTheRevivedCreatureAtOnceWhereAPlainJumpLags) {
    Tests::Arena arena;
    arena.withPlayerAttack = false;
    // The level is changed before Load, which builds the scene from it.
    arena.level["camera"]["inertia"] = 10;
    arena.Load();
    // A second of play gives the player its unit and lets the camera settle behind it.
    arena.Run(1.0f);
    auto* rig = arena.scene->FindObjectOfType<CameraFollowSystem>();
    ASSERT_NE(rig, nullptr);
    const Transform& camera = rig->cam->GetTransform();
    // How far the camera is from where it belongs for the player's present position. Everything is
    // read afresh at each call, so the same lambda serves after the revival and after the jump.
    auto gap = [&] {
        return glm::distance(camera.Position(), rig->WantedPosition(Tests::Arena::Where(arena.Player())));
    };

    arena.Model().Revive();
    arena.Step();
    // The creature must really have moved to the firecamp; otherwise a small gap would prove
    // nothing.
    EXPECT_LT(glm::distance(Tests::Arena::Where(arena.Player()), arena.FirecampPosition()), 0.5f);
    EXPECT_LT(gap(), 1e-3f) << "revived: no swing in from where it fell";
    const Vector3 back = rig->WantedPosition(Tests::Arena::Where(arena.Player()));
    EXPECT_NEAR(glm::dot(camera.Forward(), glm::normalize(Tests::Arena::Where(arena.Player()) - back)), 1.0f,
                1e-4f);

    // The agent is moved directly, without Revive, so the rig has no reason to drop its inertia.
    arena.Player().Agent->Warp(Vector3(-30, 0, -30));
    arena.Step();
    EXPECT_GT(gap(), 5.0f) << "a jump that is no revival is followed with the usual lag";
}

}  // namespace
