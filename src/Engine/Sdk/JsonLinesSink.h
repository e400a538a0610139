#pragma once
// Where an SDK stand-in puts its JSON lines: appended to a file in the data dir and flushed one by
// one (a crash loses at most the line being written), or kept in memory until a file is given. The
// game does not depend on its sinks: a file that cannot be opened or written costs its lines,
// which are counted, and never the run.
#include <cstddef>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Sdk {

class JsonLinesSink {
public:
    // `what` names the sink in messages ("the analytics sink").
    explicit JsonLinesSink(std::string what) : what_(std::move(what)) {}

    // Appends every line from now on to `dataDir`/`fileName` (created when missing). When it cannot
    // be opened, logs one error line naming it and drops every line from then on.
    void Open(const std::string& dataDir, std::string_view fileName);
    // The file, or empty while lines are kept in memory or dropped.
    const std::string& Path() const { return path_; }
    // Lines that did not reach the file: dropped since it could not be opened, or failed to write.
    std::size_t Unwritten() const { return unwritten_; }

    // A line that cannot be written logs one error line naming the file and `about` (followed by
    // "of '<name>'" when a name is given). Writing to the file allocates nothing.
    void Append(std::string_view line, std::string_view about, std::string_view name = {});

    // The lines kept while no file was given, oldest first.
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::string what_;
    std::string path_;
    std::ofstream file_;
    bool dropping_ = false;
    std::size_t unwritten_ = 0;
    std::vector<std::string> lines_;
};

}  // namespace Engine::Sdk
