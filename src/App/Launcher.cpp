#include "App/Launcher.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "App/Autoplay.h"
#include "App/BenchTimes.h"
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
#include "Engine/Platform/FrameClock.h"
#include "Engine/Platform/FrameLoop.h"
#include "Engine/Platform/Gamepad.h"
#include "Engine/Platform/Keyboard.h"
#include "Engine/Scene/Log.h"
#include "Engine/Scene/Random.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Sdk/AnalyticsSdk.h"
#include "Engine/Sdk/AttributionSdk.h"
#include "Engine/Sdk/LocalAdNetwork.h"
#include "Engine/Sdk/SdkConfig.h"
#include "Engine/Storage/Durability.h"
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

// One game per data dir: two would each save over the other's progress and rotate each other's
// log. The lock is the kernel's, so it goes with the process however that ends.
class DataDirLock {
public:
    static constexpr const char* FileName = "tendril.lock";

    // Empty `Refusal()` when this run holds the data dir (or cannot tell, see `Trouble()`).
    explicit DataDirLock(const std::string& dataDir) {
        const std::string path = dataDir + "/" + FileName;
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            trouble_ = "cannot open " + path + " (" + std::strerror(errno) + ")";
        } else if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK) {
                refusal_ = "another tendril is playing from the data dir " + dataDir +
                           "; quit it first, or give this one another --data-dir";
            } else {
                trouble_ = "cannot lock " + path + " (" + std::strerror(errno) + ")";
            }
        }
    }
    ~DataDirLock() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    // Why this run must not go on: another one holds the data dir.
    const std::string& Refusal() const { return refusal_; }
    // Why the data dir could not be locked at all (a folder that takes no file, a file system
    // without locks); the run goes on unguarded, as a store that cannot be written does.
    const std::string& Trouble() const { return trouble_; }

private:
    int fd_ = -1;
    std::string refusal_;
    std::string trouble_;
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
        // The app may be killed right after it loses focus or quits: wait until the save is durable.
        Engine::Storage::KeyValueStore::Instance().FlushAndWait();
    } catch (const std::exception& e) {
        Engine::Scene::Log::Error(std::string("could not save on ") + why + ": " + e.what());
    }
}

// The engine services of one run, installed from before the scene loads until after it is gone:
// the store, the SDK stand-ins and their settings.
struct RunServices {
    std::optional<Engine::Storage::KeyValueStore> store;
    std::optional<Engine::Storage::KeyValueStore::ScopedInstance> installedStore;
    std::optional<Engine::Sdk::SdkConfig> sdkConfig;
    std::optional<Engine::Sdk::SdkConfig::ScopedInstance> installedConfig;
    std::optional<Engine::Sdk::AnalyticsSdk> analytics;
    std::optional<Engine::Sdk::AnalyticsSdk::ScopedInstance> installedAnalytics;
    std::optional<Engine::Sdk::AttributionSdk> attribution;
    std::optional<Engine::Sdk::LocalAdNetwork> adNetwork;
};

// A store that cannot be opened stops the start (the exception), except where the platform goes on
// without saving: the run then keeps its progress in memory only.
void OpenStore(RunServices& s, const std::string& path) {
    try {
        s.store.emplace(path);
    } catch (const std::exception& e) {
        if (!Engine::Storage::Durability::RunsOnWithoutStore()) {
            throw;
        }
        Engine::Scene::Log::Error(std::string(e.what()) + ": this run does not save");
        Engine::Storage::Durability::RunWithoutSaving(e.what());
        s.store.emplace(":memory:");
    }
}

