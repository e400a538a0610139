/*
 * Writes numbered lines through the log until its file has rotated several times, then checks
 * which files remain, how large they are and where the last line went.
 */
#include "Engine/Scene/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestFiles.h"

namespace {

namespace fs = std::filesystem;
using Engine::Scene::Log;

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

}  // namespace
