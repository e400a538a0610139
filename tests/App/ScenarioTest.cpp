// Whole runs of the game through the launcher, headless, on the fixture level
// tests/fixtures/scenario.json, judged by their reports and by what they leave in the data dir.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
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
#include "Engine/Sdk/AttributionSdk.h"
#include "Engine/Sdk/SdkConfig.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Engine/Storage/SqliteDb.h"
#include "FixtureFile.h"

namespace {

namespace fs = std::filesystem;

class ScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name make the directory unique among tests that run at the
        // same time. It is removed before use as well, in case an ended process with the same id
        // left one behind.
        dir = fs::temp_directory_path() / ("tendril-scenario-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        Engine::Scene::Log::SetQuiet(true);
    }
    void TearDown() override {
        Engine::Scene::Log::SetQuiet(false);
        fs::remove_all(dir);
    }

    App::Options RunOptions(double seconds, bool autoplay, const std::string& input = "") const {
        App::Options o;
        o.LevelFile = Tests::FixturePath("scenario.json");
        o.InputFile = input;
        o.Headless = true;
        o.Autoplay = autoplay;
        o.Seconds = seconds;
        o.Seed = 1;
        o.DataDir = dir.string();
        return o;
    }

    nlohmann::json Play(double seconds, bool autoplay, const std::string& input = "",
                        const std::function<void(App::Options&)>& tweak = nullptr) {
        App::Options o = RunOptions(seconds, autoplay, input);
        o.ReportFile = (dir / "report.json").string();
        if (tweak) {
            tweak(o);
        }
        EXPECT_EQ(App::Run(o), 0);
        std::ifstream in(o.ReportFile);
        return nlohmann::json::parse(in);
    }

    // Runs the game in a child process that dies by SIGKILL, as at a power loss, with no chance
    // to clean up: killed by `killer` (given the child), else by itself once its clock ran out,
    // before the quit save, and once the store's writer has made durable every flush so far (a
    // headless minute takes a fraction of a second: the last autosaves may still be queued).
    void PlayKilled(const App::Options& o, const std::function<void(pid_t)>& killer = nullptr) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (killer) {
                _exit(App::Run(o));
            }
            App::Launcher run(o);
            if (const int rc = run.Start(); rc != 0) {
                _exit(rc);
            }
            while (run.Frame()) {
            }
            Engine::Storage::KeyValueStore::Instance().FlushAndWait();
            raise(SIGKILL);
        }
        if (killer) {
            killer(child);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    }

    // A returning player who owns the trident and the wand, with the second weapon slot unlocked
    // and empty.
    void StoreReturningPlayer() const {
        fs::create_directories(dir);
        Engine::Storage::KeyValueStore store((dir / "prefs.sqlite3").string());
        store.SetString("PlayerModelItems",
                        R"([{"Key":"twig_spear","Level":1},{"Key":"coral_trident","Level":1},)"
                        R"({"Key":"ember_wand","Level":1}])");
        store.SetString("PlayerModelItemSlots", R"([{"Key":"twig_spear","SlotType":0,"IsUnlocked":true},)"
                                                R"({"Key":null,"SlotType":0,"IsUnlocked":true},)"
                                                R"({"Key":null,"SlotType":0,"IsUnlocked":false},)"
                                                R"({"Key":null,"SlotType":1,"IsUnlocked":true}])");
        store.SetString("HasSaved", "yes");
        store.Flush();
    }

    // Counts the analytics lines by event name over all runs so far in this directory. A line that
    // isn't JSON or has no name throws, which fails the test.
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
    // This short run without the bot supplies the starting stats that the long run is compared
    // with.
    const auto start = Play(0.1, false);
    const auto report = Play(300, true);
    EXPECT_EQ(report["errors"], 0);
    EXPECT_GE(report["kills"].get<int>(), 10);
    int levels = 0;
    for (const auto& item : report["player"]["items"]) {
        // Items start at level 1, so only the levels above that count as growth: items at levels 1
        // and 3 give 2.
        levels += item["level"].get<int>() - 1;
    }
    EXPECT_TRUE(report["player"]["items"].size() > 1 || levels > 0) << "neither a new item nor an item level";
    bool stronger = false;
    // Stats are matched by position, which relies on both reports listing them in the same order.
    // One that rose is enough.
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
    // One per minute of running time (frames of 1/60 s): play goes on while the bot watches an ad,
    // though the game clock stands still.
    EXPECT_EQ(lines["playtime_event"], first["frames"].get<int>() / 60 / 60);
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
    // Killed somewhere among its autosaves, some perhaps still queued for the store's writer: ten
    // hours of play, far more than the run gets through before the kill however fast the game steps.
    PlayKilled(RunOptions(36000, true), [](pid_t child) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        kill(child, SIGKILL);
    });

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
        // The marker is written and flushed before the lock is taken. It shows afterwards that the
        // file was neither replaced nor emptied.
        Engine::Storage::KeyValueStore store(path);
        store.SetString("marker", "before");
        store.Flush();
    }
    Engine::Storage::SqliteDb other(path);
    // SQLite's exclusive lock belongs to the connection and lasts until the transaction ends, so
    // it covers the whole run below. A second connection in this process is locked out just as
    // another process would be.
    other.Execute("BEGIN EXCLUSIVE");
    const auto report = Play(8, true);
    EXPECT_GT(report["errors"].get<int>(), 0) << "every failed write says so";
    // 8 seconds at 60 frames each make 480, so the failed writes cost the run no frames.
    EXPECT_EQ(report["frames"].get<int>(), 480) << report.dump();
    // Frees the file, so that the store opened next can read it.
    other.Execute("COMMIT");

    Engine::Storage::KeyValueStore store(path);
    EXPECT_FALSE(store.HasKey("HasSaved")) << "nothing was written";
    EXPECT_EQ(store.GetString("marker"), "before");
}

