// The page's entry: the same launcher as the desktop's, stepped one frame per browser frame
// callback. The page hands its options over as arguments (index.html reads them from the
// address's query); the browser storage has been loaded before main runs.
#include <emscripten.h>

#include <exception>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "App/Launcher.h"
#include "App/Options.h"

// Tells the page the run is over (it shows a way to start again), with the exit code.
EM_JS(void, TendrilGameEnded, (int code), {
    if (Module['onGameEnded']) {
        Module['onGameEnded'](code);
    }
});

namespace {

// The page's one run; it lives as long as the page.
std::unique_ptr<App::Launcher> run;

void Ended(int code) {
    emscripten_cancel_main_loop();
    TendrilGameEnded(code);
}

void Frame() {
    try {
        if (run->Frame()) {
            return;
        }
        Ended(run->Finish());
    } catch (const std::exception& e) {
        std::cerr << "tendril: " << e.what() << '\n';
        Ended(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    App::Options options;
    try {
        options = App::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "tendril: " << e.what() << '\n';
        return 2;
    }
    try {
        run = std::make_unique<App::Launcher>(options);
        if (const int failed = run->Start()) {
            return failed;
        }
    } catch (const std::exception& e) {
        std::cerr << "tendril: " << e.what() << '\n';
        return 1;
    }
    // Frames at the display's refresh (requestAnimationFrame); main returns and the page runs on.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
