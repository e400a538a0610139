#pragma once
// Runs the game: builds the scene from the level, steps it headless or in a window, and writes
// the report at exit.
#include "App/Options.h"

namespace App {

// Returns the process exit code.
int Run(const Options& options);

}  // namespace App