TEST_F(ScenarioTest, SinksThatCannotBeOpenedCostTheirLinesButNeverTheRun) {
    for (const char* sink : {"analytics.jsonl", "attribution.jsonl"}) {
        fs::create_directories(dir / sink);
    }
    Engine::Scene::Log::Capture log;
    const auto report = Play(8, true);
    EXPECT_EQ(report["frames"].get<int>(), 480) << report.dump();
    int analyticsLines = 0;
    for (const auto& [name, count] : report["analytics"].items()) {
        analyticsLines += count.get<int>();
    }
    EXPECT_GT(analyticsLines, 0);
    EXPECT_EQ(report["unwritten_lines"]["analytics"].get<int>(), analyticsLines);
    EXPECT_EQ(report["unwritten_lines"]["attribution"].get<int>(), 0) << "no ad, so no attribution line";
    int namingTheSink = 0;
    for (const std::string& error : log.Errors()) {
        namingTheSink += error.find((dir / "analytics.jsonl").string() + ": cannot open") == 0 ||
                         error.find((dir / "attribution.jsonl").string() + ": cannot open") == 0;
    }
    EXPECT_EQ(namingTheSink, 2);
}

TEST_F(ScenarioTest, NoPopupOrOverlayCoversTheCreatureInAMinuteOfTheBotsPlay) {
    ::testing::internal::CaptureStdout();
    // The probe prints its result to stdout and not to the report, hence the capture around this
    // run.
    const auto report = Play(60, true, "", [](App::Options& o) { o.CoverProbe = true; });
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(report["errors"], 0);
    // The number of samples is part of the expected text, so a probe that took none can't pass by
    // finding nothing covered.
    EXPECT_NE(out.find("cover probe: 59 samples, 0 with the creature covered\n"), std::string::npos) << out;
}

