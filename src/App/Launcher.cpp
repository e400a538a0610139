#include "App/Launcher.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "Codebase/Core/Boot.h"
#include "Codebase/Core/World.h"
#include "Engine/Scene/Log.h"
#include "Engine/Scene/Random.h"
#include "Engine/Scene/Scene.h"

namespace App {
namespace {

constexpr float HeadlessStep = 1.0f / 60.0f;

void WriteReport(const std::string& path, const Engine::Scene::Scene& scene, int frames) {
    nlohmann::ordered_json report;
    report["game_time"] = scene.ElapsedTime();
    report["frames"] = frames;
    report["errors"] = Engine::Scene::Log::ErrorCount();
    std::ofstream out(path);
    out << report.dump(2) << '\n';
    if (!out) {
        Engine::Scene::Log::Error("cannot write the report to " + path);
    }
}

}  // namespace

int Run(const Options& options) {
    using namespace Engine::Scene;
    const std::string dataDir = ResolveDataDir(options.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        std::cerr << "tendril: cannot create the data dir " << dataDir << ": " << ec.message() << '\n';
        return 1;
    }
    Log::SetFile(dataDir + "/tendril.log");

    const auto seed = options.seed.value_or(
        static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()));
    Random::InitState(seed);
    Time::Reset();

    int frames = 0;
    {
        Scene scene;
        scene.Load([](Scene& s) { s.CreateObject("Boot").AddComponent<Codebase::Core::Boot>(); });

        if (!options.headless) {
            std::cerr << "tendril: the window is not built yet; running headless\n";
        }
        const double seconds = options.seconds.value_or(10.0);
        const int total = static_cast<int>(std::llround(seconds / HeadlessStep));
        for (; frames < total; ++frames) {
            scene.Step(HeadlessStep);
        }
        if (!options.reportFile.empty()) {
            WriteReport(options.reportFile, scene, frames);
        }
    }
    Codebase::Core::World::Clear();
    return 0;
}

}  // namespace App
