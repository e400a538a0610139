#pragma once
// The engine's debug and error log. Lines go to stderr, to an optional log file, and to any
// capture a test has open; error lines are also counted by every tally alive (a scene keeps one).
// Lines may come from any thread; files, captures and tallies are set up from one.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Scene {

class Log {
public:
    static void Debug(std::string_view line);
    static void Error(std::string_view line);

    // Also append every line to this file from now on (empty path: stop). A line that would take
    // the file past `maxBytes` first rotates it: "<path>.1" becomes "<path>.2" and so on up to
    // "<path>.<keptFiles>" (the oldest is dropped), the file becomes "<path>.1", and a new one starts,
    // so the log never holds more than about (keptFiles + 1) x maxBytes. A file that cannot be
    // moved aside starts afresh all the same, with a line saying why. Lines the file cannot take
    // (a full disk) are dropped whole, said once on stderr, and counted in a line of the file once
    // it takes lines again.
    static constexpr std::size_t DefaultMaxFileBytes = 1 << 20;
    static constexpr int DefaultKeptFiles = 3;
    static void SetFile(const std::string& path, std::size_t maxBytes = DefaultMaxFileBytes,
                        int keptFiles = DefaultKeptFiles);
    // Mute stderr (the file and captures still get every line).
    static void SetQuiet(bool quiet);
    // Whether debug lines reach stderr too (on by default; error lines always do unless quiet).
    // Returns the previous setting.
    static bool SetDebugToStderr(bool shown);

    struct Line {
        bool error;
        std::string text;
    };

    // Collects the lines logged while it lives; captures nest.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        const std::vector<Line>& Lines() const { return lines_; }
        std::vector<std::string> Errors() const;
        std::vector<std::string> Debugs() const;

    private:
        friend class Log;
        std::vector<Line> lines_;
        Capture* outer_;
    };

    // Counts the error lines logged while it lives. Tallies need not end in the order they began.
    class Tally {
    public:
        Tally();
        ~Tally();
        Tally(const Tally&) = delete;
        Tally& operator=(const Tally&) = delete;

        std::size_t Errors() const { return errors_; }

    private:
        friend class Log;
        std::size_t errors_ = 0;
    };

private:
    static void Write(bool error, std::string_view line);
};

}  // namespace Engine::Scene