// False, after printing why, when the SDK settings cannot be read.
bool InstallServices(RunServices& s, const std::string& dataDir, const Options& options,
                     unsigned long long seed) {
    OpenStore(s, dataDir + "/prefs.sqlite3");
    s.installedStore.emplace(*s.store);

    // The SDK stand-ins start before the scene loads, as the real ones would at launch.
    try {
        s.sdkConfig = Engine::Sdk::SdkConfig::Load(ContentFile("sdk-config.json"));
    } catch (const std::exception& e) {
        std::cerr << "tendril: " << e.what() << '\n';
        return false;
    }
    s.installedConfig.emplace(*s.sdkConfig);
    s.installedAnalytics.emplace(s.analytics.emplace());
    s.analytics->SetDataDir(dataDir);
    Codebase::Integrations::Analytics::AnalyticsActivator::Activate();

    s.attribution.emplace();
    s.attribution->SetDataDir(dataDir);
    Engine::Sdk::AdNetworkSettings adSettings = s.sdkConfig->AdNetwork;
    if (options.AdsNoFill) {
        adSettings.FillRate = 0.0f;
    }
    // Its own generator, so the ads leave the game's random sequence alone.
    s.adNetwork.emplace(adSettings, seed);
    return true;
}

// Scripted input and the bot outlive the scene whose hooks they run in.
struct RunInput {
    std::optional<InputScript> script;
    std::optional<InputRecorder> recorder;
    Autoplay bot;
    CoverProbe probe;
};

// False, after printing why, when the script cannot be read or cannot play in this run.
bool LoadInput(RunInput& input, const Options& options) {
    if (!options.InputFile.empty()) {
        try {
            input.script = InputScript::Load(options.InputFile);
        } catch (const std::exception& e) {
            std::cerr << "tendril: " << e.what() << '\n';
            return false;
        }
        // A window steps its own frame times, so only a headless run can step the script's.
        if (input.script->CountsFrames() && !options.Headless) {
            std::cerr << "tendril: " << options.InputFile
                      << " counts frames (a recording); replay it with --headless\n";
            return false;
        }
    }
    if (!options.RecordFile.empty()) {
        // Found now rather than after the whole run it would record.
        try {
            InputRecorder::CheckTarget(options.RecordFile);
        } catch (const std::exception& e) {
            std::cerr << "tendril: " << e.what() << '\n';
            return false;
        }
        input.recorder.emplace();
        if (input.script) {
            input.script->RecordTo(&*input.recorder);
        }
    }
    return true;
}

// Window runs sound through the device when there is one; headless runs, benchmarks and a
// machine without sound keep the scene's silent speaker.
struct RunAudio {
    Engine::Audio::Mixer mixer;
    std::optional<Engine::Audio::AudioDevice> device;
    std::optional<Engine::Audio::Speaker> speaker;
};

void InstallAudio(RunAudio& audio, const Options& options) {
    if (!options.Headless && !options.Windowed.Benching()) {
        audio.device.emplace(audio.mixer);
        if (audio.device->IsOpen()) {
            audio.speaker.emplace(audio.mixer);
        }
    }
}

