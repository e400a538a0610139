/*
 * Keeps lines in memory until Open succeeds and then appends to the file; lines kept earlier stay
 * in memory and are not copied over.
 */
#include "Engine/Sdk/JsonLinesSink.h"

#include <stdexcept>

#include "Engine/Scene/Log.h"

namespace Engine::Sdk {

void JsonLinesSink::Open(const std::string& dataDir, std::string_view fileName) {
    const std::string path = dataDir + "/" + std::string(fileName);
    std::ofstream file(path, std::ios::app | std::ios::binary);
    if (!file) {
        throw std::runtime_error(path + ": cannot open " + what_ + " for appending");
    }
    // Taken over only once open, so a failed Open leaves the sink as it was.
    file_ = std::move(file);
    path_ = path;
}

void JsonLinesSink::Append(std::string_view line, std::string_view about, std::string_view name) {
    if (path_.empty()) {
        lines_.emplace_back(line);
        return;
    }
    file_ << line << '\n';
    file_.flush();
    if (!file_) {
        Scene::Log::Error(path_ + ": cannot write " + std::string(about) +
                          (name.empty() ? "" : " of '" + std::string(name) + "'"));
        // A stream left in its failed state would refuse all later lines.
        file_.clear();
    }
}

}  // namespace Engine::Sdk
