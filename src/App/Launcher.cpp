#include "App/Launcher.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <optional>
#include <utility>
#include <vector>

#include "App/Autoplay.h"
#include "App/CoverProbe.h"
#include "App/InputRecorder.h"
#include "App/InputScript.h"
#include "App/Report.h"
#include "App/WindowRun.h"
#include "Codebase/Core/SaveSystem.h"
#include "Codebase/Core/World.h"
#include "Codebase/Integrations/Analytics/AnalyticsActivator.h"
#include "Codebase/Player/Input/Joystick.h"
#include "Codebase/Player/PlayerModel.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/Mixer.h"
#include "Engine/Audio/Speaker.h"
#include "Engine/Platform/Gamepad.h"
#include "Engine/Platform/Keyboard.h"
#include "Engine/Scene/Log.h"
#include "Engine/Scene/Random.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Sdk/AnalyticsSdk.h"
#include "Engine/Sdk/AttributionSdk.h"
#include "Engine/Sdk/LocalAdNetwork.h"
#include "Engine/Sdk/SdkConfig.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Level/LevelBuilder.h"
#include "Level/LevelLoader.h"

namespace App {
namespace {

constexpr float HeadlessStep = 1.0f / 60.0f;

std::atomic<bool> quitRequested{false};

extern "C" void OnQuitSignal(int) {
    quitRequested = true;
}

// SIGINT and SIGTERM end the run cleanly at the end of the current frame.
void InstallQuitHandlers() {
    quitRequested = false;
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
}

// Shows debug lines on stderr for one run, then puts the setting back.
class DebugToStderr {
public:
    explicit DebugToStderr(bool shown) : previous_(Engine::Scene::Log::SetDebugToStderr(shown)) {}
    ~DebugToStderr() { Engine::Scene::Log::SetDebugToStderr(previous_); }
    DebugToStderr(const DebugToStderr&) = delete;
    DebugToStderr& operator=(const DebugToStderr&) = delete;

private:
    bool previous_;
};

// A shipped content file: next to the working directory, else in the sources.
std::string ContentFile(const std::string& name) {
    const std::string local = "content/" + name;
    if (std::filesystem::exists(local)) {
        return local;
    }
    return std::string(TENDRIL_SOURCE_DIR) + "/" + local;
}

// A clean quit or a lost focus keeps the last seconds of progress. Before the player's unit
// exists there is nothing new to keep.
void SaveNow(const char* why) {
    using Codebase::Core::SaveSystem;
    using Codebase::Core::World;
    auto* saves = World::Find<SaveSystem>();
    const auto* model = World::Find<Codebase::Player::PlayerModel>();
    if (saves == nullptr || model == nullptr || !model->Unit) {
        return;
    }
    try {
        saves->Save();
    } catch (const std::exception& e) {
        Engine::Scene::Log::Error(std::string("could not save on ") + why + ": " + e.what());
    }
}

}  // namespace

int Run(const Options& options) {
    using namespace Engine::Scene;
    const std::string dataDir = ResolveDataDir(options.DataDir);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        std::cerr << "tendril: cannot create the data dir " << dataDir << ": " << ec.message() << '\n';
        return 1;
    }
    Log::SetFile(dataDir + "/tendril.log");
    // The per-hit lines would flood the terminal; the log file keeps them all.
    const DebugToStderr debugLines(options.Verbose);

    const auto level = Level::LevelLoader::LoadOrReport(
        options.LevelFile.empty() ? ContentFile("level.json") : options.LevelFile, std::cerr);
    if (!level) {
        return 2;
    }

    Engine::Storage::KeyValueStore store(dataDir + "/prefs.sqlite3");
    Engine::Storage::KeyValueStore::ScopedInstance installedStore(store);

    // The SDK stand-ins start before the scene loads, as the real ones would at launch.
    std::optional<Engine::Sdk::SdkConfig> sdkConfig;
    try {
        sdkConfig = Engine::Sdk::SdkConfig::Load(ContentFile("sdk-config.json"));
    } catch (const std::exception& e) {
        std::cerr << "tendril: " << e.what() << '\n';
        return 2;
    }
    Engine::Sdk::SdkConfig::ScopedInstance installedConfig(*sdkConfig);
    Engine::Sdk::AnalyticsSdk analytics;
    Engine::Sdk::AnalyticsSdk::ScopedInstance installedAnalytics(analytics);
    analytics.SetDataDir(dataDir);
    Codebase::Integrations::Analytics::AnalyticsActivator::Activate();

