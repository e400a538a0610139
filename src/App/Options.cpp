#include "App/Options.h"

#include <cstdlib>
#include <stdexcept>

namespace App {
namespace {

double ParseNumber(const std::string& option, const std::string& text) {
    try {
        std::size_t used = 0;
        const double v = std::stod(text, &used);
        if (used == text.size()) {
            return v;
        }
    } catch (const std::exception&) {
    }
    throw std::invalid_argument(option + ": '" + text + "' is not a number");
}

}  // namespace

std::string UsageText() {
    return "usage: tendril [options]\n"
           "  --headless            no window; fixed 1/60 s steps\n"
           "  --seconds N           stop after N seconds of game time\n"
           "  --autoplay            a bot plays\n"
           "  --input FILE          scripted joystick input (docs/input-format.md)\n"
           "  --level FILE          authored data to load (default content/level.json)\n"
           "  --data-dir DIR        where the store, logs and SDK sinks live\n"
           "  --seed N              random seed\n"
           "  --report FILE         at exit, a JSON report of the run (docs/report.md)\n"
           "  --screenshot FILE     at exit, a PNG of the last frame\n"
           "  --window WxH          window size (default 540x960)\n"
           "  --fullscreen          fullscreen window\n"
           "  --bench-frames N      run N frames and print simulation and render times\n"
           "  --ads-no-fill         the ad network fails every load (to see the retry back-off)\n";
}

Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) {
                throw std::invalid_argument(a + " needs a value");
            }
            return args[++i];
        };
        if (a == "--headless") {
            o.Headless = true;
        } else if (a == "--seconds") {
            const double s = ParseNumber(a, value());
            if (!(s >= 0)) {
                throw std::invalid_argument("--seconds must not be negative");
            }
            o.Seconds = s;
        } else if (a == "--autoplay") {
            o.Autoplay = true;
        } else if (a == "--ads-no-fill") {
            o.AdsNoFill = true;
        } else if (a == "--input") {
            o.InputFile = value();
        } else if (a == "--level") {
            o.LevelFile = value();
        } else if (a == "--data-dir") {
            o.DataDir = value();
        } else if (a == "--seed") {
            const double s = ParseNumber(a, value());
            if (s < 0 || s != static_cast<double>(static_cast<unsigned long long>(s))) {
                throw std::invalid_argument("--seed must be a whole number of 0 or more");
            }
            o.Seed = static_cast<unsigned long long>(s);
        } else if (a == "--report") {
            o.ReportFile = value();
        } else if (a == "--screenshot") {
            o.Windowed.ScreenshotFile = value();
        } else if (a == "--window") {
            const std::string& v = value();
            const auto x = v.find('x');
            if (x == std::string::npos) {
                throw std::invalid_argument("--window wants WIDTHxHEIGHT, got '" + v + "'");
            }
            o.Windowed.Window.Width = static_cast<int>(ParseNumber(a, v.substr(0, x)));
            o.Windowed.Window.Height = static_cast<int>(ParseNumber(a, v.substr(x + 1)));
            if (o.Windowed.Window.Width < 64 || o.Windowed.Window.Height < 64) {
                throw std::invalid_argument("--window must be at least 64x64");
            }
        } else if (a == "--fullscreen") {
            o.Windowed.Window.Fullscreen = true;
        } else if (a == "--bench-frames") {
            o.Windowed.BenchFrames = static_cast<int>(ParseNumber(a, value()));
        } else if (a == "--help" || a == "-h") {
            o.Help = true;
        } else {
            throw std::invalid_argument("unknown option '" + a + "'");
        }
    }
    return o;
}

std::string ResolveDataDir(const std::string& option) {
    if (!option.empty()) {
        return option;
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::string(xdg) + "/tendril";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::string(home) + "/.local/share/tendril";
    }
    return ".tendril";
}

}  // namespace App
