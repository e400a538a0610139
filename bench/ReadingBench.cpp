// Reading the game's JSON texts: a level whose one array holds N objects, and an input script of N
// events. The time per element must not grow with N: scripts/bench-table compares the rows. Only
// benchmark definitions here.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "App/InputScript.h"
#include "FixtureFile.h"
#include "Level/LevelLoader.h"

namespace {

// The two-rooms fixture with `elements` stat rewards on its first spawner: one long array of objects.
std::string LevelWithLongArray(int elements) {
    auto level = Tests::FixtureDocument("two-rooms.json");
    auto& rewards = level["spawners"][0]["statRewards"];
    const auto reward = rewards.at(0);
    for (int i = 0; i < elements; ++i) {
        rewards.push_back(reward);
    }
    return level.dump();
}

void LevelRead(benchmark::State& state) {
    const auto elements = static_cast<int>(state.range(0));
    const std::string text = LevelWithLongArray(elements);
    for (auto _ : state) {
        const auto result = Level::LevelLoader::Parse(text, "level.json");
        if (!result.Ok()) {
            state.SkipWithError(result.Errors.front().c_str());
            break;
        }
        benchmark::DoNotOptimize(result.Data.get());
    }
    state.SetItemsProcessed(state.iterations() * elements);
}
BENCHMARK(LevelRead)->Arg(40000)->Arg(400000)->Unit(benchmark::kMillisecond);

// A recording's shape: frames counted, one drag per frame.
std::string ScriptOfDrags(int events) {
    std::string text = R"({"frames": [)";
    for (int i = 0; i < events; ++i) {
        text += i == 0 ? "0.016" : ", 0.016";
    }
    text += R"(], "events": [)";
    for (int i = 0; i < events; ++i) {
        text += (i == 0 ? "" : ", ") + std::string(R"({"frame": )") + std::to_string(i) +
                R"(, "drag": [100.5, 200.25]})";
    }
    return text + "]}";
}

void InputScriptRead(benchmark::State& state) {
    const auto events = static_cast<int>(state.range(0));
    const std::string text = ScriptOfDrags(events);
    for (auto _ : state) {
        benchmark::DoNotOptimize(App::InputScript::Parse(text, "recording.json").Events().data());
    }
    state.SetItemsProcessed(state.iterations() * events);
}
BENCHMARK(InputScriptRead)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
