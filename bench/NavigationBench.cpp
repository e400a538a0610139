// Navigation costs: building the navmesh of a 100 x 100 level at load, and one frame of the crowd
// with many agents chasing one target. Only benchmark definitions here; main lives elsewhere.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Scene/Scene.h"

namespace {

using namespace Engine::Navigation;
using namespace Engine::Scene;

// Open ground 100 x 100 with two long walls, a ring of rocks and four gated gaps.
LevelGeometry HundredByHundred() {
    LevelGeometry g;
    g.Ground.push_back({Vector3(0, 0, 0), Vector2(100, 100)});
    g.Obstacles.push_back({Vector3(-25, 1.5f, 10), Vector3(1, 3, 70), 0.0f});
    g.Obstacles.push_back({Vector3(25, 1.5f, -10), Vector3(1, 3, 70), 0.0f});
    for (int i = 0; i < 16; ++i) {
        const float a = static_cast<float>(i) * 6.2831853f / 16.0f;
        g.Obstacles.push_back({Vector3(30 * std::cos(a), 1, 30 * std::sin(a)), Vector3(3, 2, 3), 22.5f * i});
    }
    g.Gates.push_back({"West", Vector3(-25, 1.5f, -35), Vector3(1, 3, 4), 0.0f});
    g.Gates.push_back({"East", Vector3(25, 1.5f, 35), Vector3(1, 3, 4), 0.0f});
    g.Gates.push_back({"North", Vector3(0, 1.5f, 45), Vector3(4, 3, 1), 0.0f});
    g.Gates.push_back({"South", Vector3(0, 1.5f, -45), Vector3(4, 3, 1), 0.0f});
    return g;
}

void NavMeshBuild100x100(benchmark::State& state) {
    const LevelGeometry level = HundredByHundred();
    int polygons = 0;
    for (auto _ : state) {
        NavMesh nav(level);
        polygons = nav.PolygonCount();
        benchmark::DoNotOptimize(polygons);
    }
    state.counters["polygons"] = polygons;
}
BENCHMARK(NavMeshBuild100x100)->Unit(benchmark::kMillisecond);

// One frame of the scene (the crowd step and the agents' transform writes) with N agents chasing a
// target that circles the middle; like enemies, they are sent a new destination when it has moved
// more than 0.5 units. Reports the mean per frame and the 95th percentile.
void CrowdChase(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Time::Reset();
    Scene scene;
    NavMesh* nav = nullptr;
    std::vector<NavMeshAgent*> agents;
    scene.Load([&](Scene& s) {
        nav = &s.CreateObject("Navigation").AddComponent<NavMesh>(HundredByHundred());
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        const float spacing = 90.0f / static_cast<float>(side);
        for (int i = 0; i < count; ++i) {
            GameObject& obj = s.CreateObject("Enemy" + std::to_string(i));
            obj.GetTransform().SetPosition(Vector3(-45.0f + spacing * static_cast<float>(i % side), 0,
                                                   -45.0f + spacing * static_cast<float>(i / side)));
            agents.push_back(&obj.AddComponent<NavMeshAgent>());
        }
    });
    nav->SetGateOpen("West", true);
    nav->SetGateOpen("North", true);

    float angle = 0.0f;
    Vector3 sent(1e9f);
    auto frame = [&] {
        angle += 0.01f;
        const Vector3 target(10 * std::cos(angle), 0, 10 * std::sin(angle));
        if (glm::distance(sent, target) > 0.5f) {
            for (NavMeshAgent* a : agents) {
                if (a->IsOnNavMesh()) {
                    a->SetDestination(target);
                }
            }
            sent = target;
        }
        scene.Step(1.0f / 60.0f);
    };
    // Let the first paths be planned and the crowd get moving before timing.
    for (int i = 0; i < 120; ++i) {
        frame();
    }

    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000.0);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["agents"] = nav->AgentCount();
    state.counters["p95_ms"] =
        ms.empty() ? 0.0 : ms[static_cast<std::size_t>(0.95 * static_cast<double>(ms.size() - 1))];
}
BENCHMARK(CrowdChase)->Arg(50)->Arg(500)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
