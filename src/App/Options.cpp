/*
 * Turns the command line into one checked Options value and supplies the help text, the version
 * line and the data dir that go with it. ParseOptions walks the arguments once, left to right,
 * sends numbers through ParseNumber or WholeNumber, and tests combinations of options only after
 * the walk, so their order on the command line does not matter there. Refusals leave as
 * std::invalid_argument carrying a message for the user; nothing is printed here. DataDir stays as
 * typed until ResolveDataDir is asked for the fallback.
 */
#include "App/Options.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace App {
namespace {

// std::stod stops at the first character it cannot use, so the count of characters it used must
// equal the length: "12abc" uses 3 of its 5 characters and is refused, while "1e3" passes as 1000.
// It also accepts "inf" and "nan", so callers must check the range themselves.
double ParseNumber(const std::string& option, const std::string& text) {
    try {
        std::size_t used = 0;
        const double v = std::stod(text, &used);
        if (used == text.size()) {
            return v;
        }
    } catch (const std::exception&) {
    }
    // Three cases end here with the same message: trailing characters, text with no number (empty
    // text included), and a number too large for a double, since both of std::stod's exceptions
    // are swallowed above.
    throw std::invalid_argument(option + ": '" + text + "' is not a number");
}

// A whole number from `low` to `high`; anything else (a fraction, a number out of range, inf, nan)
// is refused before it is converted, since converting it would be undefined.
double WholeNumber(const std::string& option, const std::string& text, double low, double high) {
    const double v = ParseNumber(option, text);
    // Every comparison with nan is false, so testing for "inside the range" and negating it
    // refuses nan; testing v < low || v > high would not. 2.5 fails the second half, as its floor
    // is 2.
    if (!(v >= low && v <= high) || v != std::floor(v)) {
        char range[64];
        std::snprintf(range, sizeof range, "from %.0f to %.0f", low, high);
        throw std::invalid_argument(option + " must be a whole number " + range + ", got '" + text + "'");
    }
    // Still a double, so that each caller picks its integer type; the limit it passed must fit
    // that type for the cast to be exact.
    return v;
}

// The longest run --seconds allows: about 11 days of running time.
constexpr double MaxSeconds = 1e6;
// 2^53: every whole number up to it has an exact double.
constexpr double MaxSeed = 9007199254740992.0;
constexpr double MaxWindowSide = 16384.0;
// Ten million fits a 32-bit int, which the cast for --bench-frames relies on.
constexpr double MaxBenchFrames = 10000000.0;

}  // namespace

// Written by hand and not derived from ParseOptions, so an option added or changed there has to be
// changed here too.
std::string UsageText() {
    return "tendril: a small action role-playing game. Steer a tentacled creature through an arena,\n"
           "beat the creatures that the nests send out, equip the weapons they drop, and open the\n"
           "gates to the next areas. Progress is saved in the data dir and kept across runs.\n"
           "\n"
           "controls:\n"
           "  steer                 W/A/S/D or the arrow keys, a drag on the screen, or a gamepad's left "
           "stick\n"
           "  attack                automatic, at the nearest enemy in reach\n"
           "  pause / resume        Escape, or the gamepad's Start button\n"
           "  buttons               click or tap them; on a gamepad the pad moves between them, A presses;\n"
           "                        in menus and the inventory the arrow keys do the same, Enter or Space "
           "press\n"
           "\n"
           "usage: tendril [options]\n"
           "  --headless            no window; fixed 1/60 s steps\n"
           "  --seconds N           stop after N seconds of running time (ads and screens pause\n"
           "                        the game clock, not this one)\n"
           "  --autoplay            a bot plays\n"
           "  --input FILE          scripted joystick input (docs/input-format.md)\n"
           "  --record FILE         write what the player did as an input script that a\n"
           "                        --headless run replays to the same game (window runs only)\n"
           "  --level FILE          authored data to load (default content/level.json)\n"
           "  --data-dir DIR        where the store, logs and SDK sinks live\n"
           "                        (default $XDG_DATA_HOME/tendril, else ~/.local/share/tendril)\n"
           "  --seed N              random seed\n"
           "  --report FILE         at exit, a JSON report of the run (docs/report.md)\n"
           "  --screenshot FILE     at exit, a PNG of the last frame (window runs only)\n"
           "  --window WxH          window size (default 540x960)\n"
           "  --fullscreen          fullscreen window\n"
           "  --bench-frames N      run N frames and print simulation and render times\n"
           "                        (with --headless: N steps and their simulation times)\n"
           "  --bench-paced N       the same figures over N seconds paced at 60 frames a second\n"
           "  --render-scale S      draw the 3D view at S (0 < S <= 1) of the window's size\n"
           "                        (default 0.75 under software GL, else 1); the UI stays sharp\n"
           "  --ads-no-fill         the ad network fails every load (to see the retry back-off)\n"
           "  --cover-probe         each second, check that no widget lies over the creature or over\n"
           "                        an enemy in its reach, and that no solid level geometry stands\n"
           "                        between the camera and the creature; print the tally at exit\n"
           "  --verbose             debug lines on the terminal too (they always go to tendril.log)\n"
           "  --version             print the version and exit\n"
           "  --help                print this and exit\n";
}

std::string VersionText() {
    return std::string("tendril ") + TENDRIL_VERSION + "\n";
}

