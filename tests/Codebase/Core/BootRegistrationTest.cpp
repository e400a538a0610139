/*
 * Checks what loading a scene with a Boot object leaves in World. The first test loads a whole
 * arena and looks up the models, catalogues and systems before any frame has run; the second loads
 * a lone Boot without a player configuration and expects an error in place of a player model.
 */
#include "Codebase/Core/Boot.h"

#include <gtest/gtest.h>

#include <string>

#include "Codebase/Arena.h"
#include "Codebase/Unit/UnitDamageSystem.h"
#include "Engine/Scene/Log.h"

using namespace Tests;
using Codebase::Core::World;

namespace {

TEST(Boot, RegistersTheModelsCataloguesAndSystemsWhenTheSceneLoads) {
    Arena arena;
    // Load only, without a step: everything checked below has to be registered by then.
    arena.Load();
    EXPECT_EQ(Engine::Scene::Time::targetFrameRate, 60);
    auto& model = World::Require<Codebase::Player::PlayerModel>();
    ASSERT_NE(model.Config(), nullptr);
    EXPECT_EQ(model.Config()->StartingWeapon->Key, "sword");
    EXPECT_EQ(model.ItemSlots.size(), 3u);
    EXPECT_FALSE(model.Unit) << "the unit comes with the first frame";
    EXPECT_NE(World::Get<Codebase::Enemy::EnemiesModel>(), nullptr);
    ASSERT_NE(World::Get<Codebase::Player::Inventory::ItemsProvider>(), nullptr);
    // Compares pointers, so the catalogue's first entry must be the very object the configuration
    // names as starting weapon.
    EXPECT_EQ(World::Get<Codebase::Player::Inventory::ItemsProvider>()->Items.at(0),
              model.Config()->StartingWeapon);
    ASSERT_NE(World::Get<Codebase::Player::IconStyleConfig>(), nullptr);
    EXPECT_FALSE(World::Get<Codebase::Player::IconStyleConfig>()->Styles.empty());
    EXPECT_NE(World::Get<Codebase::Player::RewardedConfig>(), nullptr);
    EXPECT_NE(World::Get<Codebase::Unit::UnitDamageSystem>(), nullptr);
    EXPECT_EQ(World::Get<Codebase::Buildings::FirecampSystem>(), arena.firecamp);
}

TEST(Boot, WithoutAPlayerConfigurationLogsOneErrorNamingIt) {
    // A boot object alone: every level gives its boot a player configuration.
    World::Clear();
    // The capture has to exist before the scene loads, as the error is logged during the load.
    Engine::Scene::Log::Capture log;
    Engine::Scene::Scene scene;
    scene.Load([](Engine::Scene::Scene& s) { s.CreateObject("Boot").AddComponent<Codebase::Core::Boot>(); });
    // An assertion, because the next line reads the first error.
    ASSERT_FALSE(log.Errors().empty());
    EXPECT_NE(log.Errors()[0].find("player configuration"), std::string::npos) << log.Errors()[0];
    EXPECT_FALSE(World::Has<Codebase::Player::PlayerModel>());
    // There is no fixture here, so the test empties the shared World itself.
    World::Clear();
}

}  // namespace
