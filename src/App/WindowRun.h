#pragma once
// Plays a loaded scene in a desktop window: opens the window, draws the scene every frame and
// steps it in real time until the window closes or a limit is reached.
#include <functional>
#include <string>

#include "Engine/Platform/Window.h"
#include "Engine/Scene/Scene.h"

namespace App {

struct WindowOptions {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool vsync = true;
    double seconds = 0.0;        // stop after this much game time; 0 for no limit
    int frames = 0;              // stop after this many frames; 0 for no limit
    std::string screenshotFile;  // at exit, a PNG of the last frame
    // Run this many frames as fast as possible (no vsync, no pacing, no pause on focus loss)
    // and print simulation and render times per frame.
    int benchFrames = 0;
    std::function<void()> onFocusLost;
    // Called once the window and the 3D renderer exist: a Render hook added here draws over the
    // 3D view (an overlay). onWindowClose runs before the window goes, to free what it made.
    std::function<void(Engine::Platform::Window& window)> onWindowOpen;
    std::function<void()> onWindowClose;
    // Sees every raw window event (an SDL_Event) before the loop acts on it.
    std::function<void(const void* event)> onEvent;
};

// Returns the process exit code: 0 when the run ended normally, 3 when no window could be
// opened (after printing one line that suggests --headless), 1 when the run failed.
int RunWindowed(Engine::Scene::Scene& scene, const WindowOptions& options);

// A scene to look at without the game: ground, walls, `units` walking coloured units, a camera
// looking at a magenta beacon in the middle of the picture, a flickering fire and hit bursts.
void BuildRenderDemo(Engine::Scene::Scene& scene, int units);

}  // namespace App
