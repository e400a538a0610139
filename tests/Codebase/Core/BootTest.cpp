/*
 * Boots a scene that holds nothing but a Boot object with a default player configuration, against
 * an in-memory store and a local analytics SDK. The tests then look at what arrived in World, in
 * the SDK's lines and in the log. Store and SDK are installed as current instances before RunBoot,
 * which each test calls once its stored values are in place.
 */
#include "Codebase/Core/Boot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "Codebase/Analytics/IAnalyticsWrapper.h"
#include "Codebase/Analytics/UserModel.h"
#include "Codebase/Core/World.h"
#include "Codebase/Integrations/Analytics/SdkAnalyticsWrapper.h"
#include "Engine/Scene/Log.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Sdk/AnalyticsSdk.h"
#include "Engine/Storage/KeyValueStore.h"

using Codebase::Core::Boot;
using Codebase::Core::World;
using Engine::Scene::Scene;
using Engine::Sdk::AnalyticsSdk;
using Engine::Storage::KeyValueStore;
using ::testing::ElementsAre;

namespace {

class BootTest : public ::testing::Test {
protected:
    BootTest() {
        World::Clear();
        Engine::Scene::Time::Reset();
    }
    // Runs before the members are destroyed, so whatever World still holds goes while the store
    // and the SDK exist.
    ~BootTest() override { World::Clear(); }

    void RunBoot() {
        scene.Load([](Scene& s) {
            Boot& boot = s.CreateObject("Boot").AddComponent<Boot>();
            boot.playerConfig = std::make_shared<Codebase::Player::PlayerConfig>();
        });
    }

    // Each installer is declared after the object it installs. Members die in reverse order, so an
    // instance is uninstalled before it is destroyed.
    KeyValueStore store{":memory:"};
    KeyValueStore::ScopedInstance installedStore{store};
    AnalyticsSdk sdk;
    AnalyticsSdk::ScopedInstance installedSdk{sdk};
    Engine::Scene::Log::Capture log;
    Scene scene;
};

TEST_F(BootTest, RegistersTheAnalyticsWrapperUnderItsClassAndTheUserModelWithItsStoredValues) {
    store.SetInt("playtime_minutes", 7);
    RunBoot();
    ASSERT_TRUE(log.Errors().empty()) << log.Errors().front();

    // World files an object under the exact class it was registered with; asking for the interface
    // finds nothing.
    EXPECT_TRUE(World::Has<Codebase::Integrations::Analytics::SdkAnalyticsWrapper>());
    EXPECT_FALSE(World::Has<Codebase::Analytics::IAnalyticsWrapper>());
    EXPECT_EQ(World::Require<Codebase::Analytics::UserModel>().Minutes->Value(), 7);
}

TEST_F(BootTest, ReportsTheBootOnceWithTimeZero) {
    RunBoot();
    // Exactly one line is allowed. The zero time relies on the Time::Reset in the constructor.
    EXPECT_THAT(sdk.Lines(), ElementsAre(R"({"name":"boot","params":{"time":0},"time":0.0})"));
    EXPECT_THAT(log.Debugs(), ::testing::Contains(R"([Analytics] Report - boot: {"time":0})"));
}

}  // namespace
