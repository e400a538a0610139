#include "Engine/Scene/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <utility>

namespace Engine::Scene {
namespace {

struct LogState {
    std::unique_ptr<std::ofstream> file;
    bool quiet = false;
    bool debugToStderr = true;
    Log::Capture* capture = nullptr;
    std::vector<Log::Tally*> tallies;
};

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

void Log::SetFile(const std::string& path) {
    auto& s = State();
    s.file.reset();
    if (!path.empty()) {
        s.file = std::make_unique<std::ofstream>(path, std::ios::app);
        if (!*s.file) {
            s.file.reset();
            Error("cannot open log file " + path);
        }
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
    if (error) {
        for (Tally* t : s.tallies) {
            ++t->errors_;
        }
    }
    if (!s.quiet && (error || s.debugToStderr)) {
        std::cerr << (error ? "[error] " : "[debug] ") << line << '\n';
    }
    if (s.file) {
        *s.file << (error ? "[error] " : "[debug] ") << line << '\n';
        s.file->flush();
    }
    for (Capture* c = s.capture; c != nullptr; c = c->outer_) {
        c->lines_.push_back(Line{error, std::string(line)});
    }
}

Log::Capture::Capture() : outer_(State().capture) {
    State().capture = this;
}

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
