#pragma once
// The launcher's command line.
#include <optional>
#include <string>
#include <vector>

#include "App/WindowRun.h"

namespace App {

struct Options {
    bool Headless = false;
    std::optional<double> Seconds;  // of running time; unset: 10 s headless, no limit in a window
    bool Autoplay = false;
    bool AdsNoFill = false;  // the local ad network fails every load
    std::string InputFile;
    std::string RecordFile;  // a window run's input and frame lengths, as a script to replay
    std::string LevelFile;
    std::string DataDir;
    std::optional<unsigned long long> Seed;
    std::string ReportFile;
    WindowOptions Windowed;   // --window, --fullscreen, --screenshot, --bench-frames
    bool Verbose = false;     // debug lines (one per hit, among others) on the terminal too
    bool CoverProbe = false;  // count the seconds in which the creature or an enemy in reach is covered
    bool Help = false;
    bool Version = false;
};

// Throws std::invalid_argument naming the offending option.
Options ParseOptions(const std::vector<std::string>& args);
std::string UsageText();
// One line: the program and its version.
std::string VersionText();

// The data dir: the option, else $XDG_DATA_HOME/tendril, else ~/.local/share/tendril.
std::string ResolveDataDir(const std::string& option);

}  // namespace App