// The creature walks toward the camera until the meadow's south wall stops it, right in front of
// the camera: the wall fades, so the probe finds no solid geometry before the creature's body.
TEST_F(ScenarioTest, TheWallBetweenTheCameraAndTheCreatureFadesSoNothingSolidHidesIt) {
    ::testing::internal::CaptureStdout();
    const auto report = Play(6, false, Tests::FixturePath("input/walk-south.json"),
                             [](App::Options& o) { o.CoverProbe = true; });
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(report["errors"], 0);
    EXPECT_LT(report["player"]["position"][2].get<double>(), -13.5) << "the creature stands by the wall";
    EXPECT_NE(out.find("cover probe: 5 samples, 0 with the creature covered\n"
                       "cover probe: 0 with an enemy in reach covered\n"
                       "cover probe: 0 with the creature hidden by level geometry\n"),
              std::string::npos)
        << out;
}

TEST_F(ScenarioTest, ScriptedInputWalksTheCreatureNorthUntilTheClosedGateStopsIt) {
    const auto report = Play(20, false, Tests::FixturePath("input/walk-north.json"));
    EXPECT_EQ(report["errors"], 0);
    const auto& p = report["player"]["position"];
    // The corridor north of the meadow is closed at z = 20 by GateNorth (0.8 thick).
    EXPECT_NEAR(p[0].get<double>(), 0.0, 2.0);
    // The lower bound shows that the creature really walked up to the gate. The upper one is the
    // gate's near side: 20 less half of its 0.8 thickness is 19.6.
    EXPECT_GT(p[2].get<double>(), 18.0);
    EXPECT_LT(p[2].get<double>(), 19.6);
    EXPECT_FALSE(report["gates"][0]["unlocked"].get<bool>());
}

// Escape opens the pause menu; I leaves the inventory shut under it; Settings, the sound switch,
// Escape back to the menu, Resume; Escape again and Save and quit (clicks on the buttons' centres).
TEST_F(ScenarioTest, ThePauseMenusButtonsResumeChangeASettingAndSaveAndQuit) {
    // The 30 seconds are only an upper limit; the script is expected to quit after 3.5, which is
    // 210 frames. Reaching 1800 would mean that the last click missed its button.
    const auto report = Play(30, false, Tests::FixturePath("input/pause-menu.json"));
    EXPECT_EQ(report["errors"], 0);
    EXPECT_NEAR(report["frames"].get<double>(), 3.5 * 60, 2) << "the run ended at the quit";
    // The world ran until the first Escape and between Resume and the second: the inventory
    // stayed shut and left no pause behind.
    EXPECT_NEAR(report["game_time"].get<double>(), 1.0, 0.05);
    Engine::Storage::KeyValueStore store((dir / "prefs.sqlite3").string());
    // The switch is stored as text, so the comparison is with the word and not with a boolean.
    EXPECT_EQ(store.GetString("sound_enabled"), "False");
    EXPECT_TRUE(store.HasKey("HasSaved")) << "the quit saved";
}

TEST_F(ScenarioTest, WeaponsEquippedAndSwappedThroughTheScreenStayWithTheirModifiersAfterARestart) {
    StoreReturningPlayer();
    // Equips the trident into the free slot, then swaps the wand in for the spear in replace mode.
    const auto first = Play(4.5, false, Tests::FixturePath("input/equip-and-swap.json"));
    EXPECT_EQ(first["errors"], 0);
    ASSERT_EQ(first["player"]["slots"].size(), 4u);
    EXPECT_EQ(first["player"]["slots"][0]["item"], "ember_wand");
    EXPECT_EQ(first["player"]["slots"][1]["item"], "coral_trident");
    // The world stood still for the 3 s the screen was open.
    EXPECT_NEAR(first["game_time"].get<double>(), 1.5, 0.05);
    // The trident's +20 health.
    EXPECT_DOUBLE_EQ(first["player"]["max_health"].get<double>(), 120.0);

    const auto second = Play(1, false);
    EXPECT_EQ(second["errors"], 0);
    EXPECT_EQ(second["player"]["slots"][0]["item"], "ember_wand");
    EXPECT_EQ(second["player"]["slots"][1]["item"], "coral_trident");
    EXPECT_EQ(second["player"]["stats"], first["player"]["stats"]);
    EXPECT_DOUBLE_EQ(second["player"]["max_health"].get<double>(), 120.0);
}