// Desktop players steer with W/A/S/D, the arrow keys or a gamepad's left stick through the same
// joystick input; a stick that is pushed wins over the keys.
void SteerWithKeys(Engine::Scene::Scene& scene, std::optional<InputRecorder>& recorder) {
    scene.AddHook(Engine::Scene::Scene::Hook::BeforeUpdate, [&recorder] {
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

// A recording steps its frames' lengths until they run out (or --seconds of them); other
// headless runs step --seconds of fixed frames.
Engine::Platform::FrameClock HeadlessClock(const std::optional<InputScript>& script, const Options& options) {
    using Engine::Platform::FrameClock;
    if (script && !script->Frames().empty()) {
        return FrameClock::Recorded(script->Frames(), options.Seconds.value_or(HUGE_VAL));
    }
    // A headless bench steps its --bench-frames fixed frames, whatever --seconds says.
    const int benchFrames = options.Windowed.BenchFrames;
    return FrameClock::Fixed(
        HeadlessStep, benchFrames > 0
                          ? benchFrames
                          : static_cast<int>(std::llround(options.Seconds.value_or(10.0) / HeadlessStep)));
}

// Whatever the store still holds pending (the game's DataVars), waited for like the last save; a
// store that cannot be written costs those writes, never the report.
void FlushAtQuit(Engine::Storage::KeyValueStore& store) {
    try {
        store.FlushAndWait();
    } catch (const std::exception& e) {
        Engine::Scene::Log::Error(std::string("could not write the store at quit: ") + e.what());
    }
}

void PrintFindings(const CoverProbe& probe) {
    std::cout << probe.Summary() << '\n';
    std::cout << probe.EnemySummary() << '\n';
    std::cout << probe.GeometrySummary() << '\n';
    for (const std::string& line : probe.Findings()) {
        std::cout << "  " << line << '\n';
    }
}

}  // namespace

// What one run holds, in the order it is made (and so unmade in reverse).
struct Launcher::State {
    explicit State(const Options& o) : options(o) {}

    int Start();
    void BuildScene();
    WindowOptions WindowRunOptions();
    Engine::Platform::LoopSettings HeadlessSettings();
    int Finish();

    Options options;
    std::string dataDir;
    // Held until everything else of the run is gone, the store closed among them.
    std::optional<DataDirLock> lock;
    std::optional<DebugToStderr> debugLines;
    std::shared_ptr<const Level::LevelData> level;
    RunServices services;
    RunInput input;
    RunAudio audio;
    RunFacts facts;
    int exitCode = 0;
    std::optional<Engine::Scene::Scene> scene;
    // The run's one loop: its own in a headless run, the window's otherwise.
    std::optional<Engine::Platform::FrameLoop> headless;
    std::optional<BenchTimes> headlessBench;  // each step's time, with --headless --bench-frames
    std::optional<WindowRun> window;
};

int Launcher::State::Start() {
    using namespace Engine::Scene;
    dataDir = ResolveDataDir(options.DataDir);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        std::cerr << "tendril: cannot create the data dir " << dataDir << ": " << ec.message() << '\n';
        return 1;
    }
    // Before the log opens, so a refused start leaves the running game's log alone.
    lock.emplace(dataDir);
    if (!lock->Refusal().empty()) {
        std::cerr << "tendril: " << lock->Refusal() << '\n';
        return 1;
    }
    Log::SetFile(dataDir + "/tendril.log");
    if (!lock->Trouble().empty()) {
        Log::Error(lock->Trouble() + ": nothing stops a second game on this data dir");
    }
    // The per-hit lines would flood the terminal; the log file keeps them all.
    debugLines.emplace(options.Verbose);

    level = Level::LevelLoader::LoadOrReport(
        options.LevelFile.empty() ? ContentFile("level.json") : options.LevelFile, std::cerr);
    if (!level) {
        return 2;
    }
    const auto seed = options.Seed.value_or(
        static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()));
    if (!InstallServices(services, dataDir, options, seed)) {
        return 2;
    }
    Random::InitState(seed);
    Time::Reset();
    InstallQuitHandlers();
    if (!LoadInput(input, options)) {
        return 2;
    }
    InstallAudio(audio, options);

    BuildScene();
    if (options.Headless) {
        headless.emplace(*scene, HeadlessClock(input.script, options), HeadlessSettings());
    } else {
        window.emplace(*scene, WindowRunOptions());
    }
    return 0;
}

void Launcher::State::BuildScene() {
    Engine::Scene::Scene& built = scene.emplace();
    // The run's services that are the scene's, installed before it is built (the speaker before
    // the scene makes its clips).
    built.Install<Engine::Sdk::AttributionSdk>(*services.attribution);
    built.Install<Engine::Sdk::MediationSdk>(*services.adNetwork);
    if (audio.speaker) {
        built.Install<Engine::Audio::Speaker>(*audio.speaker);
    }
    Level::LevelBuilder::Build(built, level);
    if (input.script) {
        input.script->Attach(*scene);
    }
    if (options.CoverProbe) {
        input.probe.Attach(*scene);
    }
    if (options.Autoplay) {
        input.bot.Attach(*scene);
    } else if (!input.script && !options.Headless) {
        SteerWithKeys(*scene, input.recorder);
    }
}

