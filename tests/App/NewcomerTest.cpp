// The shipped level as a newcomer plays it: the one run test that reads content/level.json, so
// its first champion stays beatable after a retune. The player in content/input/newcomer.json
// fights the first pack for five minutes, then walks to the first champion and stands.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "App/Launcher.h"
#include "Engine/Scene/Log.h"

namespace {

namespace fs = std::filesystem;

TEST(Newcomer, OpensTheFirstGateWithinTenMinutesWithAtMostOneDefeat) {
    const fs::path dir = fs::temp_directory_path() / ("tendril-newcomer-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    Engine::Scene::Log::SetQuiet(true);
    App::Options o;
    o.LevelFile = "content/level.json";
    o.InputFile = "content/input/newcomer.json";
    o.Headless = true;
    o.Seconds = 600;
    o.DataDir = dir.string();
    o.ReportFile = (dir / "report.json").string();
    for (const unsigned seed : {1u, 4u}) {
        fs::remove_all(dir);
        o.Seed = seed;
        ASSERT_EQ(App::Run(o), 0);
        std::ifstream in(o.ReportFile);
        const auto report = nlohmann::json::parse(in);
        const auto& first = report.at("gates").at(0);
        EXPECT_EQ(first.at("key"), "GateHollow");
        EXPECT_TRUE(first.at("unlocked").get<bool>()) << "seed " << seed << ": " << report.dump();
        EXPECT_LE(report.at("player").at("revives").get<int>(), 1) << "seed " << seed;
    }
    Engine::Scene::Log::SetQuiet(false);
    fs::remove_all(dir);
}

}  // namespace
