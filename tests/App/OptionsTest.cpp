/*
 * Checks the command line parser from both sides: values outside their range and options that
 * contradict each other are refused with an exact message, and values on the edge of their range
 * are read into the options. It calls the parser directly, so no game is started.
 */
#include "App/Options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The arguments need at least two entries, because the trace line reads the first two.
struct RefusedCase {
    std::vector<std::string> args;
    std::string message;
};

// Values that would convert out of range (undefined) or run nothing are refused with their reason.
TEST(Options, OutOfRangeValuesAreRefusedWithAClearMessage) {
    // The upper seed limit is 2 to the power 53, up to which a double holds every whole number
    // exactly. For a window size only the half at fault is quoted: 540x32 complains about 32.
    const RefusedCase cases[] = {
        {{"--seed", "1e30"}, "--seed must be a whole number from 0 to 9007199254740992, got '1e30'"},
        {{"--seed", "-1"}, "--seed must be a whole number from 0 to 9007199254740992, got '-1'"},
        {{"--seed", "2.5"}, "--seed must be a whole number from 0 to 9007199254740992, got '2.5'"},
        {{"--window", "1e10x100"}, "--window must be a whole number from 64 to 16384, got '1e10'"},
        {{"--window", "540x32"}, "--window must be a whole number from 64 to 16384, got '32'"},
        {{"--bench-frames", "1e12"}, "--bench-frames must be a whole number from 1 to 10000000, got '1e12'"},
        {{"--bench-frames", "nan"}, "--bench-frames must be a whole number from 1 to 10000000, got 'nan'"},
        {{"--bench-paced", "0"}, "--bench-paced must be above 0 and at most 1000000, got '0'"},
        {{"--bench-paced", "60", "--bench-frames", "10"},
         "--bench-frames runs unpaced and --bench-paced paced: give one of them"},
        {{"--bench-paced", "60", "--headless"},
         "--bench-paced needs a window: drop --headless, or use --bench-frames"},
        {{"--seconds", "4e7"}, "--seconds must be from 0 to 1000000, got '4e7'"},
        {{"--seconds", "inf"}, "--seconds must be from 0 to 1000000, got 'inf'"},
        {{"--seconds", "-1"}, "--seconds must be from 0 to 1000000, got '-1'"},
        {{"--record", "run.json", "--headless"},
         "--record needs a window: drop --headless to record a player's run"},
        {{"--record", "run.json", "--autoplay"}, "--record records a player: drop --autoplay"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        try {
            App::ParseOptions(c.args);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            // The whole text is compared, so a changed word or limit in a message has to be
            // changed here too.
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

TEST(Options, ValuesWithinTheirRangesAreRead) {
    // The seed, both window sides and the seconds sit exactly on a limit, which shows that the
    // limits themselves are allowed. The seconds also show that exponent notation is read.
    const auto o = App::ParseOptions(
        {"--seed", "9007199254740992", "--window", "64x16384", "--bench-frames", "10", "--seconds", "1e6"});
    // Parsed on its own because --bench-paced and --bench-frames refuse each other.
    EXPECT_EQ(App::ParseOptions({"--bench-paced", "60"}).Windowed.BenchPacedSeconds, 60.0);
    EXPECT_EQ(o.Seed, 9007199254740992ull);
    EXPECT_EQ(o.Windowed.Window.Width, 64);
    EXPECT_EQ(o.Windowed.Window.Height, 16384);
    EXPECT_EQ(o.Windowed.BenchFrames, 10);
    EXPECT_EQ(o.Seconds, std::optional<double>(1e6));
}

// Ads and screens pause the game clock, never the length of a run.
TEST(Options, TheHelpSaysSecondsCountRunningTime) {
    // Matches the spacing of the help column as well, so realigning the usage text breaks this
    // check.
    EXPECT_THAT(App::UsageText(),
                ::testing::HasSubstr("--seconds N           stop after N seconds of running time"));
}

}  // namespace
