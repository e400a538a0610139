/*
 * Checks how joystick input turns into movement and turning of the player, measured against the
 * main camera. The fixture builds a navigation mesh, camera, joystick and player in one scene,
 * then registers a player model in World before running the first frame. Tests feed the stick
 * directly, step in frames of 0.02 s and compare the player's transform before and after.
 */
#include "Codebase/Unit/UnitMovement.h"

#include <gtest/gtest.h>

#include "Codebase/Core/World.h"
#include "Codebase/Player/Input/Joystick.h"
#include "Codebase/Player/PlayerModel.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Engine/Scene/Scene.h"

using namespace Engine::Scene;
using Codebase::Core::World;
using Codebase::Unit::StatType;
using Codebase::Unit::UnitMovement;

namespace {

// The player on open ground at the origin with movement speed 5, the camera behind it on the -z
// side, and a joystick fed through its external input.
class UnitMovementTest : public ::testing::Test {
protected:
    void SetUp() override {
        // World, the clock and the screen are global, so what an earlier test left there has to go
        // before the scene loads.
        World::Clear();
        Time::Reset();
        Engine::Render::Screen::Reset();
        Engine::Navigation::LevelGeometry ground;
        ground.Ground.push_back({Vector3(0.0f), Vector2(60.0f, 60.0f)});
        scene.Load([&](Scene& s) {
            s.CreateObject("Navigation").AddComponent<Engine::Navigation::NavMesh>(ground);
            auto& cam = s.CreateObject("Main Camera");
            cam.AddComponent<Engine::Render::Camera>().isMain = true;
            camera = &cam.GetTransform();
            camera->SetPosition(Vector3(0, 10, -10));
            auto& canvas = s.CreateObject("Canvas");
            canvas.AddComponent<Engine::UI::Canvas>();
            auto& area = s.CreateObject("Joystick", &canvas.GetTransform());
            area.AddComponent<Engine::UI::RectTransform>();
            auto& pad = s.CreateObject("Pad", &area.GetTransform()).AddComponent<Engine::UI::RectTransform>();
            auto& stick = s.CreateObject("Stick", &pad.GetGameObject().GetTransform())
                              .AddComponent<Engine::UI::RectTransform>();
            joystick = &area.AddComponent<Codebase::Player::Input::Joystick>();
            joystick->pad = &pad;
            joystick->stick = &stick;
            auto& body = s.CreateObject("Player");
            auto& agent = body.AddComponent<Engine::Navigation::NavMeshAgent>();
            unit = &body.AddComponent<Codebase::Player::PlayerUnit>();
            unit->Agent = &agent;
            auto& movement = body.AddComponent<UnitMovement>();
            movement.agent = &agent;
        });
        // The speed stat and the model are in place before the first Step, so the first frame
        // already finds them.
        unit->Stats.push_back(std::make_shared<Codebase::Unit::Stat>(5.0, StatType::MovementSpeed));
        auto model = std::make_unique<Codebase::Player::PlayerModel>();
        model->Unit = unit;
        // Ownership passes to World here, which leaves the local pointer empty; the tests keep
        // only the unit.
        World::Set<Codebase::Player::PlayerModel>(std::move(model));
        scene.Step(0.02f);
    }
    // TearDown runs before the scene member is destroyed, so World is emptied while the unit its
    // model points at still exists.
    void TearDown() override { World::Clear(); }

    Scene scene;
    Transform* camera = nullptr;
    Codebase::Player::Input::Joystick* joystick = nullptr;
    Codebase::Player::PlayerUnit* unit = nullptr;
};

TEST_F(UnitMovementTest, UpOnTheStickMovesAwayFromTheCameraAtTheSpeedStat) {
    const Vector3 before = unit->GetTransform().Position();
    joystick->SetExternalInput({0, 1});
    scene.Step(0.02f);
    const Vector3 moved = unit->GetTransform().Position() - before;
    EXPECT_NEAR(moved.z, 0.1f, 1e-3) << "speed 5 x 0.02 s along +z";
    EXPECT_NEAR(moved.x, 0.0f, 1e-3);

    // With the camera on the +x side, up means -x.
    camera->SetPosition(unit->GetTransform().Position() + Vector3(10, 10, 0));
    // The camera has been moved but not rotated, so the direction must come from its position
    // relative to the player. From the offset (10, 10, 0), away from the camera along the ground
    // is -x, and 5 × 0.02 gives the -0.1 expected below.
    const Vector3 again = unit->GetTransform().Position();
    scene.Step(0.02f);
    EXPECT_NEAR((unit->GetTransform().Position() - again).x, -0.1f, 1e-3);
}

TEST_F(UnitMovementTest, AReversalTurnsAt460DegreesPerSecondAndNoInputKeepsTheFacing) {
    joystick->SetExternalInput({0, 1});
    // Thirty frames are 0.6 s, time for 276 degrees at the turning speed, so the player faces +z
    // whatever its first facing was.
    for (int i = 0; i < 30; ++i) {
        scene.Step(0.02f);
    }
    joystick->SetExternalInput({0, -1});
    int frames = 0;
    // A dot product of 0.9999 is within about 0.8 degrees of the target, and the cap of 100 frames
    // ends the loop if the turn does not finish.
    while (glm::dot(unit->GetTransform().Forward(), Vector3(0, 0, -1)) < 0.9999f && frames < 100) {
        scene.Step(0.02f);
        ++frames;
    }
    // Half a turn takes 180 / 460 = 0.39 s, about 20 frames of 9.2 degrees. The tolerance is one
    // and a half frames, as the count is a whole number.
    EXPECT_NEAR(frames * 0.02f, 180.0f / 460.0f, 0.03f);

    joystick->SetExternalInput({0, 0});
    const Quaternion facing = unit->GetTransform().Rotation();
    const Vector3 still = unit->GetTransform().Position();
    // Releasing the stick must stop the player within this one frame, where full speed would have
    // covered 0.1.
    scene.Step(0.02f);
    EXPECT_LT(AngleDegrees(facing, unit->GetTransform().Rotation()), 1e-3f);
    EXPECT_LT(glm::distance(still, unit->GetTransform().Position()), 1e-3f);
}

// The angle is in degrees: at 90 the x axis (1, 0) lands on (0, 1).
TEST(UnitMovement, RotateVectorTurnsCounterClockwise) {
    const Vector2 r = UnitMovement::RotateVector({1, 0}, 90.0f);
    EXPECT_NEAR(r.x, 0.0f, 1e-6);
    EXPECT_NEAR(r.y, 1.0f, 1e-6);
}

}  // namespace
