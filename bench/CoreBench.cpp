// The per-frame hot paths of the game rules: registry lookups, stat reads and number text.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <tuple>

#include "AllocationCounter.h"
#include "Codebase/Core/World.h"
#include "Codebase/Unit/Stat.h"
#include "Codebase/Utilities/DoubleExtensions.h"
#include "Engine/Scene/Scene.h"

namespace {

template <int N>
struct Service {
    int value = N;
};

// A registry about as full as the game's after boot, so the probe meets other entries.
template <int... N>
void RegisterServices(std::integer_sequence<int, N...>) {
    (Codebase::Core::World::Set(std::make_unique<Service<N>>()), ...);
}

void BM_WorldGet(benchmark::State& state) {
    Codebase::Core::World::Clear();
    RegisterServices(std::make_integer_sequence<int, 20>{});
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Codebase::Core::World::Get<Service<7>>());
    }
}
BENCHMARK(BM_WorldGet);

// The scene's resources, as many as World's services above: half installed, half made on first use.
template <int... N>
std::tuple<Service<N>...> InstalledServices(std::integer_sequence<int, N...>) {
    return {};
}

template <int... N>
void AddResources(Engine::Scene::Scene& scene, std::tuple<Service<N>...>& installed) {
    (scene.Install<Service<N>>(std::get<Service<N>>(installed)), ...);
    (scene.Resource<Service<N + 100>>(), ...);
}

void BM_SceneResource(benchmark::State& state) {
    auto installed = InstalledServices(std::make_integer_sequence<int, 10>{});
    Engine::Scene::Scene scene;
    AddResources(scene, installed);
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(&scene.Resource<Service<7>>());
        benchmark::DoNotOptimize(&scene.Resource<Service<107>>());
    }
}
BENCHMARK(BM_SceneResource);

void BM_StatGet(benchmark::State& state) {
    using namespace Codebase::Unit;
    auto modifiers = std::make_shared<StatModifierList>();
    const ModifierType kinds[] = {ModifierType::Flat, ModifierType::PercentAdditive, ModifierType::Flat,
                                  ModifierType::PercentMultiplicative};
    for (int i = 0; i < state.range(0); ++i) {
        modifiers->push_back(std::make_shared<StatModifier>(
            StatModifier{"reward", StatType::Damage, kinds[i % 4], ModifierSource::Enemy, 1.0f + 0.01f * i}));
    }
    const Stat stat(10.0, StatType::Damage, modifiers);
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(stat.Get());
    }
}
BENCHMARK(BM_StatGet)->Arg(0)->Arg(4)->Arg(16);

void BM_DoubleExtensionsFormat(benchmark::State& state) {
    // Every branch of the formatter: small whole, small fraction, hundreds, K, M, B, negative.
    const std::array<double, 8> values = {7, 0.125, 512.3, 1500, 2340000, 7.8e9, -12.5, 99.0};
    std::size_t i = 0;
    Bench::AllocationScope allocations(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Codebase::Utilities::DoubleExtensions::Format(values[i]));
        i = (i + 1) % values.size();
    }
}
BENCHMARK(BM_DoubleExtensionsFormat);

}  // namespace
