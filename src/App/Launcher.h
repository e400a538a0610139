#pragma once
// Runs the game: builds the scene from the level, steps it headless or in a window, and writes
// the report at exit.
#include <memory>

#include "App/Options.h"

namespace Engine::Scene {
class Scene;
}

namespace App {

// One run of the game, one frame at a time, so the desktop's loop (Run) and a browser's frame
// callback drive it alike: Start, then Frame until it returns false, then Finish.
class Launcher {
public:
    explicit Launcher(const Options& options);
    ~Launcher();
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;

    // Installs the run's services, loads the level, builds the scene and opens its window (or
    // readies the headless clock). 0 when the run can go on; else the exit code, after printing
    // why.
    int Start();
    // One frame, after a Start that returned 0; false once the run is over (its clock ran out, a
    // quit, the window closed).
    bool Frame();
    // Shuts the run down: the window closes, the quit save, the store's last writes, the report
    // and the recording. Returns the exit code.
    int Finish();

    // Between Start and Finish, outside a frame: the save of a lost focus and the store's
    // pending writes, for a host that may end the run without a quit (a page being hidden).
    void KeepProgress(const char* why);
    // The run's scene once Start has built it, else none.
    Engine::Scene::Scene* GetScene();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// A whole run; returns the process exit code.
int Run(const Options& options);

}  // namespace App
