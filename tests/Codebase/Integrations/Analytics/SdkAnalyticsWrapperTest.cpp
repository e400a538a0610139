/*
 * Checks that an event sent through the wrapper gives one debug log line and one SDK line, both
 * with the same name and JSON parameters.
 */
#include "Codebase/Integrations/Analytics/SdkAnalyticsWrapper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Codebase/Analytics/Events/GateOpenEvent.h"
#include "Codebase/Analytics/Events/RewardedEvent.h"
#include "Engine/Scene/Log.h"
#include "Engine/Scene/Time.h"
#include "Engine/Sdk/AnalyticsSdk.h"

using Codebase::Integrations::Analytics::SdkAnalyticsWrapper;
using Engine::Scene::Log;
using Engine::Sdk::AnalyticsSdk;
using ::testing::ElementsAre;

namespace {

TEST(SdkAnalyticsWrapper, EachEventIsLoggedAsTheReportLineAndReportedUnderItsName) {
    // The SDK lines carry a time, so the clock is reset to make it 0.0 in both.
    Engine::Scene::Time::Reset();
    AnalyticsSdk sdk;
    AnalyticsSdk::ScopedInstance installed(sdk);
    Log::Capture log;

    SdkAnalyticsWrapper wrapper;
    // The quotes in the value must come out escaped, or the parameters would not be valid JSON.
    wrapper.Send(Codebase::Analytics::Events::GateOpenEvent("Gate \"1\""));
    // The first argument becomes the outer key and the second a string nested under "key", not a
    // number.
    wrapper.Send(Game::Core::Analytics::RewardedEvent("total", "3"));

    EXPECT_THAT(log.Debugs(), ElementsAre(R"([Analytics] Report - gate_open: {"gate_number":"Gate \"1\""})",
                                          R"([Analytics] Report - rewarded: {"total":{"key":"3"}})"));
    EXPECT_THAT(sdk.Lines(),
                ElementsAre(R"({"name":"gate_open","params":{"gate_number":"Gate \"1\""},"time":0.0})",
                            R"({"name":"rewarded","params":{"total":{"key":"3"}},"time":0.0})"));
}

}  // namespace
