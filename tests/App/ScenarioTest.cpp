// Whole runs of the game through the launcher, headless, on the fixture level
// tests/fixtures/scenario.json, judged by their reports and by what they leave in the data dir.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "App/Launcher.h"
#include "Engine/Scene/Log.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Engine/Storage/SqliteDb.h"
#include "FixtureFile.h"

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

    nlohmann::json Play(double seconds, bool autoplay, const std::string& input = "") {
        App::Options o;
        o.LevelFile = Tests::FixturePath("scenario.json");
        o.InputFile = input;
        o.Headless = true;
        o.Autoplay = autoplay;
        o.Seconds = seconds;
        o.Seed = 1;
        o.DataDir = dir.string();
        o.ReportFile = (dir / "report.json").string();
        EXPECT_EQ(App::Run(o), 0);
        std::ifstream in(o.ReportFile);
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
        stronger = stronger || report["player"]["stats"][i]["value"].get<double>() >
                                   start["player"]["stats"][i]["value"].get<double>();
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
        for (const char* key : {"PlayerModelItems", "PlayerModelItemSlots", "PlayerModelStats",
                                "PlayerModelPosition", "Gates", "HasSaved"}) {
            ASSERT_TRUE(store.HasKey(key)) << key;
            if (std::string(key) != "HasSaved") {
                EXPECT_TRUE(nlohmann::json::accept(store.GetString(key))) << key;
            }
        }
    }

    const auto second = Play(5, false);
    EXPECT_EQ(second["errors"], 0);
    // The restored creature may fight in those five seconds: it keeps every item and level it had
    // (and may gain levels), and no starting weapon is added.
    const auto& before = first["player"]["items"];
    const auto& after = second["player"]["items"];
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i]["key"], before[i]["key"]) << i;
        EXPECT_GE(after[i]["level"].get<int>(), before[i]["level"].get<int>()) << i;
    }
    for (std::size_t i = 0; i < first["player"]["slots"].size(); ++i) {
        EXPECT_EQ(second["player"]["slots"][i]["unlocked"], first["player"]["slots"][i]["unlocked"]) << i;
    }
    EXPECT_EQ(second["gates"], first["gates"]);
    EXPECT_EQ(AnalyticsLines()["boot"], 2);
}

TEST_F(ScenarioTest, ARunKilledMidwayLeavesAStoreThatOpensWholeAndRestores) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        App::Options o;
        o.LevelFile = Tests::FixturePath("scenario.json");
        o.Headless = true;
        o.Autoplay = true;
        o.Seconds = 3600;
        o.Seed = 1;
        o.DataDir = dir.string();
        _exit(App::Run(o));
    }
    // Killed somewhere among its autosaves, with no chance to clean up.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    {
        Engine::Storage::KeyValueStore store((dir / "prefs.sqlite3").string());
        EXPECT_TRUE(store.HasKey("HasSaved")) << "at least one autosave landed";
    }
    for (const auto& entry : fs::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos)
            << "the store was whole, nothing was moved aside: " << entry.path();
    }
    const auto restored = Play(1, false);
    EXPECT_EQ(restored["errors"], 0);
}

TEST_F(ScenarioTest, AStoreLockedByAnotherProcessCostsItsWritesButNeverTheRunOrTheReport) {
    fs::create_directories(dir);
    const std::string path = (dir / "prefs.sqlite3").string();
    {
        Engine::Storage::KeyValueStore store(path);
        store.SetString("marker", "before");
        store.Flush();
    }
    Engine::Storage::SqliteDb other(path);
    other.Execute("BEGIN EXCLUSIVE");
    const auto report = Play(8, true);
    EXPECT_GT(report["errors"].get<int>(), 0) << "every failed write says so";
    EXPECT_EQ(report["frames"].get<int>(), 480) << report.dump();
    other.Execute("COMMIT");

    Engine::Storage::KeyValueStore store(path);
    EXPECT_FALSE(store.HasKey("HasSaved")) << "nothing was written";
    EXPECT_EQ(store.GetString("marker"), "before");
}

TEST_F(ScenarioTest, ScriptedInputWalksTheCreatureNorthUntilTheClosedGateStopsIt) {
    const auto report = Play(20, false, Tests::FixturePath("input/walk-north.json"));
    EXPECT_EQ(report["errors"], 0);
    const auto& p = report["player"]["position"];
    // The corridor north of the meadow is closed at z = 20 by GateNorth (0.8 thick).
    EXPECT_NEAR(p[0].get<double>(), 0.0, 2.0);
    EXPECT_GT(p[2].get<double>(), 18.0);
    EXPECT_LT(p[2].get<double>(), 19.6);
    EXPECT_FALSE(report["gates"][0]["unlocked"].get<bool>());
}

TEST_F(ScenarioTest, TheSameLevelSeedAndScriptGiveByteIdenticalStoreReportAndAnalytics) {
    const auto run = [this](const std::string& name) {
        const fs::path runDir = dir / name;
        App::Options o;
        o.LevelFile = Tests::FixturePath("scenario.json");
        o.InputFile = Tests::FixturePath("input/walk-north.json");
        o.Headless = true;
        o.Autoplay = true;
        o.Seconds = 30;
        o.Seed = 5;
        o.DataDir = runDir.string();
        o.ReportFile = (runDir / "report.json").string();
        EXPECT_EQ(App::Run(o), 0);
        return runDir;
    };
    const fs::path first = run("first");
    const fs::path second = run("second");
    const auto bytes = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        EXPECT_TRUE(in) << p;
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const char* file : {"prefs.sqlite3", "report.json", "analytics.jsonl"}) {
        const std::string a = bytes(first / file);
        EXPECT_FALSE(a.empty()) << file;
        EXPECT_TRUE(a == bytes(second / file)) << file << " differs between the runs";
    }
}

}  // namespace
