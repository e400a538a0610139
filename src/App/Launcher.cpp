#include "App/Launcher.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <iostream>

#include "App/Report.h"
#include "Codebase/Core/Boot.h"
#include "Codebase/Core/World.h"
#include "Engine/Scene/Log.h"
#include "Engine/Scene/Random.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Storage/KeyValueStore.h"

namespace App {
namespace {

constexpr float HeadlessStep = 1.0f / 60.0f;

std::atomic<bool> quitRequested{false};

extern "C" void OnQuitSignal(int) { quitRequested = true; }

// SIGINT and SIGTERM end the run cleanly at the end of the current frame.
void InstallQuitHandlers() {
    quitRequested = false;
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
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

    Engine::Storage::KeyValueStore store(dataDir + "/prefs.sqlite3");
    Engine::Storage::KeyValueStore::ScopedInstance installedStore(store);

    const auto seed = options.seed.value_or(
        static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()));
    Random::InitState(seed);
    Time::Reset();
    InstallQuitHandlers();

    RunFacts facts;
    {
        Scene scene;
        scene.Load([](Scene& s) { s.CreateObject("Boot").AddComponent<Codebase::Core::Boot>(); });

        if (!options.headless) {
            std::cerr << "tendril: the window is not built yet; running headless\n";
        }
        const double seconds = options.seconds.value_or(10.0);
        const int total = static_cast<int>(std::llround(seconds / HeadlessStep));
        for (; facts.frames < total && !quitRequested; ++facts.frames) {
            scene.Step(HeadlessStep);
        }
        store.Flush();
        if (!options.reportFile.empty()) {
            WriteReport(options.reportFile, scene, facts);
        }
    }
    Codebase::Core::World::Clear();
    return 0;
}

}  // namespace App
