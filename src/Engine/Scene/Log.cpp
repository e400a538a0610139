/*
 * Sends each debug or error line through one locked function that feeds the tallies, stderr, the
 * log file and the open captures, in that order. Settings, the file handle and the registered
 * listeners share one process-wide state. The file's size is tracked in memory, so deciding on a
 * rotation needs no disk query. Captures form a chain from the innermost outward, while tallies
 * sit in a plain list; both register on construction and leave on destruction.
 */
#include "Engine/Scene/Log.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>

namespace Engine::Scene {
namespace {

struct LogState {
    std::mutex writing;  // lines may come from any thread; each is written whole
    std::unique_ptr<std::ofstream> file;
    std::string path;
    std::size_t size = 0;  // bytes in the current file
    std::size_t maxBytes = 0;
    int keptFiles = 0;
    bool quiet = false;
    bool debugToStderr = true;
    Log::Capture* capture = nullptr;
    std::vector<Log::Tally*> tallies;
};

// Built on first use, so a line logged while other statics are still being initialised finds a
// ready state.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Debug(std::string_view line) {
    Write(false, line);
}
void Log::Error(std::string_view line) {
    Write(true, line);
}

namespace {

bool OpenFile(LogState& s) {
    s.file = std::make_unique<std::ofstream>(s.path, std::ios::app);
    if (!*s.file) {
        s.file.reset();
        return false;
    }
    // An append stream may report position 0 until its first write, so move to the end first;
    // bytes already in the file then count toward the bound.
    s.file->seekp(0, std::ios::end);
    const auto at = s.file->tellp();
    s.size = at > 0 ? static_cast<std::size_t>(at) : 0;
    return true;
}

// Shifts the kept files up by one, dropping the oldest, and starts the current file afresh.
void Rotate(LogState& s) {
    s.file.reset();
    std::error_code ignored;
    const auto numbered = [&](int n) { return s.path + "." + std::to_string(n); };
    std::filesystem::remove(numbered(s.keptFiles), ignored);
    // Highest number first, so no rename lands on a file still to be moved: with keptFiles 3, ".3"
    // is removed, ".2" becomes ".3", then ".1" becomes ".2".
    for (int n = s.keptFiles - 1; n >= 1; --n) {
        std::filesystem::rename(numbered(n), numbered(n + 1), ignored);
    }
    if (s.keptFiles >= 1) {
        std::filesystem::rename(s.path, numbered(1), ignored);
    } else {
        std::filesystem::remove(s.path, ignored);
    }
    OpenFile(s);
}

}  // namespace

void Log::SetFile(const std::string& path, std::size_t maxBytes, int keptFiles) {
    auto& s = State();
    s.file.reset();
    s.path = path;
    s.maxBytes = maxBytes;
    s.keptFiles = std::max(keptFiles, 0);
    if (!path.empty() && !OpenFile(s)) {
        // The file pointer is null here, so this line goes to the other outputs without trying the
        // file again.
        Error("cannot open log file " + path);
    }
}

void Log::SetQuiet(bool quiet) {
    State().quiet = quiet;
}

bool Log::SetDebugToStderr(bool shown) {
    return std::exchange(State().debugToStderr, shown);
}

void Log::Write(bool error, std::string_view line) {
    auto& s = State();
    const std::lock_guard lock(s.writing);
    if (error) {
        for (Tally* t : s.tallies) {
            ++t->errors_;
        }
    }
    if (!s.quiet && (error || s.debugToStderr)) {
        std::cerr << (error ? "[error] " : "[debug] ") << line << '\n';
    }
    if (s.file) {
        const std::string_view tag = error ? "[error] " : "[debug] ";
        // Tag, text and newline: a 40-character line takes 8 + 40 + 1 = 49 bytes, so with 60
        // already written and a bound of 100 it rotates first.
        const std::size_t bytes = tag.size() + line.size() + 1;
        // A line longer than the bound still goes whole into a file of its own.
        if (s.size > 0 && s.size + bytes > s.maxBytes) {
            Rotate(s);
        }
        // Checked again because a rotation that cannot reopen the file leaves the pointer null;
        // file output then stays off until the next SetFile.
        if (s.file) {
            *s.file << tag << line << '\n';
            s.file->flush();
            s.size += bytes;
        }
    }
    for (Capture* c = s.capture; c != nullptr; c = c->outer_) {
        c->lines_.push_back(Line{error, std::string(line)});
    }
}

Log::Capture::Capture() : outer_(State().capture) {
    State().capture = this;
}

// Captures must end in the reverse order of their start, since this makes the enclosing one the
// head of the chain again.
Log::Capture::~Capture() {
    State().capture = outer_;
}

Log::Tally::Tally() {
    State().tallies.push_back(this);
}

Log::Tally::~Tally() {
    std::erase(State().tallies, this);
}

std::vector<std::string> Log::Capture::Errors() const {
    std::vector<std::string> out;
    for (const auto& l : lines_) {
        if (l.error) {
            out.push_back(l.text);
        }
    }
    return out;
}

std::vector<std::string> Log::Capture::Debugs() const {
    std::vector<std::string> out;
    for (const auto& l : lines_) {
        if (!l.error) {
            out.push_back(l.text);
        }
    }
    return out;
}

}  // namespace Engine::Scene
