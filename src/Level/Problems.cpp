/*
 * Builds each problem's line in full when it is added, so Lines returns finished text.
 */
#include "Level/Problems.h"

namespace Level {

void Problems::Add(std::string_view path, std::string_view message) {
    std::string line = file_ + ": ";
    if (!path.empty()) {
        line += std::string(path) + ": ";
    }
    line += message;
    lines_.push_back(std::move(line));
}

}  // namespace Level
