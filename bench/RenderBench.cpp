// Full frames of the render demo in a real window: run under a display, e.g.
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/tendril_bench --benchmark_filter=Render
// Every frame ends with glFinish, so the time counts the (software) GPU's work too.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "App/RenderDemo.h"
#include "Engine/Platform/DisplayUnavailable.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Screen.h"
#include "Engine/Scene/Random.h"
#include "Engine/Scene/Time.h"

namespace {

double Median(std::vector<double> v) {
    if (v.empty()) {
        return 0.0;
    }
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void RenderDemoFrame(benchmark::State& state) {
    using namespace Engine;
    Scene::Time::Reset();
    Scene::Random::InitState(1);
    Render::Screen::Reset();
    try {
        Platform::WindowSettings settings;
        settings.Vsync = false;
        Platform::Window window(settings);
        Scene::Scene scene;
        Tests::BuildRenderDemo(scene, static_cast<int>(state.range(0)));
        Render::Renderer renderer(scene);
        renderer.SetFinishEachFrame(true);
        for (int i = 0; i < 30; ++i) {  // warm the driver's caches up
            scene.Step(1.0f / 60.0f);
            window.Swap();
        }
        std::vector<double> render;
        for (auto _ : state) {
            scene.Step(1.0f / 60.0f);
            window.Swap();
            render.push_back(renderer.LastDrawSeconds());
        }
        state.counters["render_median_ms"] = Median(render) * 1e3;
        state.counters["drawn"] = renderer.LastStats().Drawn;
        state.counters["draw_calls"] = renderer.LastStats().DrawCalls;
    } catch (const Platform::DisplayUnavailable& e) {
        state.SkipWithError(e.what());
    }
}

BENCHMARK(RenderDemoFrame)
    ->Arg(0)
    ->Arg(20)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace
