#include "App/WindowRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "App/BenchTimes.h"
#include "Engine/Platform/DisplayUnavailable.h"
#include "Engine/Platform/FrameLoop.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Screen.h"
#include "Engine/Scene/Log.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UIDraw/UIRenderer.h"

namespace App {
namespace {

// A frame that takes longer than this misses a 60 Hz display's refresh.
constexpr double FrameBudget = 1.0 / 60.0;

void PrintBench(double startup, const std::vector<double>& simulation, const std::vector<double>& render,
                const std::vector<double>& uiDraw, const std::vector<double>& frame,
                const std::vector<double>& busy, int keptFrames, Engine::Render::Renderer& renderer,
                const Engine::UIDraw::UIRenderer& ui) {
    auto line = [](const char* name, const std::vector<double>& v) {
        const BenchTimes::Summary p = BenchTimes::Summarise(v);
        std::printf("%-11s median %7.3f ms   p95 %7.3f ms   p99 %7.3f ms   max %7.3f ms\n", name,
                    p.Median * 1e3, p.P95 * 1e3, p.P99 * 1e3, p.Max * 1e3);
    };
    std::printf("bench: %zu frames at %dx%d, %d drawn, %d culled, %d draw calls\n", frame.size(),
                Engine::Render::Screen::width, Engine::Render::Screen::height, renderer.LastStats().Drawn,
                renderer.LastStats().Culled, renderer.LastStats().DrawCalls);
    std::printf("start-up   window opened to first frame shown %7.3f ms (%s, render scale %.2f)\n",
                startup * 1e3, renderer.SoftwareRendering() ? "software GL" : "hardware GL",
                static_cast<double>(std::clamp(renderer.GetSettings().renderScale, 0.05f, 1.0f)));
    std::printf("ui         %d quads in %d draw calls in the last frame\n", ui.LastStats().Quads,
                ui.LastStats().DrawCalls);
    std::printf("kept       %d of %zu frames showed the kept picture of a still world\n", keptFrames,
                frame.size());
    line("simulation", simulation);
    line("render", render);
    line("ui", uiDraw);
    line("frame", frame);
    line("busy", busy);
    const auto over = [](const std::vector<double>& v) {
        return std::count_if(v.begin(), v.end(), [](double s) { return s > FrameBudget; });
    };
    std::printf("%td frames over 16.7 ms (step and swap, pacing left out)\n", over(busy));
    // Without the drawing, which a loaded machine's software GL stretches: the game's own stalls.
    std::printf("%td simulation steps over 16.7 ms\n", over(simulation));
    std::fflush(stdout);
}

// The canvases laid out at the window's size, before the renderer first reads them.
Engine::Scene::Scene& LaidOut(Engine::Scene::Scene& scene) {
    Engine::UI::Canvas::RefreshAll(scene);
    return scene;
}

}  // namespace

struct WindowRun::Open {
    Open(Engine::Scene::Scene& scene, WindowOptions& options, std::chrono::steady_clock::time_point opened);
    // The loop is closed before the last frame is read back.
    void Finish(Engine::Scene::Scene& scene, const WindowOptions& options);

