#pragma once
// The launcher's command line.
#include <optional>
#include <string>
#include <vector>

namespace App {

struct Options {
    bool headless = false;
    std::optional<double> seconds;
    bool autoplay = false;
    std::string inputFile;
    std::string levelFile;
    std::string dataDir;
    std::optional<unsigned long long> seed;
    std::string reportFile;
    std::string screenshotFile;
    int windowWidth = 540;
    int windowHeight = 960;
    bool fullscreen = false;
    int benchFrames = 0;
    bool help = false;
};

// Throws std::invalid_argument naming the offending option.
Options ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

// The data dir: the option, else $XDG_DATA_HOME/tendril, else ~/.local/share/tendril.
std::string ResolveDataDir(const std::string& option);

}  // namespace App