// The world and its clock stand still while the screen is open; the autosave does not.
TEST_F(ScenarioTest, AKillAMinuteAfterEquippingInTheOpenInventoryLosesNoEquipment) {
    StoreReturningPlayer();
    PlayKilled(RunOptions(61.5, false, Tests::FixturePath("input/equip-and-stay.json")));

    const auto restored = Play(1, false);
    EXPECT_EQ(restored["errors"], 0);
    ASSERT_EQ(restored["player"]["slots"].size(), 4u);
    EXPECT_EQ(restored["player"]["slots"][1]["item"], "coral_trident");
    // The trident's +20 health.
    EXPECT_DOUBLE_EQ(restored["player"]["max_health"].get<double>(), 120.0);
}

// The simulation alone, without a window, for comparing builds on one machine.
TEST_F(ScenarioTest, AHeadlessBenchStepsItsFramesAndPrintsTheirSimulationTimes) {
    ::testing::internal::CaptureStdout();
    const auto report = Play(1, true, "", [](App::Options& o) { o.Windowed.BenchFrames = 90; });
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(report["frames"].get<int>(), 90) << "the bench's frames, not --seconds";
    EXPECT_NE(out.find("bench: 90 headless frames, nothing drawn\nsimulation  median "), std::string::npos)
        << out;
    EXPECT_NE(out.find(" ms   p95 "), std::string::npos) << out;
}

TEST_F(ScenarioTest, TheSameLevelSeedAndScriptGiveByteIdenticalStoreReportAndAnalytics) {
    // Sets its own options and not Play's, because each run needs an empty directory; in a shared
    // one the second run would start from the first one's save.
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
        // The file must exist before it is read, so that a missing one is reported by its path.
        EXPECT_TRUE(fs::exists(p)) << p;
        return Tests::FileText(p);
    };
    for (const char* file : {"prefs.sqlite3", "report.json", "analytics.jsonl"}) {
        const std::string a = bytes(first / file);
        // Two empty files would be equal too, so emptiness has to be ruled out first.
        EXPECT_FALSE(a.empty()) << file;
        // Compared inside EXPECT_TRUE so that a mismatch prints this short message and not the
        // bytes of both files.
        EXPECT_TRUE(a == bytes(second / file)) << file << " differs between the runs";
    }
}

}  // namespace

namespace {

// Counts the places where `what` begins, overlapping ones included, because the search moves on by
// one character: "aa" occurs twice in "aaa". An empty `what` matches at every position and at the
// end, so it gives 4 for "abc".
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

}  // namespace

