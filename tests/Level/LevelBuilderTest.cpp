/*
 * Builds scenes from the parsed fixture level and checks what stands in them, before the first
 * step and after up to ten seconds of play. Each test begins with a cleared World, reset time, a
 * seeded random generator and a newly parsed level, then builds its scene and may step it at a
 * fixed frame. Scenes share state through World and the installed key-value store, so a test that
 * builds a second scene clears World first. The loaded level is shared too: the first build takes
 * the navigation mesh out of it.
 */
#include "Level/LevelBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Codebase/Camera/CameraFollowSystem.h"
#include "Codebase/Camera/CameraGateSystem.h"
#include "Codebase/Core/World.h"
#include "Codebase/Enemy/EnemiesModel.h"
#include "Codebase/Enemy/EnemySpawner.h"
#include "Codebase/Enemy/EnemyUnit.h"
#include "Codebase/Gates/Gate.h"
#include "Codebase/Player/PlayerModel.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/Log.h"
#include "Engine/Scene/Random.h"
#include "Engine/Scene/Time.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Level/FixtureLevel.h"
#include "Level/LevelLoader.h"

namespace {

using Codebase::Core::World;
using Codebase::Player::PlayerModel;
using Codebase::Unit::StatType;
using Engine::Scene::Vector3;

constexpr float Frame = 1.0f / 60.0f;

class LevelBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Clear();
        Engine::Scene::Time::Reset();
        Engine::Scene::Random::InitState(3);
        const auto result = Level::LevelLoader::Parse(FixtureLevel::Text, "level.json");
        // A fatal failure in SetUp skips the test body, so the tests use level without a null
        // check. Errors.front() is evaluated only when the assertion fails, never on an empty
        // list.
        ASSERT_TRUE(result.Ok()) << result.Errors.front();
        level = result.Data;
    }
    void TearDown() override { World::Clear(); }

    Engine::Storage::KeyValueStore store{":memory:"};
    // Declared after store, so it is built after the store and destroyed before it.
    Engine::Storage::KeyValueStore::ScopedInstance installedStore{store};

    static void Run(Engine::Scene::Scene& scene, float seconds) {
        // Adding 0.5 rounds to the nearest whole step, since seconds / Frame can land just below
        // it: 1 second gives 60 steps, 9 seconds 540.
        for (int i = 0; i < static_cast<int>(seconds / Frame + 0.5f); ++i) {
            scene.Step(Frame);
        }
    }

    std::shared_ptr<const Level::LevelData> level;
};

TEST_F(LevelBuilderTest, TheFirstSceneTakesOverTheMeshTheLoaderCheckedAndTheNextBuildsItsOwn) {
    ASSERT_NE(level->CheckedMesh, nullptr);
    ASSERT_TRUE(level->CheckedMesh->HasPolygons());
    // Read before the first build, which leaves the checked mesh without polygons.
    const int polygons = level->CheckedMesh->PolygonCount();
    for (int build = 0; build < 2; ++build) {
        World::Clear();
        Engine::Scene::Scene scene;
        // Build 0 takes the checked mesh; build 1 finds it already empty and must reach the same
        // polygon count with a mesh of its own.
        Level::LevelBuilder::Build(scene, level);
        EXPECT_FALSE(level->CheckedMesh->HasPolygons()) << "build " << build;
        auto* nav = Engine::Navigation::NavMesh::Of(scene);
        ASSERT_NE(nav, nullptr);
        EXPECT_EQ(nav->PolygonCount(), polygons) << "build " << build;
        EXPECT_FALSE(nav->IsGateOpen("Door")) << "build " << build;
    }
}

TEST_F(LevelBuilderTest, FixtureLevelBuildsASceneThatFightsAndOpensItsDoorWithoutAnErrorLine) {
    Engine::Scene::Log::Capture capture;
    Engine::Scene::Scene scene;
    Level::LevelBuilder::Build(scene, level);
    auto* nav = Engine::Navigation::NavMesh::Of(scene);
    ASSERT_NE(nav, nullptr);
    EXPECT_FALSE(nav->IsGateOpen("Door"));
    Engine::Scene::GameObject* camera = scene.Find("Main Camera");
    ASSERT_NE(camera, nullptr);
    // The point is (3, 0, 5) plus the offset (0, 5, 8.66), which is distance 10 at 30 degrees of
    // elevation with heading 0. It is checked before the first step, so this is the builder's own
    // placement.
    EXPECT_NEAR(glm::distance(camera->GetTransform().Position(), Vector3(3.0f, 5.0f, 13.66f)), 0.0f, 0.01f);

    Run(scene, 1.0f);
    auto& model = World::Require<PlayerModel>();
    ASSERT_TRUE(model.Unit);
    EXPECT_LT(glm::distance(model.Unit->GetTransform().Position(), Vector3(3.0f, 0.0f, 5.0f)), 0.5f);
    ASSERT_EQ(model.Items.size(), 1u);
    EXPECT_EQ(model.ItemSlots[0]->ItemModel, model.Items[0]) << "the starting weapon is held";
    EXPECT_EQ(model.Gates.size(), 1u);
    // Two grunts and the one static target.
    EXPECT_EQ(World::Require<Codebase::Enemy::EnemiesModel>().Enemies.size(), 3u);

    // The grunts stand within reach of the spawn point: the creature fights them on its own.
    Run(scene, 9.0f);
    EXPECT_TRUE(capture.Errors().empty()) << capture.Errors().front();
    auto* spawner = scene.Find("Grunts")->GetComponent<Codebase::Enemy::EnemySpawner>();
    EXPECT_GE(spawner->KillCount(), 1);
    // An opened door may be gone from the scene or just inactive; either passes.
    EXPECT_TRUE(scene.Find("Door") == nullptr || !scene.Find("Door")->ActiveSelf());
    EXPECT_TRUE(model.Gates[0].Unlocked);
    EXPECT_TRUE(nav->IsGateOpen("Door")) << "the door's passage opens with the door";
    EXPECT_TRUE(model.ItemSlots[1]->IsUnlocked) << "the kill's slot reward";
    ASSERT_EQ(model.Items.size(), 2u);
    EXPECT_EQ(model.Items[1]->Key(), "wand");
    EXPECT_GT(model.GetStatValue(StatType::Health), 100.0) << "the kill's stat reward";
}

