/*
 * Checks the records an attribution client writes, one JSON line per call, and how it hands out
 * its device identifier. Records go to a file once a data directory is set and stay in memory
 * otherwise. The identifier comes through a callback: in a later frame when a scene is given,
 * before the call returns when it is null.
 */
#include "Engine/Sdk/AttributionSdk.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Time.h"

using Engine::Sdk::AttributionSdk;

namespace {

TEST(AttributionSdk, WritesRevenueRecordsWithTheirParametersInOrderAndEventsByToken) {
    Engine::Scene::Time::Reset();
    const auto dir =
        std::filesystem::temp_directory_path() / ("tendril-attribution-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        // The scope ends the SDK before the file is read back.
        AttributionSdk sdk;
        sdk.SetDataDir(dir.string());
        // B comes before A so that a writer sorting the parameters would be caught.
        sdk.TrackAdRevenue({"src", 0.25, "USD", {{"B", "2"}, {"A", "1"}}});
        sdk.TrackEvent({"tokenx"});
        EXPECT_EQ(sdk.AdRevenueCount(), 1);
        EXPECT_EQ(sdk.EventCount(), 1);
    }
    std::ifstream in(dir / AttributionSdk::FileName);
    std::string revenue;
    std::string event;
    std::getline(in, revenue);
    std::getline(in, event);
    EXPECT_EQ(
        revenue,
        R"({"kind":"ad_revenue","source":"src","revenue":0.25,"currency":"USD","partnerParameters":{"B":"2","A":"1"},"time":0.0})");
    EXPECT_EQ(event, R"({"kind":"event","token":"tokenx","time":0.0})");
    std::filesystem::remove_all(dir);
}

TEST(AttributionSdk, TheIdentifierArrivesInTheNextFrameAndNeverInALine) {
    AttributionSdk sdk(42);
    Engine::Scene::Scene scene;
    scene.Load([](Engine::Scene::Scene&) {});
    std::string id;
    // The answer is written through a reference, so the string has to outlive the step that
    // delivers it.
    sdk.GetAttributionId(&scene, [&](const std::string& answer) { id = answer; });
    EXPECT_TRUE(id.empty());
    scene.Step(1.0f / 60.0f);
    EXPECT_EQ(id.size(), 32u);
    std::string again;
    // This SDK is a temporary, gone at the end of the statement, so the answer has to arrive
    // within the call.
    AttributionSdk(42).GetAttributionId(nullptr, [&](const std::string& answer) { again = answer; });
    EXPECT_EQ(again, id) << "one seed, one device";
    sdk.TrackEvent({"tokenx"});
    EXPECT_EQ(sdk.Lines().at(0).find(id), std::string::npos);
}

}  // namespace