// Expects the arguments without the program's name. A repeated option overwrites the earlier one,
// so "--seed 1 --seed 2" gives 2. --help and --version only set a flag: parsing goes on, and a bad
// option after them still throws.
Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i onto the value, so the loop's own ++i then passes over it. Call it once per
        // option, since a second call would take another argument. Whatever comes next is taken as
        // the value, even with a leading dash, which is how "--seconds -5" gets as far as the
        // range check.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) {
                throw std::invalid_argument(a + " needs a value");
            }
            return args[++i];
        };
        if (a == "--headless") {
            o.Headless = true;
        } else if (a == "--seconds") {
            const std::string& text = value();
            const double s = ParseNumber(a, text);
            if (!(s >= 0 && s <= MaxSeconds)) {
                // Going through long long prints the limit as 1000000; std::to_string of the
                // double would add six decimals.
                throw std::invalid_argument("--seconds must be from 0 to " +
                                            std::to_string(static_cast<long long>(MaxSeconds)) + ", got '" +
                                            text + "'");
            }
            o.Seconds = s;
        } else if (a == "--autoplay") {
            o.Autoplay = true;
        } else if (a == "--ads-no-fill") {
            o.AdsNoFill = true;
        } else if (a == "--input") {
            o.InputFile = value();
        } else if (a == "--record") {
            o.RecordFile = value();
        } else if (a == "--level") {
            o.LevelFile = value();
        } else if (a == "--data-dir") {
            o.DataDir = value();
        } else if (a == "--seed") {
            // Seed is optional, so "--seed 0" is a seed that was given and differs from no seed at
            // all.
            o.Seed = static_cast<unsigned long long>(WholeNumber(a, value(), 0.0, MaxSeed));
        } else if (a == "--report") {
            o.ReportFile = value();
        } else if (a == "--screenshot") {
            o.Windowed.ScreenshotFile = value();
        } else if (a == "--window") {
            const std::string& v = value();
            // Splits at the first 'x': in "540x960" it is at index 3, giving "540" and "960". A
            // missing side leaves empty text and a second 'x' stays in the height, as in "960x2";
            // ParseNumber refuses both.
            const auto x = v.find('x');
            if (x == std::string::npos) {
                throw std::invalid_argument("--window wants WIDTHxHEIGHT, got '" + v + "'");
            }
            o.Windowed.Window.Width = static_cast<int>(WholeNumber(a, v.substr(0, x), 64.0, MaxWindowSide));
            o.Windowed.Window.Height = static_cast<int>(WholeNumber(a, v.substr(x + 1), 64.0, MaxWindowSide));
        } else if (a == "--fullscreen") {
            o.Windowed.Window.Fullscreen = true;
        } else if (a == "--bench-frames") {
            o.Windowed.BenchFrames = static_cast<int>(WholeNumber(a, value(), 1.0, MaxBenchFrames));
        } else if (a == "--bench-paced") {
            const std::string& text = value();
            const double s = ParseNumber(a, text);
            // Zero is refused here, unlike for --seconds, because the checks after the loop take a
            // value above 0 as the sign that the option was given.
            if (!(s > 0 && s <= MaxSeconds)) {
                throw std::invalid_argument("--bench-paced must be above 0 and at most " +
                                            std::to_string(static_cast<long long>(MaxSeconds)) + ", got '" +
                                            text + "'");
            }
            o.Windowed.BenchPacedSeconds = s;
        } else if (a == "--verbose") {
            o.Verbose = true;
        } else if (a == "--cover-probe") {
            o.CoverProbe = true;
        } else if (a == "--render-scale") {
            const double s = ParseNumber(a, value());
            // The negated test refuses nan as well as 0 and anything above 1.
            if (!(s > 0.0 && s <= 1.0)) {
                throw std::invalid_argument("--render-scale must be above 0 and at most 1");
            }
            o.Windowed.RenderScale = static_cast<float>(s);
        } else if (a == "--help" || a == "-h") {
            o.Help = true;
        } else if (a == "--version") {
            o.Version = true;
        } else {
            // There are no positional arguments, so a stray word or an empty argument ends here
            // too.
            throw std::invalid_argument("unknown option '" + a + "'");
        }
    }
    // A headless run draws nothing, so there is no frame to save.
    if (o.Headless && !o.Windowed.ScreenshotFile.empty()) {
        throw std::invalid_argument(
            "--screenshot needs a window: drop --headless to save a picture of the last frame");
    }
    // A headless run is already reproduced by its options and script; the bot is not a player.
    if (!o.RecordFile.empty() && o.Headless) {
        throw std::invalid_argument("--record needs a window: drop --headless to record a player's run");
    }
    // Pacing is the window's: a headless run steps as fast as it can.
    if (o.Headless && o.Windowed.BenchPacedSeconds > 0.0) {
        throw std::invalid_argument("--bench-paced needs a window: drop --headless, or use --bench-frames");
    }
    // Each of the two has to be above 0 to be accepted in the loop, so both being above 0 means
    // both were given. --bench-frames alone may go with --headless.
    if (o.Windowed.BenchFrames > 0 && o.Windowed.BenchPacedSeconds > 0.0) {
        throw std::invalid_argument("--bench-frames runs unpaced and --bench-paced paced: give one of them");
    }
    // Tested after the --headless check on --record, so a command line with all three options gets
    // the message about the window first.
    if (!o.RecordFile.empty() && o.Autoplay) {
        throw std::invalid_argument("--record records a player: drop --autoplay");
    }
    return o;
}

// The first non-empty source wins: the option exactly as typed, then the two environment
// variables. It only builds the path and creates nothing on disk. With XDG_DATA_HOME unset and
// HOME=/home/me, the result is /home/me/.local/share/tendril.
std::string ResolveDataDir(const std::string& option) {
    if (!option.empty()) {
        return option;
    }
    // A variable set to empty text counts as unset; otherwise the path would become "/tendril", at
    // the root of the file system. The null test has to come before the character is read.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::string(xdg) + "/tendril";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::string(home) + "/.local/share/tendril";
    }
    // With neither variable usable the path is relative, so the data lands under whatever
    // directory the process was started in.
    return ".tendril";
}

}  // namespace App
