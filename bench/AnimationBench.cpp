// One frame of a tentacle's chain animation: wave, lag, a continuous reach and the write-back.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "AllocationCounter.h"
#include "Engine/Animation/TailAnimator.h"
#include "Engine/Scene/Scene.h"

namespace {

void BM_TailAnimatorSolve(benchmark::State& state) {
    using Engine::Scene::Vector3;
    Engine::Scene::Time::Reset();
    Engine::Scene::Scene scene;
    auto& tail = scene.CreateObject("Tentacle").AddComponent<Engine::Animation::TailAnimator>();
    tail.CreateBones(std::vector<float>(8, 0.25f));
    tail.SetSpringiness(0.5f);
    tail.SetMaxStretching(1.0f);
    tail.SetStretchToTarget(3.0f);
    tail.SetUseIK(true);
    Engine::Scene::Time::deltaTime = 1.0f / 60.0f;
    float angle = 0.0f;
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        // A target circling inside the chain's reach, so the solver iterates every frame.
        angle += 0.05f;
        tail.SetIKTarget(Vector3(std::cos(angle), 0.5f, 1.0f + std::sin(angle)));
        tail.LateUpdate();
        benchmark::DoNotOptimize(tail.BonePosition(7));
    }
    Engine::Scene::Time::Reset();
}
BENCHMARK(BM_TailAnimatorSolve);

}  // namespace
