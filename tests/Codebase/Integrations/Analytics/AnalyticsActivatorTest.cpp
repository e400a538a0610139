/*
 * Checks how activation treats the stored first_start marker: without it the launch counts as a
 * new install, with the value 1 as an update, and the marker ends up as 1 either way. The fixture
 * puts an in-memory store and a config with an API key in place, each test installs its own SDK
 * object, and the outcome is read from the SDK and the store.
 */
#include "Codebase/Integrations/Analytics/AnalyticsActivator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Engine/Scene/Log.h"
#include "Engine/Sdk/AnalyticsSdk.h"
#include "Engine/Sdk/SdkConfig.h"
#include "Engine/Storage/KeyValueStore.h"

using Codebase::Integrations::Analytics::AnalyticsActivator;
using Engine::Scene::Log;
using Engine::Sdk::AnalyticsSdk;
using Engine::Sdk::SdkConfig;
using Engine::Storage::KeyValueStore;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class AnalyticsActivatorTest : public ::testing::Test {
protected:
    // The body runs after the members are built, so the key is set on a config that is already
    // installed.
    AnalyticsActivatorTest() { config.AnalyticsApiKey = "0badcafe-0000-4000-8000-0123456789ab"; }

    KeyValueStore store{":memory:"};
    // Declared after the store it refers to, so it is destroyed before it; config and
    // installedConfig follow the same order.
    KeyValueStore::ScopedInstance installedStore{store};
    SdkConfig config;
    SdkConfig::ScopedInstance installedConfig{config};
};

TEST_F(AnalyticsActivatorTest, TheFirstLaunchActivatesAsANewInstallThenMarksTheDevice) {
    AnalyticsSdk sdk;
    AnalyticsSdk::ScopedInstance installed(sdk);
    Log::Capture log;
    EXPECT_TRUE(AnalyticsActivator::IsFirstLaunch());

    AnalyticsActivator::Activate();

    EXPECT_TRUE(sdk.IsActivated());
    EXPECT_FALSE(sdk.FirstActivationCountedAsUpdate());
    EXPECT_EQ(store.GetInt("first_start"), 1);
    EXPECT_TRUE(store.HasPendingChanges()) << "the marker waits for the store's next flush";
    EXPECT_FALSE(AnalyticsActivator::IsFirstLaunch());
    for (const auto& line : log.Lines()) {
        EXPECT_THAT(line.text, Not(HasSubstr(config.AnalyticsApiKey)));
    }
}

TEST_F(AnalyticsActivatorTest, ALaterLaunchActivatesAsAnUpdateOnlyWhenTheMarkerHoldsOne) {
    // Being present is not enough: 0 and 2 still count as a new install, and both are overwritten
    // with 1.
    const std::pair<int, bool> rows[] = {{1, true}, {0, false}, {2, false}};
    for (const auto& [marker, asUpdate] : rows) {
        store.SetInt("first_start", marker);
        // A fresh SDK per row, so the flag read below belongs to this row's activation.
        AnalyticsSdk sdk;
        AnalyticsSdk::ScopedInstance installed(sdk);
        AnalyticsActivator::Activate();
        EXPECT_EQ(sdk.FirstActivationCountedAsUpdate(), asUpdate) << marker;
        EXPECT_EQ(store.GetInt("first_start"), 1) << marker;
    }
}

}  // namespace
