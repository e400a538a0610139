/*
 * Runs the built game as a child process and judges it by its exit code, what it printed and the
 * files it leaves. Start forks and executes the binary with its output sent to files, Wait polls
 * until it ends and turns the ending into one number, and Run does both in turn. Out and Err read
 * the files of the latest Run, so they must be read before the next one truncates them. The codes
 * expected here are 0 for a normal end, 1 for a data dir in use, 2 for a refused option or
 * recording path and 3 when no window opens.
 */
#include "App/Launcher.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Codebase/Core/SaveSystem.h"
#include "Engine/Storage/KeyValueStore.h"
#include "FixtureFile.h"

// The environment of this process, a list ended by a null pointer; Start copies from it the
// entries the child may see.
extern char** environ;

namespace {

// The real launcher as a player starts it: its own process, its exit code, what it printed.
class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart. std::rand is not seeded
        // here, so it only tells apart the fixtures within one process.
        dir = std::filesystem::temp_directory_path() /
              ("tendril-launcher-test-" + std::to_string(getpid()) + "-" + std::to_string(std::rand()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // With an error code the removal reports a failure instead of throwing out of the
        // teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Starts the game with `args`, without the environment variables named in `unset`; what it
    // prints goes to files named after `as`.
    pid_t Start(std::vector<std::string> args, const std::vector<std::string>& unset = {},
                const std::string& as = "") {
        // The program path goes in before the pointers are taken: an insert moves the strings, and
        // pointers to their characters would dangle.
        args.insert(args.begin(), TENDRIL_BINARY);
        std::vector<char*> argv;
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry = *e;
            bool keep = true;
            for (const auto& name : unset) {
                // Matching the name together with its "=" at position 0 drops DISPLAY=:0 but keeps
                // a longer name such as DISPLAY_X=1.
                keep = keep && entry.rfind(name + "=", 0) != 0;
            }
            if (keep) {
                envp.push_back(*e);
            }
        }
        envp.push_back(nullptr);
        const std::string out = (dir / (as + "stdout")).string();
        const std::string err = (dir / (as + "stderr")).string();
        const pid_t pid = fork();
        if (pid == 0) {
            const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            // The two descriptors survive execve, so the game writes to the files without knowing
            // it.
            dup2(o, STDOUT_FILENO);
            dup2(e, STDERR_FILENO);
            execve(argv[0], argv.data(), envp.data());
            // Reached only if execve failed. _exit skips the exit handlers and stream buffers
            // copied from the test process, and 127 is the shell's code for a command that could
            // not be run.
            _exit(127);
        }
        return pid;
    }
    // The exit code; a game still running after `seconds` is killed and reads as -1.
    static int Wait(pid_t pid, int seconds = 120) {
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        // With WNOHANG the call returns 0 while the child still runs, which leaves room to check
        // the deadline every 20 ms.
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                // The killed child is still waited for, so no zombie stays behind and it no longer
                // writes when the test goes on.
                waitpid(pid, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // A death by signal reads as in a shell: SIGTERM is 15, so it gives 143 and cannot be
        // mistaken for a clean 0.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    int Run(std::vector<std::string> args, const std::vector<std::string>& unset = {}) {
        return Wait(Start(std::move(args), unset));
    }
    std::string Out() const { return Tests::FileText(dir / "stdout"); }
    std::string Err(const std::string& as = "") const { return Tests::FileText(dir / (as + "stderr")); }
    std::string DataDir() const { return (dir / "data").string(); }

    std::filesystem::path dir;
};

TEST_F(LauncherTest, BadOptionsAreRefusedWithTheReasonAndTheUsage) {
    const struct {
        std::vector<std::string> args;
        std::string message;
    } rows[] = {
        {{"--bogus"}, "tendril: unknown option '--bogus'\n"},
        {{"--seconds"}, "tendril: --seconds needs a value\n"},
        {{"--headless", "--screenshot", "x.png"},
         "tendril: --screenshot needs a window: drop --headless to save a picture of the last frame\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.args.front());
        EXPECT_EQ(Run(row.args), 2);
        const std::string err = Err();
        // rfind with position 0 looks only at the start, so the reason has to come before the
        // usage text.
        EXPECT_EQ(err.rfind(row.message, 0), 0u) << err;
        EXPECT_NE(err.find("usage: tendril [options]"), std::string::npos) << err;
        EXPECT_EQ(Out(), "");
    }
}

TEST_F(LauncherTest, HelpTellsWhatTheGameIsItsControlsAndWhereItKeepsItsDataAndVersionItsVersion) {
    EXPECT_EQ(Run({"--help"}), 0);
    const std::string help = Out();
    for (const char* part :
         {"action role-playing game", "controls:", "W/A/S/D", "Escape", "left stick",
          "$XDG_DATA_HOME/tendril, else ~/.local/share/tendril", "--verbose", "--version"}) {
        EXPECT_NE(help.find(part), std::string::npos) << part;
    }
    EXPECT_EQ(Run({"--version"}), 0);
    EXPECT_EQ(Out(), std::string("tendril ") + TENDRIL_VERSION + "\n");
}

TEST_F(LauncherTest, WithNoDisplayTheGameSaysToUseHeadlessInOneLineAndExitsThree) {
    // SDL_VIDEODRIVER goes too, since it can select a driver that opens windows without a display.
    const int code = Run({"--level", Tests::FixturePath("scenario.json"), "--data-dir", DataDir()},
                         {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    EXPECT_EQ(code, 3);
    const std::string err = Err();
    EXPECT_EQ(err.rfind("tendril: cannot open a window: ", 0), 0u) << err;
    EXPECT_NE(err.find("run with --headless to play without a window\n"), std::string::npos) << err;
    // The first line break must also be the last character, which rules out a second line.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
}

TEST_F(LauncherTest, PerHitLinesGoToTheLogAndReachTheTerminalOnlyWhenVerbose) {
    for (const bool verbose : {false, true}) {
        SCOPED_TRACE(verbose);
        // The log of the first pass would otherwise satisfy the search in the second.
        std::filesystem::remove_all(DataDir());
        std::vector<std::string> args{
            "--headless", "--autoplay", "--seconds", "30",
            "--seed",     "1",          "--level",   Tests::FixturePath("scenario.json"),
            "--data-dir", DataDir()};
        if (verbose) {
            args.push_back("--verbose");
        }
        ASSERT_EQ(Run(args), 0);
        EXPECT_NE(Tests::FileText(std::filesystem::path(DataDir()) / "tendril.log").find("Dealt "),
                  std::string::npos);
        // Checks both directions: the text must be there when verbose and must be missing when
        // not.
        EXPECT_EQ(Err().find("Dealt ") != std::string::npos, verbose);
    }
}

// Counts overlapping matches too, because the search resumes one character after the last hit:
// "aa" is found twice in "aaa".
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

TEST_F(LauncherTest, ASecondGameOnTheSameDataDirRefusesInOneLineAndTouchesNothing) {
    const std::vector<std::string> play{
        "--headless", "--seconds", "100000", "--seed", "1", "--level", Tests::FixturePath("scenario.json"),
        "--data-dir", DataDir()};
    // The prefix gives the long game its own output files, so the later runs do not truncate them.
    const pid_t first = Start(play, {}, "first-");
    const auto data = std::filesystem::path(DataDir());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The second start must come after the first game has settled in the data dir, and its boot
    // line is the sign for that. If it does not appear in 60 s, the counts below fail instead of
    // the test hanging.
    while (Count(Tests::FileText(data / "tendril.log"), "Report - boot") == 0 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }

    std::vector<std::string> again = play;
    // Index 2 is the value of --seconds. With 1 in place of 100000, the last run below ends by
    // itself.
    again[2] = "1";
    EXPECT_EQ(Run(again), 1);
    EXPECT_EQ(Err(), "tendril: another tendril is playing from the data dir " + DataDir() +
                         "; quit it first, or give this one another --data-dir\n");
    // The second start wrote no line of its own: neither its boot report nor a log of its own.
    EXPECT_EQ(Count(Tests::FileText(data / "tendril.log"), "Report - boot"), 1u);
    EXPECT_EQ(Count(Tests::FileText(data / "analytics.jsonl"), R"("name":"boot")"), 1u);
    EXPECT_FALSE(std::filesystem::exists(data / "tendril.log.1"));

    kill(first, SIGTERM);
    // Exit code 0 means the game handled the signal and ended normally; an unhandled SIGTERM would
    // read as 143.
    EXPECT_EQ(Wait(first, 60), 0) << Err("first-");
    EXPECT_EQ(Run(again), 0) << "the data dir is free once the first game ended: " << Err();
}

TEST_F(LauncherTest, ARecordingThatCannotBeWrittenIsRefusedAtTheStartAndNothingIsMade) {
    std::filesystem::create_directories(dir / "folder");
    const struct {
        const char* name;
        std::string path;
        std::string reason;
    } rows[] = {
        {"a missing folder", (dir / "missing" / "run.json").string(), "No such file or directory"},
        {"a folder", (dir / "folder").string(), "it is not a regular file"},
        {"a device that takes no data", "/dev/full", "it is not a regular file"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // One second of play is requested, but the path has to be refused before that, with exit
        // code 2 and the reason as the whole of the error output.
        EXPECT_EQ(Run({"--record", row.path, "--seconds", "1", "--level", Tests::FixturePath("scenario.json"),
                       "--data-dir", DataDir()}),
                  2);
        EXPECT_EQ(Err(), "tendril: cannot record to " + row.path + ": " + row.reason + "\n");
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir / "folder"));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    // The device must still be a device: a start that tried the path by replacing or removing it
    // would show here.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

TEST_F(LauncherTest, InterruptOrTerminateEndsAWindowRunLikeClosingItWithTheQuitSave) {
    if (std::getenv("TENDRIL_DISPLAY_TESTS") == nullptr) {
        GTEST_SKIP() << "needs a display: CTest runs it under a virtual display as launcher_display";
    }
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        std::filesystem::remove_all(DataDir());
        const pid_t game = Start({"--level", Tests::FixturePath("scenario.json"), "--data-dir", DataDir(),
                                  "--seed", "1", "--window", "270x480"});
        // The player's unit joins in the first frame; from then on the quit save has something to keep.
        const auto log = std::filesystem::path(DataDir()) / "tendril.log";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        while (Tests::FileText(log).find("first frame shown") == std::string::npos &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
        kill(game, signal);
        EXPECT_EQ(Wait(game, 20), 0) << "still running, or failed: " << Err();
        // Opened only after the game has ended, so the store holds what the quit left. The data
        // dir was emptied before this start, so the key cannot stem from the previous signal's
        // run.
        Engine::Storage::KeyValueStore store((std::filesystem::path(DataDir()) / "prefs.sqlite3").string());
        EXPECT_TRUE(store.HasKey(Codebase::Core::SaveSystem::HasSavedKey));
    }
}

}  // namespace
