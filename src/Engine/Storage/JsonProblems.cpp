/*
 * Builds one line of text per problem and passes it to Report, which throws it or keeps it, as the
 * list's mode says.
 */
#include "Engine/Storage/JsonProblems.h"

namespace Engine::Storage {

void JsonProblems::Add(std::string_view path, std::string_view message) {
    std::string line = file_.empty() ? "" : file_ + ": ";
    if (!path.empty()) {
        line += std::string(path) + ": ";
    }
    line += message;
    Report(std::move(line));
}

void JsonProblems::AddSyntaxError(std::size_t line, std::size_t column, std::string_view reason) {
    Report(file_ + ":" + std::to_string(line) + ":" + std::to_string(column) +
           ": not valid JSON: " + std::string(reason));
}

void JsonProblems::Report(std::string line) {
    if (mode_ == Mode::Throw) {
        // Thrown before anything is stored, so a throwing list stays Empty() even after a problem.
        throw std::runtime_error(line);
    }
    lines_.push_back(std::move(line));
}

}  // namespace Engine::Storage
