/*
 * Open decides where lines go and Append follows it: memory until a file opens, then the file, or
 * just a count after a failed opening.
 */
#include "Engine/Sdk/JsonLinesSink.h"

#include <cerrno>
#include <cstring>

#include "Engine/Scene/Log.h"

namespace Engine::Sdk {

void JsonLinesSink::Open(const std::string& dataDir, std::string_view fileName) {
    const std::string path = dataDir + "/" + std::string(fileName);
    // Zeroed so that an error left by an earlier call is not reported as the reason here.
    errno = 0;
    std::ofstream file(path, std::ios::app | std::ios::binary);
    if (!file) {
        const std::string why = errno != 0 ? std::strerror(errno) : "not a writable file";
        Scene::Log::Error(path + ": cannot open " + what_ + " for appending (" + why +
                          "); the game runs without it");
        dropping_ = true;
        return;
    }
    file_ = std::move(file);
    path_ = path;
    dropping_ = false;
}

void JsonLinesSink::Append(std::string_view line, std::string_view about, std::string_view name) {
    if (dropping_) {
        ++unwritten_;
        return;
    }
    if (path_.empty()) {
        lines_.emplace_back(line);
        return;
    }
    file_ << line << '\n';
    file_.flush();
    if (!file_) {
        ++unwritten_;
        Scene::Log::Error(path_ + ": cannot write " + std::string(about) +
                          (name.empty() ? "" : " of '" + std::string(name) + "'"));
        // A stream in a failed state ignores writes, so it is cleared to let the next line be
        // tried.
        file_.clear();
    }
}

}  // namespace Engine::Sdk
