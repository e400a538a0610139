/*
 * Opens a JsonLinesSink on three paths that cannot take lines, appends two lines to each sink, and
 * compares the captured error lines, the count of unwritten lines and the lines the sink holds.
 */
#include "Engine/Sdk/JsonLinesSink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Scene/Log.h"
#include "TestFiles.h"

namespace {

using Engine::Scene::Log;
using Engine::Sdk::JsonLinesSink;

// A sink the game cannot use costs its lines, counted, with one error line when it cannot be
// opened and one per line that fails to write.
TEST(JsonLinesSink, AFileThatCannotBeOpenedOrWrittenCountsTheLinesItMissed) {
    const std::filesystem::path dir = Tests::FreshTestDir("tendril-sink");
    // A folder stands where the sink's file would go, so opening it for appending fails; the call
    // also creates dir itself.
    std::filesystem::create_directories(dir / "taken.jsonl");
    const struct {
        const char* name;
        std::string dataDir;
        const char* fileName;
        std::vector<std::string> errors;
    } rows[] = {
        {"a missing folder",
         (dir / "missing").string(),
         "sink.jsonl",
         {(dir / "missing/sink.jsonl").string() +
          ": cannot open the test sink for appending (No such file or "
          "directory); the game runs without it"}},
        {"a folder in the file's place",
         dir.string(),
         "taken.jsonl",
         {(dir / "taken.jsonl").string() + ": cannot open the test sink for appending (Is a directory); the "
                                           "game runs without it"}},
        {"a full disk",
         "/dev",
         "full",
         {"/dev/full: cannot write the test line of 'a'", "/dev/full: cannot write the test line of 'b'"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Made anew for each row, so one row's errors stay out of the next comparison.
        Log::Capture log;
        JsonLinesSink sink("the test sink");
        sink.Open(row.dataDir, row.fileName);
        sink.Append(R"({"a":1})", "the test line", "a");
        sink.Append(R"({"b":2})", "the test line", "b");
        EXPECT_EQ(log.Errors(), row.errors);
        // A failed open logs one error for both lines, while /dev/full opens and then fails at
        // each write; either way two lines are counted.
        EXPECT_EQ(sink.Unwritten(), 2u);
        EXPECT_TRUE(sink.Lines().empty());
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
