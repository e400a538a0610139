#include "Engine/Scene/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "TestFiles.h"

namespace {

namespace fs = std::filesystem;
using Engine::Scene::Log;
using ::testing::HasSubstr;

// What the log itself says on stderr about its file while it lives (its own lines are kept off).
class LogToStderr {
public:
    LogToStderr() : debugShown_(Log::SetDebugToStderr(false)) {
        Log::SetQuiet(false);
        ::testing::internal::CaptureStderr();
    }
    ~LogToStderr() { Finish(); }
    LogToStderr(const LogToStderr&) = delete;
    LogToStderr& operator=(const LogToStderr&) = delete;

    std::string Finish() {
        if (!done_) {
            done_ = true;
            text_ = ::testing::internal::GetCapturedStderr();
            Log::SetDebugToStderr(debugShown_);
        }
        return text_;
    }

private:
    bool debugShown_;
    bool done_ = false;
    std::string text_;
};

TEST(Log, TheFileIsRotatedAtItsBoundKeepingTheLastFewFiles) {
    const fs::path dir = Tests::FreshTestDir("tendril-log");
    const fs::path path = dir / "tendril.log";
    {
        std::ofstream(path) << "[debug] from the run before\n";  // 28 bytes, kept and counted
    }
    Log::SetQuiet(true);
    Log::SetFile(path.string(), 100, 2);
    // "[debug] line NN" plus its line break: 16 bytes, six to a file of at most 100.
    for (int i = 10; i < 40; ++i) {
        Log::Debug("line " + std::to_string(i));
    }
    Log::SetFile("");
    Log::SetQuiet(false);

    EXPECT_TRUE(fs::exists(path.string() + ".1"));
    EXPECT_TRUE(fs::exists(path.string() + ".2"));
    EXPECT_FALSE(fs::exists(path.string() + ".3")) << "only the last two rotated files are kept";
    for (const std::string name : {"tendril.log", "tendril.log.1", "tendril.log.2"}) {
        EXPECT_LE(fs::file_size(dir / name), 100u) << name;
    }
    const std::string newest = Tests::FileText(path);
    EXPECT_NE(newest.find("[debug] line 39\n"), std::string::npos) << newest;
    EXPECT_EQ(Tests::FileText(path.string() + ".1").find("[debug] line 39"), std::string::npos);
    fs::remove_all(dir);
}

// The kept names taken by folders that cannot be removed, as a stand-in for a data dir whose
// entries cannot be renamed: the file starts afresh at its bound and says why.
TEST(Log, TheFileKeepsItsBoundWhenItCannotBeRotatedAndSaysSoOnce) {
    const fs::path dir = Tests::FreshTestDir("tendril-log");
    const fs::path path = dir / "tendril.log";
    for (const std::string kept : {".1", ".2"}) {
        fs::create_directories(path.string() + kept + "/inside");
    }
    LogToStderr stderrLines;
    Log::SetFile(path.string(), 200, 2);
    for (int i = 10; i < 70; ++i) {
        Log::Debug("line " + std::to_string(i));
    }
    Log::SetFile("");
    const std::string said = stderrLines.Finish();

    EXPECT_LE(fs::file_size(path), 200u);
    const std::string newest = Tests::FileText(path);
    EXPECT_NE(newest.find("[debug] line 69\n"), std::string::npos) << newest;
    EXPECT_EQ(newest.rfind("[error] could not rotate the log (", 0), 0u) << newest;
    EXPECT_THAT(said, HasSubstr(path.string()));
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    fs::remove_all(dir);
}

// A file size limit stands in for a full disk: it fails a write part of the way, as a disk does.
// The log starts larger than the limit leaves room for, and stderr's capture smaller.
TEST(Log, AFullDiskCostsWholeLinesSaysSoOnceAndTheFileResumesWhenSpaceComesBack) {
    const fs::path dir = Tests::FreshTestDir("tendril-log");
    const fs::path path = dir / "tendril.log";
    const std::string before = "[debug] " + std::string(991, '.') + "\n";  // 1000 bytes
    std::ofstream(path) << before;
    LogToStderr stderrLines;
    Log::SetFile(path.string());
    Log::Debug("before");  // 15 bytes

    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit full{1020, limit.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    for (int i = 0; i < 3; ++i) {
        Log::Debug("while full " + std::to_string(i));
    }
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    std::signal(SIGXFSZ, previousSignal);
    Log::Debug("after");
    Log::SetFile("");
    const std::string said = stderrLines.Finish();

    EXPECT_EQ(
        Tests::FileText(path),
        before +
            "[debug] before\n[error] 3 lines were not written to the log (File too large)\n[debug] after\n");
    EXPECT_THAT(said, HasSubstr("cannot write " + path.string()));
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    fs::remove_all(dir);
}

}  // namespace
