#include "Engine/Scene/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>

namespace Engine::Scene {
namespace {

struct LogState {
    std::mutex writing;  // lines may come from any thread; each is written whole
    int file = -1;       // the log file's descriptor, -1 while it is not open
    std::string path;
    std::size_t size = 0;  // bytes in the current file
    std::size_t maxBytes = 0;
    int keptFiles = 0;
    std::size_t lost = 0;  // lines the file missed since it last took one
    std::string lostWhy;
    bool rotationFailureSaid = false;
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

// What the log says about its own file goes to stderr only: the file is what failed.
void SayOnStderr(const LogState& s, const std::string& line) {
    if (!s.quiet) {
        std::cerr << "[error] " << line << '\n';
    }
}

void CloseFile(LogState& s) {
    if (s.file >= 0) {
        ::close(s.file);
        s.file = -1;
    }
}

bool OpenFile(LogState& s, int flags = 0) {
    s.file = ::open(s.path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | flags, 0644);
    if (s.file < 0) {
        return false;
    }
    struct stat st {};
    s.size = ::fstat(s.file, &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
    return true;
}

// Appends the pieces whole or not at all: a write cut short (a full disk) is taken back, so the
// file never holds a torn line. Returns 0, or the errno of the failure.
int Append(LogState& s, std::initializer_list<std::string_view> pieces) {
    std::array<iovec, 4> parts{};
    std::size_t count = 0;
    for (const std::string_view piece : pieces) {
        parts[count++] = iovec{const_cast<char*>(piece.data()), piece.size()};
    }
    iovec* next = parts.data();
    iovec* const end = next + count;
    std::size_t appended = 0;
    while (next != end) {
        const ssize_t written = ::writev(s.file, next, static_cast<int>(end - next));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            const int why = written < 0 ? errno : EIO;
            if (appended > 0 && ::ftruncate(s.file, static_cast<off_t>(s.size)) != 0) {
                s.size += appended;  // the torn line stays, and counts toward the bound
            }
            return why;
        }
        appended += static_cast<std::size_t>(written);
        auto rest = static_cast<std::size_t>(written);
        while (next != end && rest >= next->iov_len) {
            rest -= next->iov_len;
            ++next;
        }
        if (next != end) {
            next->iov_base = static_cast<char*>(next->iov_base) + rest;
            next->iov_len -= rest;
        }
    }
    s.size += appended;
    return 0;
}

// Shifts the kept files up by one, dropping the oldest, and starts the current file afresh. When
// the file cannot be moved aside (its kept names are taken, the folder is read-only) it is emptied
// instead, so the log keeps its bound whatever the folder allows.
void Rotate(LogState& s) {
    CloseFile(s);
    std::error_code ignored;
    const auto numbered = [&](int n) { return s.path + "." + std::to_string(n); };
    std::filesystem::remove(numbered(s.keptFiles), ignored);
    for (int n = s.keptFiles - 1; n >= 1; --n) {
        std::filesystem::rename(numbered(n), numbered(n + 1), ignored);
    }
    std::error_code failed;
    if (s.keptFiles >= 1) {
        std::filesystem::rename(s.path, numbered(1), failed);
    } else {
        std::filesystem::remove(s.path, failed);
    }
    if (!OpenFile(s, O_TRUNC)) {
        return;
    }
    s.size = 0;
    if (failed) {
        const std::string why = failed.message();
        if (!std::exchange(s.rotationFailureSaid, true)) {
            SayOnStderr(s, "could not rotate the log file " + s.path + " (" + why +
                               "): it starts afresh at its bound");
        }
        Append(s, {"[error] could not rotate the log (", why, "): it starts afresh\n"});
    }
}

// A line the file could not take; stderr hears of the first of a run of them.
void Lose(LogState& s, int why) {
    if (s.lost++ == 0) {
        s.lostWhy = std::strerror(why);
        SayOnStderr(s, "cannot write " + s.path + " (" + s.lostWhy +
                           "): its lines are dropped until it can be written again");
    }
}

void WriteToFile(LogState& s, std::string_view tag, std::string_view line) {
    if (s.file < 0 && !OpenFile(s)) {
        Lose(s, errno);
        return;
    }
    // The file says how many lines it missed before it takes the next one.
    const std::string gap = s.lost == 0 ? std::string()
                                        : "[error] " + std::to_string(s.lost) +
                                              (s.lost == 1 ? " line was" : " lines were") +
                                              " not written to the log (" + s.lostWhy + ")\n";
    const std::size_t bytes = gap.size() + tag.size() + line.size() + 1;
    // A line longer than the bound still goes whole into a file of its own.
    if (s.size > 0 && s.size + bytes > s.maxBytes) {
        Rotate(s);
        if (s.file < 0) {
            Lose(s, errno);
            return;
        }
    }
    if (const int why = Append(s, {gap, tag, line, "\n"})) {
        Lose(s, why);
        return;
    }
    s.lost = 0;
}

}  // namespace

void Log::SetFile(const std::string& path, std::size_t maxBytes, int keptFiles) {
    auto& s = State();
    {
        const std::lock_guard lock(s.writing);
        CloseFile(s);
        s.path = path;
        s.maxBytes = maxBytes;
        s.keptFiles = std::max(keptFiles, 0);
        s.lost = 0;
        s.rotationFailureSaid = false;
        if (path.empty() || OpenFile(s)) {
            return;
        }
        // No file then: the run goes on with stderr and the captures.
        s.path.clear();
    }
    Error("cannot open log file " + path);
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
    if (!s.path.empty()) {
        WriteToFile(s, error ? "[error] " : "[debug] ", line);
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
