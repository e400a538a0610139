/*
 * Reports events to an analytics SDK object and checks the JSON lines it produces. Without a data
 * directory the lines are kept in memory; with one they are appended to a file, and if that file
 * cannot be opened they are counted as unwritten. Counts by name go up for accepted events
 * wherever the lines end up. The rest covers refused input, activation with a key and the scoped
 * replacement of the global instance.
 */
#include "Engine/Sdk/AnalyticsSdk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Scene/Log.h"
#include "Engine/Scene/Time.h"

using Engine::Scene::Time;
using Engine::Sdk::AdRevenue;
using Engine::Sdk::AnalyticsConfig;
using Engine::Sdk::AnalyticsSdk;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Has the accepted form: lowercase hex digits in dashed groups, 36 characters in all.
constexpr const char* ApiKey = "01234567-89ab-cdef-0123-456789abcdef";

// A file that cannot be opened gives an empty list, so the comparison fails instead of the read.
std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class AnalyticsSdkTest : public ::testing::Test {
protected:
    // The clock is static and one test sets it by hand, so it is reset on both sides of each test.
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }
    AnalyticsSdk sdk;
};

TEST_F(AnalyticsSdkTest, AReportIsOneLineHoldingTheParametersAsAnObjectAndTheGameClock) {
    sdk.ReportEvent("boot", R"({"time":0})");
    // The line takes the clock's value at the moment of the report: the first reads 0.0, the
    // second 61.5.
    Time::time = 61.5f;
    sdk.ReportEvent("rewarded", R"({"total":{"key":"3"}})");

    EXPECT_THAT(sdk.Lines(),
                ElementsAre(R"({"name":"boot","params":{"time":0},"time":0.0})",
                            R"({"name":"rewarded","params":{"total":{"key":"3"}},"time":61.5})"));
}

TEST_F(AnalyticsSdkTest, ReportsAreCountedByName) {
    sdk.ReportEvent("playtime_event", R"({"playTime":1})");
    sdk.ReportEvent("rewarded", R"({"loaded":{"key":""}})");
    sdk.ReportEvent("playtime_event", R"({"playTime":2})");
    // Ad revenue has its own call but becomes an ordinary event: it is counted under "ad_revenue"
    // and its fields turn into the parameters.
    sdk.ReportAdRevenue(AdRevenue{0.01, "USD", "0123456789abcdef", "net", "main", "c1"});

    const std::map<std::string, int, std::less<>> expected{
        {"ad_revenue", 1}, {"playtime_event", 2}, {"rewarded", 1}};
    EXPECT_EQ(sdk.CountsByName(), expected);
    EXPECT_EQ(sdk.Lines().back(),
              R"({"name":"ad_revenue","params":{"revenue":0.01,"currency":"USD","adUnit":"0123456789abcdef",)"
              R"("adNetwork":"net","placementName":"main","placementId":"c1"},"time":0.0})");
}

// The inputs are an empty text, an array, a number, an object cut short and an object with more
// text after it. A refused report leaves no trace, neither a line nor a count.
TEST_F(AnalyticsSdkTest, ParametersThatAreNotAJsonObjectAreRefusedNamingTheEvent) {
    for (const char* params : {"", "[1]", "3", R"({"a":1)", R"({"a":1} {})"}) {
        try {
            sdk.ReportEvent("gate_open", params);
            ADD_FAILURE() << "accepted " << params;
        } catch (const std::exception& e) {
            EXPECT_THAT(e.what(), HasSubstr("analytics event 'gate_open'")) << params;
        }
    }
    EXPECT_THROW(sdk.ReportEvent("", "{}"), std::invalid_argument);
    EXPECT_TRUE(sdk.Lines().empty());
    EXPECT_TRUE(sdk.CountsByName().empty());
}

