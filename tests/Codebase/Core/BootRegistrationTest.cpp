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
    arena.Load();
    EXPECT_EQ(Engine::Scene::Time::targetFrameRate, 60);
    auto& model = World::Require<Codebase::Player::PlayerModel>();
    EXPECT_EQ(model.Config(), arena.playerConfig);
    EXPECT_EQ(model.ItemSlots.size(), 3u);
    EXPECT_FALSE(model.Unit) << "the unit comes with the first frame";
    EXPECT_NE(World::Get<Codebase::Enemy::EnemiesModel>(), nullptr);
    EXPECT_EQ(World::Get<Codebase::Player::Inventory::ItemsProvider>(), arena.items.get());
    EXPECT_EQ(World::Get<Codebase::Player::IconStyleConfig>(), arena.icons.get());
    EXPECT_EQ(World::Get<Codebase::Player::RewardedConfig>(), arena.rewarded.get());
    EXPECT_NE(World::Get<Codebase::Unit::UnitDamageSystem>(), nullptr);
    EXPECT_EQ(World::Get<Codebase::Buildings::FirecampSystem>(), arena.firecamp);
}

TEST(Boot, WithoutAPlayerConfigurationLogsOneErrorNamingIt) {
    Arena arena;
    arena.playerConfig = nullptr;
    Engine::Scene::Log::Capture log;
    arena.Load();
    ASSERT_FALSE(log.Errors().empty());
    EXPECT_NE(log.Errors()[0].find("player configuration"), std::string::npos) << log.Errors()[0];
    EXPECT_FALSE(World::Has<Codebase::Player::PlayerModel>());
}

}  // namespace
