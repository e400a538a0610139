/*
 * Parses the command line, answers help and version requests itself and passes other runs to
 * App::Run, whose result becomes the exit code; invalid arguments give 2 and exceptions from the
 * run give 1.
 */
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "App/Launcher.h"
#include "App/Options.h"

int main(int argc, char** argv) {
    App::Options options;
    try {
        options = App::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "tendril: " << e.what() << '\n' << App::UsageText();
        return 2;
    }
    // Help wins when both help and version are asked for.
    if (options.Help) {
        std::cout << App::UsageText();
        return 0;
    }
    if (options.Version) {
        std::cout << App::VersionText();
        return 0;
    }
    try {
        return App::Run(options);
    } catch (const std::exception& e) {
        std::cerr << "tendril: " << e.what() << '\n';
        return 1;
    }
}
