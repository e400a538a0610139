#pragma once
// Plays a loaded scene in a desktop window: opens the window, draws the scene every frame and
// steps it in real time until the window closes or a limit is reached.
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
    // Share of the window's size the 3D view is drawn at (above 0, at most 1); unset: the
    // renderer's own choice, 0.75 on a software rasteriser and 1 elsewhere.
    std::optional<float> RenderScale;
    // Where the painted sprites are kept between runs; empty for nowhere.
    std::string CacheDir;
};

// Returns the process exit code: 0 when the run ended normally, 3 when no window could be
// opened (after printing one line that suggests --headless), 1 when the run failed.
int RunWindowed(Engine::Scene::Scene& scene, WindowOptions options);

}  // namespace App