TEST_F(LevelBuilderTest, ScenesBuiltFromOneLoadedLevelDoNotShareThePlayersStats) {
    double firstRange = 0.0;
    {
        Engine::Scene::Scene scene;
        Level::LevelBuilder::Build(scene, level);
        Run(scene, 10.0f);
        firstRange = World::Require<PlayerModel>().GetStatValue(StatType::AttackRange);
        // Without a reward earned here, the check on the second scene's Health would prove
        // nothing.
        ASSERT_GT(World::Require<PlayerModel>().GetStatValue(StatType::Health), 100.0);
    }
    World::Clear();
    // A fresh device: the first scene's autosave must not be what makes the second differ.
    Engine::Storage::KeyValueStore freshStore(":memory:");
    Engine::Storage::KeyValueStore::ScopedInstance installFresh(freshStore);
    // Declared last, so destroyed first, while freshStore is still alive and installFresh still in
    // place.
    Engine::Scene::Scene scene;
    Level::LevelBuilder::Build(scene, level);
    scene.Step(Frame);
    auto& model = World::Require<PlayerModel>();
    EXPECT_DOUBLE_EQ(model.GetStatValue(StatType::Health), 100.0) << "the first scene's rewards leaked";
    EXPECT_DOUBLE_EQ(model.GetStatValue(StatType::AttackRange), firstRange)
        << "the stick's range, counted once";
}

TEST_F(LevelBuilderTest, EnemyTemplatesCarryTheirUnitAgentAndHealthBarPoint) {
    Engine::Scene::Scene scene;
    Level::LevelBuilder::Build(scene, level);
    scene.Step(Frame);
    // front() needs a non-empty list, so the test relies on the first step having spawned enemies;
    // the first of them is expected to be a grunt.
    auto* enemy = World::Require<Codebase::Enemy::EnemiesModel>().Enemies.front().Get();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->GetGameObject().Name(), "grunt");
    EXPECT_TRUE(enemy->Agent);
    EXPECT_TRUE(enemy->animator);
    ASSERT_TRUE(enemy->HealthBarPoint);
    EXPECT_TRUE(enemy->HealthBarPoint->IsChildOf(enemy->GetTransform()));
    EXPECT_FLOAT_EQ(enemy->HealthBarPoint->LocalPosition().y, 1.9f) << "the look's height plus a margin";
}

TEST_F(LevelBuilderTest, BothCameraComponentsSitOnTheRigAndTheGateCameraIsAnExtraViewOfTheMainOne) {
    Engine::Scene::Scene scene;
    Level::LevelBuilder::Build(scene, level);
    Engine::Scene::GameObject* rig = scene.Find("Main Camera");
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(World::Get<Codebase::Camera::CameraFollowSystem>(),
              rig->GetComponent<Codebase::Camera::CameraFollowSystem>());
    auto* gate = World::Get<Codebase::Camera::CameraGateSystem>();
    ASSERT_NE(gate, nullptr) << "the gate camera registers itself";
    EXPECT_EQ(gate, rig->GetComponent<Codebase::Camera::CameraGateSystem>());
    ASSERT_TRUE(gate->cameraTemplate);

    // Adds a second camera to the scene from the template, so the last check shows that Main still
    // picks the rig's.
    Engine::Scene::GameObject& view = scene.Instantiate(*gate->cameraTemplate);
    auto* camera = view.GetComponent<Engine::Render::Camera>();
    ASSERT_NE(camera, nullptr);
    const auto& main = rig->RequireComponent<Engine::Render::Camera>();
    EXPECT_FALSE(camera->isMain);
    EXPECT_EQ(camera->fieldOfView, main.fieldOfView);
    EXPECT_EQ(view.GetTransform().Rotation(), rig->GetTransform().Rotation()) << "it looks the rig's way";
    EXPECT_EQ(Engine::Render::Camera::Main(scene), &main);
}

}  // namespace