TEST_F(AnalyticsSdkTest, WithADataDirLinesAreAppendedToTheFileAsTheyCome) {
    // The process id keeps test runs going on at the same time out of each other's directory;
    // clearing it first removes leftovers of a run that had the same id.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tendril-analytics-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "analytics.jsonl").string();
    {
        // Stands for the line of an earlier run, which must survive. The inner scope closes the
        // stream, so the line is on disk before the SDK opens the file.
        std::ofstream earlier(path);
        earlier << R"({"name":"boot","params":{"time":0},"time":0.0})" << '\n';
    }

    sdk.SetDataDir(dir.string());
    EXPECT_EQ(sdk.SinkPath(), path);
    sdk.ReportEvent("boot", R"({"time":0})");
    // Read while the SDK is still open: each line is on disk as soon as it is reported.
    EXPECT_EQ(ReadLines(path).size(), 2u);
    sdk.ReportEvent("gate_open", R"({"gate_number":"Gate \"A\""})");

    EXPECT_THAT(ReadLines(path),
                ElementsAre(R"({"name":"boot","params":{"time":0},"time":0.0})",
                            R"({"name":"boot","params":{"time":0},"time":0.0})",
                            R"({"name":"gate_open","params":{"gate_number":"Gate \"A\""},"time":0.0})"));
    EXPECT_TRUE(sdk.Lines().empty()) << "a file sink keeps nothing in memory";
    EXPECT_EQ(sdk.CountsByName().at("boot"), 1) << "counts are of this run only";
    std::filesystem::remove_all(dir);
}

// The failed opening is logged once, not once per report. Both later events still raise the count
// by name, while their lines only raise the count of unwritten ones.
TEST_F(AnalyticsSdkTest, ADataDirThatCannotBeOpenedCostsItsLinesWithOneErrorLineNamingTheFile) {
    Engine::Scene::Log::Capture log;
    sdk.SetDataDir("/nonexistent-dir/for-sure");
    sdk.ReportEvent("boot", R"({"time":0})");
    sdk.ReportEvent("boot", R"({"time":0})");

    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("/nonexistent-dir/for-sure/analytics.jsonl: cannot open "
                                                    "the analytics sink for appending (No such file")));
    EXPECT_TRUE(sdk.SinkPath().empty());
    EXPECT_TRUE(sdk.Lines().empty()) << "dropped, not kept in memory for the whole run";
    EXPECT_EQ(sdk.UnwrittenLines(), 2u);
    EXPECT_EQ(sdk.CountsByName().at("boot"), 2) << "still reported";
}

TEST_F(AnalyticsSdkTest, ActivationKeepsTheFirstConfigurationAndNeverShowsTheKey) {
    EXPECT_FALSE(sdk.IsActivated());
    sdk.Activate(AnalyticsConfig{ApiKey, true});
    // The second call differs only in the flag. It is counted, but the flag keeps the first call's
    // value of true.
    sdk.Activate(AnalyticsConfig{ApiKey, false});
    EXPECT_TRUE(sdk.IsActivated());
    EXPECT_TRUE(sdk.FirstActivationCountedAsUpdate());
    EXPECT_EQ(sdk.ActivationCount(), 2u);
    EXPECT_TRUE(sdk.Lines().empty()) << "activation is not a report";

    AnalyticsSdk other;
    // An empty key, one in capitals, and one of the right length, 36 characters, but without
    // dashes.
    for (const char* key :
         {"", "01234567-89AB-CDEF-0123-456789ABCDEF", "0123456789abcdef0123456789abcdef0123"}) {
        try {
            other.Activate(AnalyticsConfig{key, false});
            ADD_FAILURE() << "accepted " << key;
        } catch (const std::invalid_argument& e) {
            EXPECT_THAT(e.what(), HasSubstr("API key"));
            // Every text contains the empty string, so for the empty key the check below could not
            // succeed.
            if (*key != '\0') {
                EXPECT_THAT(e.what(), Not(HasSubstr(key)));
            }
        }
    }
    EXPECT_FALSE(other.IsActivated());
}

TEST_F(AnalyticsSdkTest, TheInstalledSdkReplacesTheBuiltInOneWhileItIsInstalled) {
    AnalyticsSdk& builtIn = AnalyticsSdk::Instance();
    {
        // The replacement lasts as long as this object: leaving the block brings the built-in
        // instance back.
        AnalyticsSdk::ScopedInstance installed(sdk);
        EXPECT_EQ(&AnalyticsSdk::Instance(), &sdk);
    }
    EXPECT_EQ(&AnalyticsSdk::Instance(), &builtIn);
}

}  // namespace
