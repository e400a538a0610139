#pragma once
// The problems found in one level file, each one line naming the file, the JSON-pointer path and
// what is wrong.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Level {

// Kept in the order they were found.
class Problems {
public:
    explicit Problems(std::string file) : file_(std::move(file)) {}

    // One line: "<file>: <path>: <message>", or "<file>: <message>" for the whole document.
    void Add(std::string_view path, std::string_view message);
    const std::vector<std::string>& Lines() const { return lines_; }
    bool Empty() const { return lines_.empty(); }
    const std::string& File() const { return file_; }

private:
    std::string file_;
    std::vector<std::string> lines_;
};

}  // namespace Level
