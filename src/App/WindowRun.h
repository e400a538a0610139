#pragma once
// Plays a loaded scene in a desktop window: opens the window, draws the scene every frame and
// steps it in real time until the window closes or a limit is reached.
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Platform/FrameLoop.h"
#include "Engine/Platform/Window.h"
#include "Engine/Scene/Scene.h"

namespace App {

// What a windowed run needs: the engine's own window and loop settings, kept once, and what
// the launcher adds around them.
struct WindowOptions {
    Engine::Platform::WindowSettings Window;
    Engine::Platform::LoopSettings Loop;
    std::string ScreenshotFile;  // at exit, a PNG of the last frame
    // Run this many frames as fast as possible (no vsync, no pacing, no pause on focus loss)
    // and print simulation and render times per frame.
    int BenchFrames = 0;
    // Run this many seconds paced at the game's frame rate (no vsync, no pause on focus loss) and
    // print the same figures, as a player's frames would be timed.
    double BenchPacedSeconds = 0.0;
    bool Benching() const { return BenchFrames > 0 || BenchPacedSeconds > 0.0; }
    // Share of the window's size the 3D view is drawn at (above 0, at most 1); unset: the
    // renderer's own choice, 0.75 on a software rasteriser and 1 elsewhere.
    std::optional<float> RenderScale;
    // Where the painted sprites are kept between runs; empty for nowhere.
    std::string CacheDir;
};

// A window run one frame at a time, so a desktop's loop or a browser's frame callback can drive
// it: Frame until it returns false, then Finish. A failure ends the run where it happens and
// closes the window (Finish gives its exit code).
class WindowRun {
public:
    // Opens the window and readies its drawing; the scene must outlive the run.
    WindowRun(Engine::Scene::Scene& scene, WindowOptions options);
    ~WindowRun();
    WindowRun(const WindowRun&) = delete;
    WindowRun& operator=(const WindowRun&) = delete;

    // One frame of the window's loop; false once the run is over.
    bool Frame();
    // After the last frame: the screenshot and the bench figures, then the window closes. Returns
    // the process exit code: 0 when the run ended normally, 3 when no window could be opened
    // (after printing one line that suggests --headless), 1 when the run failed.
    int Finish();

private:
    struct Open;  // the window, its drawing and its loop, while open
    template <class F>
    void Guarded(F&& step);

    Engine::Scene::Scene& scene_;
    WindowOptions options_;
    std::chrono::steady_clock::time_point opened_;
    std::unique_ptr<Open> open_;
    int exitCode_ = 0;
};

// The whole window run in one call; returns its exit code as WindowRun::Finish does.
int RunWindowed(Engine::Scene::Scene& scene, WindowOptions options);

}  // namespace App