TEST_F(ScenarioTest, TheBotWatchesAdsForLastingBonusesAndNoSecretLeaksAnywhere) {
    // Printed lines are part of what must stay clean, so this run speaks to the terminal.
    Engine::Scene::Log::SetQuiet(false);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // Long enough for the bot to be offered an ad and to watch it; the check below asks for at
    // least one.
    const auto report = Play(260, true);
    const std::string terminal =
        ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
    Engine::Scene::Log::SetQuiet(true);

    EXPECT_EQ(report["errors"], 0);
    const auto& ads = report["ads"];
    const int watched = ads["watched"].get<int>();
    EXPECT_GE(watched, 1) << ads;
    // An offer may be turned down, so there can be more offers than ads watched but never fewer.
    EXPECT_GE(ads["offers"].get<int>(), watched);
    EXPECT_EQ(ads["impressions"], ads["shown"]);
    EXPECT_GT(ads["revenue"].get<double>(), 0.0);

    const std::string log = Tests::FileText(dir / "tendril.log");
    const std::string analytics = Tests::FileText(dir / "analytics.jsonl");
    const std::string attribution = Tests::FileText(dir / "attribution.jsonl");
    // Each figure in the report is matched with the lines in the files, so an ad that was reported
    // twice or lost on the way to either SDK shows up here.
    EXPECT_EQ(Count(analytics, R"({"watched":{"key":)"), watched);
    EXPECT_EQ(Count(analytics, R"("name":"ad_revenue")"), ads["impressions"].get<int>());
    EXPECT_EQ(Count(attribution, R"("kind":"ad_revenue")"), ads["impressions"].get<int>());
    EXPECT_EQ(Count(attribution, R"("kind":"event")"), ads["impressions"].get<int>());
    EXPECT_GE(Count(log, "Offer reward from pool "), 1);

    // The path is relative, so the test has to run from the directory that contains `content`.
    const auto config = Engine::Sdk::SdkConfig::Load("content/sdk-config.json");
    std::string attributionId;
    // The id is used below without any waiting, so the callback has to run before this call
    // returns.
    Engine::Sdk::AttributionSdk().GetAttributionId(nullptr,
                                                   [&](const std::string& id) { attributionId = id; });
    // `text` is a reference, so the strings read above have to outlive the table.
    struct Place {
        const char* name;
        const std::string& text;
        bool adUnit;  // the ad unit goes to the analytics SDK's revenue report
        bool token;   // the event token to the attribution SDK
    };
    for (const Place& place :
         {Place{"tendril.log", log, false, false}, Place{"the terminal", terminal, false, false},
          Place{"analytics.jsonl", analytics, true, false},
          Place{"attribution.jsonl", attribution, false, true}}) {
        SCOPED_TRACE(place.name);
        EXPECT_EQ(Count(place.text, config.MediationSdkKey), 0);
        EXPECT_EQ(Count(place.text, config.AnalyticsApiKey), 0);
        EXPECT_EQ(Count(place.text, attributionId), 0);
        // Checked in both directions: the ad unit must appear in the analytics file and in none of
        // the other three places. The event token is treated the same way for the attribution
        // file.
        EXPECT_EQ(Count(place.text, config.RewardedAdUnitId) > 0, place.adUnit);
        EXPECT_EQ(Count(place.text, config.AdRevenueEventToken) > 0, place.token);
    }

    int bonuses = 0;
    {
        Engine::Storage::KeyValueStore store((dir / "prefs.sqlite3").string());
        EXPECT_EQ(store.GetInt("rewarded_watch_times"), watched);
        EXPECT_EQ(store.GetInt("impressions"), ads["impressions"].get<int>());
        EXPECT_GT(store.GetFloat("ad_revenue"), 0.0f);
        EXPECT_GT(store.GetFloat("ecpm"), 0.0f);
        // Counts the bonuses by their source name in the saved stats, one for each ad watched.
        bonuses = Count(store.GetString("PlayerModelStats"), R"("rewarded")");
        EXPECT_EQ(bonuses, watched);
    }
    // A restart without the bot loads the bonuses and saves them again. A restore that dropped or
    // doubled them would change the count.
    const auto again = Play(2, false);
    EXPECT_EQ(again["errors"], 0);
    Engine::Storage::KeyValueStore store((dir / "prefs.sqlite3").string());
    EXPECT_EQ(Count(store.GetString("PlayerModelStats"), R"("rewarded")"), bonuses)
        << "restored and saved again";
}

TEST_F(ScenarioTest, ANetworkWithoutFillIsAskedAgainOnlyAfterTheBackOff) {
    // No bot and no script: the loading goes on by itself while the creature stands idle, and
    // every load is made to come back empty.
    const auto report = Play(200, false, "", [](App::Options& o) { o.AdsNoFill = true; });
    const int failures = report["ads"]["load_failures"].get<int>();
    // Loads take 3 s: asked every frame, the network would have failed about 25 times by now.
    EXPECT_GE(failures, 4);
    // The upper limit is what proves the waiting, and the lower one that the game doesn't give up
    // after the first failures.
    EXPECT_LE(failures, 6);
    EXPECT_EQ(report["ads"]["offers"], 0);
    Engine::Storage::KeyValueStore store((dir / "prefs.sqlite3").string());
    EXPECT_EQ(store.GetInt("rewarded_try_attempt"), failures);
    // The delay doubles with each failure, so 4 failures leave 16, 5 leave 32 and 6 leave 64.
    EXPECT_FLOAT_EQ(store.GetFloat("loading_delay"), static_cast<float>(1 << failures));
}