    const auto seed = options.Seed.value_or(
        static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()));
    Engine::Sdk::AttributionSdk attribution;
    attribution.SetDataDir(dataDir);
    Engine::Sdk::AdNetworkSettings adSettings = sdkConfig->AdNetwork;
    if (options.AdsNoFill) {
        adSettings.FillRate = 0.0f;
    }
    // Its own generator, so the ads leave the game's random sequence alone.
    Engine::Sdk::LocalAdNetwork adNetwork(adSettings, seed);
    Random::InitState(seed);
    Time::Reset();
    InstallQuitHandlers();

    // Scripted input and the bot outlive the scene whose hooks they run in.
    std::optional<InputScript> script;
    if (!options.InputFile.empty()) {
        try {
            script = InputScript::Load(options.InputFile);
        } catch (const std::exception& e) {
            std::cerr << "tendril: " << e.what() << '\n';
            return 2;
        }
        // A window steps its own frame times, so only a headless run can step the script's.
        if (script->CountsFrames() && !options.Headless) {
            std::cerr << "tendril: " << options.InputFile
                      << " counts frames (a recording); replay it with --headless\n";
            return 2;
        }
    }
    std::optional<InputRecorder> recorder;
    if (!options.RecordFile.empty()) {
        recorder.emplace();
        if (script) {
            script->RecordTo(&*recorder);
        }
    }
    Autoplay bot;
    CoverProbe probe;

    // Window runs sound through the device when there is one; headless runs, benchmarks and a
    // machine without sound keep the scene's silent speaker.
    Engine::Audio::Mixer mixer;
    std::optional<Engine::Audio::AudioDevice> audio;
    std::optional<Engine::Audio::Speaker> speaker;
    if (!options.Headless && options.Windowed.BenchFrames == 0) {
        audio.emplace(mixer);
        if (audio->IsOpen()) {
            speaker.emplace(mixer);
        }
    }

    RunFacts facts;
    int exitCode = 0;
    {
        Scene scene;
        // The run's services that are the scene's, installed before it is built (the speaker
        // before the scene makes its clips).
        scene.Install<Engine::Sdk::AttributionSdk>(attribution);
        scene.Install<Engine::Sdk::MediationSdk>(adNetwork);
        if (speaker) {
            scene.Install<Engine::Audio::Speaker>(*speaker);
        }
        Level::LevelBuilder::Build(scene, level);
        if (script) {
            script->Attach(scene);
        }
        if (options.CoverProbe) {
            probe.Attach(scene);
        }
        if (options.Autoplay) {
            bot.Attach(scene);
        } else if (!script && !options.Headless) {
            // Desktop players steer with W/A/S/D, the arrow keys or a gamepad's left stick through
            // the same joystick input; a stick that is pushed wins over the keys.
            scene.AddHook(Scene::Hook::BeforeUpdate, [&recorder] {
                using Codebase::Player::Input::Joystick;
                if (auto* joystick = Codebase::Core::World::Find<Joystick>()) {
                    const auto pad = Engine::Platform::Gamepad::MoveVector();
                    const auto stick =
                        pad != Engine::Scene::Vector2(0.0f) ? pad : Engine::Platform::Keyboard::MoveVector();
                    joystick->SetExternalInput(stick);
                    if (recorder) {
                        recorder->Stick(stick);
                    }
                }
            });
        }

        if (options.Headless) {
            // A recording steps its frames' lengths until they run out (or --seconds of them);
            // other runs step --seconds of fixed frames.
            const std::vector<float> noFrames;
            const std::vector<float>& frames = script ? script->Frames() : noFrames;
            const bool replay = !frames.empty();
            const int total =
                replay ? static_cast<int>(frames.size())
                       : static_cast<int>(std::llround(options.Seconds.value_or(10.0) / HeadlessStep));
            const double limit = replay ? options.Seconds.value_or(HUGE_VAL) : HUGE_VAL;
            for (;; ++facts.Frames) {
                // What a window's loop hands over before a step, the quit frame included.
                if (script) {
                    script->BeforeStep(scene, facts.Frames);
                }
                if (facts.Frames >= total || quitRequested || scene.QuitRequested() ||
                    scene.UnscaledElapsedTime() >= limit) {
                    break;
                }
                const float step = replay ? frames[static_cast<std::size_t>(facts.Frames)] : HeadlessStep;
                scene.Step(std::min(step, Time::MaximumDeltaTime), step);
            }
        } else {
            WindowOptions window = options.Windowed;
            window.Loop.MaxSeconds = options.Seconds.value_or(0.0);
            window.Loop.OnFocusLost = [] { SaveNow("focus loss"); };
            window.Loop.QuitRequested = [] { return quitRequested.load(); };
            if (script) {
                window.Loop.BeforeStep = [&script, &scene] { script->BeforeStep(scene, Time::frameCount); };
            }
            if (recorder) {
                window.Loop.OnInput = [&recorder](const Engine::Platform::LoopInput& input) {
                    recorder->Input(input);
                };
                window.Loop.OnFrame = [&recorder](const Engine::Platform::FrameTiming& t) {
                    recorder->Frame(t.UnscaledStep);
                };
            }
            window.CacheDir = dataDir;
            exitCode = RunWindowed(scene, std::move(window));
            facts.Frames = Time::frameCount;
        }
        SaveNow("quit");
        // Whatever the store still holds pending (the game's DataVars); a store that cannot be
        // written costs those writes, never the report.
        try {
            store.Flush();
        } catch (const std::exception& e) {
            Engine::Scene::Log::Error(std::string("could not write the store at quit: ") + e.what());
        }
        if (options.CoverProbe) {
            std::cout << probe.Summary() << '\n';
            for (const std::string& line : probe.Findings()) {
                std::cout << "  " << line << '\n';
            }
        }
        if (!options.ReportFile.empty()) {
            WriteReport(options.ReportFile, scene, facts);
        }
        if (recorder) {
            try {
                recorder->Write(options.RecordFile);
            } catch (const std::exception& e) {
                std::cerr << "tendril: " << e.what() << '\n';
                exitCode = exitCode == 0 ? 1 : exitCode;
            }
        }
    }
    Codebase::Core::World::Clear();
    return exitCode;
}

}  // namespace App