    // Fonts and sprites are made while the window opens.
    Engine::UIDraw::UIRenderer::Assets uiAssets;
    Engine::Platform::Window window;
    Engine::Render::Renderer renderer;
    std::unique_ptr<Engine::UIDraw::UIRenderer> ui;  // over the 3D view
    std::vector<double> simulation;
    std::vector<double> render;
    std::vector<double> uiDraw;  // the UI's part of the simulation figure
    std::vector<double> frame;
    std::vector<double> busy;  // the frame less its pacing: the step and the swap
    int keptFrames = 0;
    double startup = 0.0;  // seconds from the window's opening to the end of the first frame
    bool shown = false;
    std::optional<Engine::Platform::FrameLoop> loop;
};

WindowRun::Open::Open(Engine::Scene::Scene& scene, WindowOptions& options,
                      std::chrono::steady_clock::time_point opened)
    : uiAssets(scene, options.CacheDir),
      window(options.Window),
      renderer(LaidOut(scene)),
      ui(Engine::UIDraw::UIRenderer::Attach(scene, window, std::move(uiAssets))) {
    ui->DrawOver(renderer);
    const bool bench = options.Benching();
    renderer.SetFinishEachFrame(bench);
    if (options.RenderScale) {
        renderer.GetSettings().renderScale = *options.RenderScale;
    }
    Engine::Platform::LoopSettings& settings = options.Loop;
    settings.OnPauseChanged = [this](bool paused) { renderer.SetDimmed(paused); };
    if (bench) {
        // A paced run takes a frame per 1/60 s; some spare for a window that is late to close.
        const std::size_t n =
            options.BenchFrames > 0
                ? static_cast<std::size_t>(options.BenchFrames)
                : static_cast<std::size_t>(std::ceil(options.BenchPacedSeconds / FrameBudget)) + 60;
        simulation.reserve(n);
        render.reserve(n);
        uiDraw.reserve(n);
        frame.reserve(n);
        busy.reserve(n);
    }
    settings.OnFrame = [this, bench, opened,
                        outer = std::move(settings.OnFrame)](const Engine::Platform::FrameTiming& t) {
        if (outer) {
            outer(t);
        }
        if (!shown) {
            shown = true;
            startup = std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count();
            // After the figure is taken, so writing the line is not part of it.
            Engine::Scene::Log::Debug("first frame shown " + std::to_string(std::lround(startup * 1e3)) +
                                      " ms after the window was asked for");
        }
        if (bench) {
            const double drawn = renderer.LastDrawSeconds();
            simulation.push_back(std::max(t.StepSeconds - drawn, 0.0));
            render.push_back(drawn);
            uiDraw.push_back(ui->LastDrawSeconds());
            frame.push_back(t.FrameSeconds);
            busy.push_back(t.StepSeconds + t.SwapSeconds);
            keptFrames += ui->LastStats().Kept ? 1 : 0;
        }
    };
    loop.emplace(window, scene, std::move(settings));
}

void WindowRun::Open::Finish(Engine::Scene::Scene& scene, const WindowOptions& options) {
    loop.reset();
    if (!options.ScreenshotFile.empty()) {
        // The last frame has been shown; draw it again to read it back.
        scene.RunRenderHooks();
        window.SaveScreenshot(options.ScreenshotFile);
    }
    if (options.Benching()) {
        PrintBench(startup, simulation, render, uiDraw, frame, busy, keptFrames, renderer, *ui);
    }
}

template <class F>
void WindowRun::Guarded(F&& step) {
    // A failure closes the window before it is reported.
    try {
        step();
    } catch (const Engine::Platform::DisplayUnavailable& e) {
        open_.reset();
        std::cerr << "tendril: " << e.what() << "; run with --headless to play without a window\n";
        exitCode_ = 3;
    } catch (const std::exception& e) {
        open_.reset();
        Engine::Scene::Log::Error(std::string("the window run failed: ") + e.what());
        exitCode_ = 1;
    }
}

WindowRun::WindowRun(Engine::Scene::Scene& scene, WindowOptions options)
    : scene_(scene), options_(std::move(options)), opened_(std::chrono::steady_clock::now()) {
    if (options_.BenchFrames > 0) {
        options_.Window.Vsync = false;
        options_.Loop.MaxFrames = options_.BenchFrames;
        options_.Loop.PauseOnFocusLoss = false;
        options_.Loop.PaceFrames = false;
    } else if (options_.BenchPacedSeconds > 0.0) {
        options_.Window.Vsync = false;
        options_.Loop.MaxSeconds = options_.BenchPacedSeconds;
        options_.Loop.PauseOnFocusLoss = false;
        options_.Loop.PaceFrames = true;
    }
    Guarded([this] { open_ = std::make_unique<Open>(scene_, options_, opened_); });
}

WindowRun::~WindowRun() = default;

bool WindowRun::Frame() {
    bool more = false;
    if (open_) {
        Guarded([this, &more] { more = open_->loop->RunFrame(); });
    }
    return more;
}

int WindowRun::Finish() {
    if (open_) {
        Guarded([this] { open_->Finish(scene_, options_); });
        open_.reset();
    }
    return exitCode_;
}

int RunWindowed(Engine::Scene::Scene& scene, WindowOptions options) {
    WindowRun run(scene, std::move(options));
    while (run.Frame()) {
    }
    return run.Finish();
}

}  // namespace App