Engine::Platform::LoopSettings Launcher::State::HeadlessSettings() {
    Engine::Platform::LoopSettings loop;
    loop.QuitRequested = [] { return quitRequested.load(); };
    if (input.script) {
        // What a window's loop hands over before a step, the quit frame included.
        loop.AfterEvents = [this] { input.script->BeforeStep(*scene, Engine::Scene::Time::frameCount); };
    }
    if (options.Windowed.BenchFrames > 0) {
        headlessBench.emplace(static_cast<std::size_t>(options.Windowed.BenchFrames));
        loop.OnFrame = [this](const Engine::Platform::FrameTiming& t) { headlessBench->Add(t.StepSeconds); };
    }
    return loop;
}

WindowOptions Launcher::State::WindowRunOptions() {
    WindowOptions window = options.Windowed;
    window.Loop.MaxSeconds = options.Seconds.value_or(0.0);
    window.Loop.OnFocusLost = [] { SaveNow("focus loss"); };
    window.Loop.QuitRequested = [] { return quitRequested.load(); };
    if (input.script) {
        window.Loop.BeforeStep = [this] {
            input.script->BeforeStep(*scene, Engine::Scene::Time::frameCount);
        };
    }
    if (input.recorder) {
        window.Loop.OnInput = [this](const Engine::Platform::LoopInput& in) { input.recorder->Input(in); };
        window.Loop.OnFrame = [this](const Engine::Platform::FrameTiming& t) {
            input.recorder->Frame(t.UnscaledStep);
        };
    }
    window.CacheDir = dataDir;
    return window;
}

int Launcher::State::Finish() {
    if (window) {
        exitCode = window->Finish();
    }
    window.reset();
    headless.reset();
    if (headlessBench) {
        std::printf("bench: %zu headless frames, nothing drawn\n", headlessBench->Count());
        headlessBench->Print("simulation");
        std::fflush(stdout);
    }
    facts.Frames = Engine::Scene::Time::frameCount;
    SaveNow("quit");
    FlushAtQuit(*services.store);
    if (options.CoverProbe) {
        PrintFindings(input.probe);
    }
    if (!options.ReportFile.empty()) {
        WriteReport(options.ReportFile, *scene, facts);
    }
    if (input.recorder) {
        try {
            input.recorder->Write(options.RecordFile);
        } catch (const std::exception& e) {
            std::cerr << "tendril: " << e.what() << '\n';
            exitCode = exitCode == 0 ? 1 : exitCode;
        }
    }
    scene.reset();
    Codebase::Core::World::Clear();
    return exitCode;
}

Launcher::Launcher(const Options& options) : state_(std::make_unique<State>(options)) {}

Launcher::~Launcher() = default;

int Launcher::Start() {
    return state_->Start();
}

bool Launcher::Frame() {
    return state_->window ? state_->window->Frame() : state_->headless->RunFrame();
}

int Launcher::Finish() {
    return state_->Finish();
}

void Launcher::KeepProgress(const char* why) {
    SaveNow(why);
    try {
        state_->services.store->Flush();
    } catch (const std::exception& e) {
        Engine::Scene::Log::Error(std::string("could not write the store on ") + why + ": " + e.what());
    }
}

Engine::Scene::Scene* Launcher::GetScene() {
    return state_->scene ? &*state_->scene : nullptr;
}

int Run(const Options& options) {
    Launcher launcher(options);
    if (const int failed = launcher.Start()) {
        return failed;
    }
    while (launcher.Frame()) {
    }
    return launcher.Finish();
}

}  // namespace App
