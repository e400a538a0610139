/*
 * Opens the window, renderer and UI for a scene, runs the frame loop to its end and turns the
 * outcome into an exit code. The loop calls back into the OnFrame hook installed here, which runs
 * the caller's own hook first, times the first frame and, in a bench run, collects one sample per
 * frame for the summary printed afterwards. The hooks refer to locals of the run, so those must
 * outlive the loop.
 */
#include "App/WindowRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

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

// Both values keep the unit of the samples, seconds here, and stay zero when there are no samples.
struct Percentiles {
    double Median = 0.0;
    double P95 = 0.0;
};

// Sorts its own copy, so the caller's samples keep their frame order.
Percentiles Summarise(std::vector<double> v) {
    // With no samples, size() - 1 below would wrap around to a huge index.
    if (v.empty()) {
        return {};
    }
    std::sort(v.begin(), v.end());
    auto at = [&](double q) {
        // Picks the nearest rank without interpolating. For 20 samples the median is index 9.5 +
        // 0.5 = 10, the upper of the middle two, and P95 is 18.05 + 0.5, cut to 18.
        return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
    };
    return {at(0.5), at(0.95)};
}

void PrintBench(double startup, const std::vector<double>& simulation, const std::vector<double>& render,
                const std::vector<double>& frame, Engine::Render::Renderer& renderer,
                const Engine::UIDraw::UIRenderer& ui) {
    auto line = [](const char* name, const std::vector<double>& v) {
        const Percentiles p = Summarise(v);
        std::printf("%-11s median %7.3f ms   p95 %7.3f ms\n", name, p.Median * 1e3, p.P95 * 1e3);
    };
    // The frame count is the number of samples taken, while the drawn, culled and draw call
    // figures are the renderer's latest ones, not averages over the run.
    std::printf("bench: %zu frames at %dx%d, %d drawn, %d culled, %d draw calls\n", frame.size(),
                Engine::Render::Screen::width, Engine::Render::Screen::height, renderer.LastStats().Drawn,
                renderer.LastStats().Culled, renderer.LastStats().DrawCalls);
    std::printf("start-up   window opened to first frame shown %7.3f ms (%s, render scale %.2f)\n",
                startup * 1e3, renderer.SoftwareRendering() ? "software GL" : "hardware GL",
                static_cast<double>(std::clamp(renderer.GetSettings().renderScale, 0.05f, 1.0f)));
    std::printf("ui         %d quads in %d draw calls in the last frame\n", ui.LastStats().Quads,
                ui.LastStats().DrawCalls);
    line("simulation", simulation);
    line("render", render);
    line("frame", frame);
    std::fflush(stdout);
}

}  // namespace

// The options are taken by value, so the bench overrides and the wrapped hook change only this
// run's copy.
int RunWindowed(Engine::Scene::Scene& scene, WindowOptions options) {
    using namespace Engine;
    // The clock starts before the assets, window and renderer are made, so the start-up figure
    // includes all three.
    const auto opened = std::chrono::steady_clock::now();
    const bool bench = options.BenchFrames > 0;
    Platform::LoopSettings& loop = options.Loop;
    if (bench) {
        options.Window.Vsync = false;
        loop.MaxFrames = options.BenchFrames;
        loop.PauseOnFocusLoss = false;
        loop.PaceFrames = false;
    }
    try {
        // Fonts and sprites are made while the window opens.
        UIDraw::UIRenderer::Assets uiAssets(scene, options.CacheDir);
        Platform::Window window(options.Window);
        UI::Canvas::RefreshAll(scene);
        // Declared after the window, so it is destroyed before it, also when an exception unwinds
        // the run.
        Render::Renderer renderer(scene);
        const auto ui = UIDraw::UIRenderer::Attach(scene, window, std::move(uiAssets));  // over the 3D view
        renderer.SetFinishEachFrame(bench);
        if (options.RenderScale) {
            renderer.GetSettings().renderScale = *options.RenderScale;
        }

        std::vector<double> simulation;
        std::vector<double> render;
        std::vector<double> frame;
        double startup = 0.0;  // seconds from the window's opening to the end of the first frame
        bool shown = false;
        loop.OnPauseChanged = [&renderer](bool paused) { renderer.SetDimmed(paused); };
        // Room for every sample is reserved up front, so the vectors do not reallocate in the
        // middle of measured frames.
        if (bench) {
            const std::size_t n = static_cast<std::size_t>(options.BenchFrames);
            simulation.reserve(n);
            render.reserve(n);
            frame.reserve(n);
        }
        // The caller's hook is moved into the lambda before the assignment replaces it, so both
        // run on each frame.
        loop.OnFrame = [&, outer = std::move(loop.OnFrame)](const Platform::FrameTiming& t) {
            if (outer) {
                outer(t);
            }
            if (!shown) {
                shown = true;
                startup = std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count();
                // After the figure is taken, so writing the line is not part of it.
                Scene::Log::Debug("first frame shown " + std::to_string(std::lround(startup * 1e3)) +
                                  " ms after the window was asked for");
            }
            if (bench) {
                const double drawn = renderer.LastDrawSeconds();
                // The step time includes drawing, so that part is taken off: a 10 ms step with 6
                // ms of drawing counts as 4 ms of simulation. The floor of zero keeps a draw time
                // above the step time from giving a negative sample.
                simulation.push_back(std::max(t.StepSeconds - drawn, 0.0));
                render.push_back(drawn);
                frame.push_back(t.FrameSeconds);
            }
        };
        Platform::FrameLoop(window, scene, loop).Run();

        if (!options.ScreenshotFile.empty()) {
            // The last frame has been shown; draw it again to read it back.
            scene.RunRenderHooks();
            window.SaveScreenshot(options.ScreenshotFile);
        }
        if (bench) {
            PrintBench(startup, simulation, render, frame, renderer, *ui);
        }
        return 0;
    } catch (const Platform::DisplayUnavailable& e) {
        // This handler stands ahead of the general one, so a missing display gets its own hint and
        // exit code.
        std::cerr << "tendril: " << e.what() << "; run with --headless to play without a window\n";
        return 3;
    } catch (const std::exception& e) {
        Scene::Log::Error(std::string("the window run failed: ") + e.what());
        return 1;
    }
}

}  // namespace App
