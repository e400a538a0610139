// Whole runs of the shipped game through the launcher, headless, judged by their reports and by
// what they leave in the data dir.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "App/Launcher.h"
#include "Engine/Scene/Log.h"
#include "Engine/Storage/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

class ScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tendril-scenario-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        Engine::Scene::Log::SetQuiet(true);
    }
    void TearDown() override {
        Engine::Scene::Log::SetQuiet(false);
        fs::remove_all(dir);
    }

    nlohmann::json Play(double seconds, bool autoplay) {
        App::Options o;
        o.headless = true;
        o.autoplay = autoplay;
        o.seconds = seconds;
        o.seed = 1;
        o.dataDir = dir.string();
        o.reportFile = (dir / "report.json").string();
        EXPECT_EQ(App::Run(o), 0);
        std::ifstream in(o.reportFile);
        return nlohmann::json::parse(in);
    }

    std::map<std::string, int> AnalyticsLines() const {
        std::map<std::string, int> counts;
        std::ifstream in(dir / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            counts[nlohmann::json::parse(line).at("name").get<std::string>()]++;
        }
        return counts;
    }

    fs::path dir;
};

TEST_F(ScenarioTest, TheBotKillsGainsItemsAndGrowsStrongerInFiveMinutesWithoutAnError) {
    const auto start = Play(0.1, false);
    const auto report = Play(300, true);
    EXPECT_EQ(report["errors"], 0);
    EXPECT_GE(report["kills"].get<int>(), 10);
    int levels = 0;
    for (const auto& item : report["player"]["items"]) {
        levels += item["level"].get<int>() - 1;
    }
    EXPECT_TRUE(report["player"]["items"].size() > 1 || levels > 0) << "neither a new item nor an item level";
    bool stronger = false;
    for (std::size_t i = 0; i < report["player"]["stats"].size(); ++i) {
        stronger = stronger ||
                   report["player"]["stats"][i]["value"].get<double>() > start["player"]["stats"][i]["value"].get<double>();
    }
    EXPECT_TRUE(stronger) << "no stat rose above its start value";
}

TEST_F(ScenarioTest, ProgressSurvivesARestartAndEveryMinuteAndGateIsReported) {
    const auto first = Play(910, true);
    EXPECT_EQ(first["errors"], 0);
    int opened = 0;
    for (const auto& g : first["gates"]) {
        opened += g["unlocked"].get<bool>() ? 1 : 0;
    }
    EXPECT_GE(opened, 1);
    auto lines = AnalyticsLines();
    EXPECT_EQ(lines["boot"], 1);
    EXPECT_EQ(lines["playtime_event"], 15);
    EXPECT_EQ(lines["gate_open"], opened);

    {
        Engine::Storage::KeyValueStore store((dir / "prefs.sqlite3").string());
        for (const char* key : {"PlayerModelItems", "PlayerModelItemSlots", "PlayerModelStats", "PlayerModelPosition",
                                "Gates", "HasSaved"}) {
            ASSERT_TRUE(store.HasKey(key)) << key;
            if (std::string(key) != "HasSaved") {
                EXPECT_TRUE(nlohmann::json::accept(store.GetString(key))) << key;
            }
        }
    }

    const auto second = Play(5, false);
    EXPECT_EQ(second["errors"], 0);
    EXPECT_EQ(second["player"]["items"], first["player"]["items"]);
    EXPECT_EQ(second["player"]["slots"], first["player"]["slots"]);
    EXPECT_EQ(second["gates"], first["gates"]);
    EXPECT_EQ(AnalyticsLines()["boot"], 2);
}

}  // namespace
