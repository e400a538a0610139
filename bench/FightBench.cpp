// One frame of the fight: every per-frame and late step of the game's combat (enemy steps and
// behaviour, the player's attack, regeneration, spawners, firecamp, gates) and the crowd that moves
// the agents, on the test arena level patched to 50 to 20,000 enemies of which a tenth fight the player.
// No rendering. Also the same arena with nobody fighting (every frame must then allocate nothing),
// and the crowd alone with the same agents for comparison. Only benchmark definitions here.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "AllocationCounter.h"
#include "Codebase/Core/SaveSystem.h"
#include "Codebase/Core/World.h"
#include "Codebase/Enemy/EnemiesModel.h"
#include "Codebase/Enemy/EnemySpawner.h"
#include "Codebase/Player/PlayerAttackSystem.h"
#include "Codebase/Unit/UnitDamageSystem.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Scene/Log.h"
#include "Engine/Scene/Random.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Time.h"
#include "Engine/Sdk/AnalyticsSdk.h"
#include "Engine/Storage/KeyValueStore.h"
#include "FixtureFile.h"
#include "Level/LevelBuilder.h"

namespace {

using namespace Engine::Scene;
using Codebase::Core::World;

constexpr float Frame = 1.0f / 60.0f;
constexpr int GroupSize = 10;         // enemies per spawner
constexpr float FighterRing = 8.0f;   // fighting spawners stand this far from the player
constexpr float GridSpacing = 20.0f;  // between the other spawners
constexpr float GridStart = 60.0f;    // the other spawners start this far away, beyond any aggro
constexpr float EnemySpeed = 3.5f;

// Where the spawners stand: the fighting ones on a ring round the player at the origin, the rest on
// a grid far off.
std::vector<Vector3> SpawnerPositions(int spawners, int fighting) {
    std::vector<Vector3> out;
    for (int i = 0; i < fighting; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(fighting);
        out.emplace_back(FighterRing * std::cos(a), 0.0f, FighterRing * std::sin(a));
    }
    const int others = spawners - fighting;
    const int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(others)))));
    for (int i = 0; i < others; ++i) {
        out.emplace_back(GridSpacing * (static_cast<float>(i % side) - 0.5f * static_cast<float>(side - 1)),
                         0.0f, GridStart + GridSpacing * static_cast<float>(i / side));
    }
    return out;
}

// A walkable rectangle 15 units beyond every point and at least 30 around the origin.
nlohmann::ordered_json GroundAround(const std::vector<Vector3>& points) {
    Vector3 lo(-30.0f), hi(30.0f);
    for (const Vector3& p : points) {
        lo = glm::min(lo, p - Vector3(15.0f));
        hi = glm::max(hi, p + Vector3(15.0f));
    }
    const Vector3 c = 0.5f * (lo + hi);
    return {{"areas", {{{"center", {c.x, 0.0f, c.z}}, {"size", {hi.x - lo.x, hi.z - lo.z}}}}}};
}

Engine::Navigation::LevelGeometry GroundGeometry(const std::vector<Vector3>& points) {
    const auto area = GroundAround(points)["areas"][0];
    Engine::Navigation::LevelGeometry level;
    level.Ground.push_back({Vector3(area["center"][0].get<float>(), 0.0f, area["center"][2].get<float>()),
                            Vector2(area["size"][0].get<float>(), area["size"][1].get<float>())});
    return level;
}

Engine::Navigation::NavMeshSettings CoarseMesh(int agents) {
    Engine::Navigation::NavMeshSettings s;
    s.CellSize = 0.5f;  // flat ground: a coarse grid gives the same mesh, much faster
    s.MaxAgents = agents + 16;
    return s;
}

// The arena: the test fixture arena.json patched into a fight: the player with a sword standing at
// the origin with enough health never to fall, spawners of ten enemies each, a firecamp and a gate
// out of the way, built by the level's own builder.
nlohmann::ordered_json FightLevel(const std::vector<Vector3>& positions, int fighting) {
    auto level = Tests::FixtureDocument("arena.json");
    auto& player = level["player"];
    player["spawnPoint"] = {0, 0, 0};
    player["slots"] = {{{"slotType", "Weapon"}, {"unlocked", true}}};
    for (auto& stat : player["stats"]) {
        const std::string type = stat["type"];
        if (type == "Health") {
            stat["base"] = 1e12;
        } else if (type == "HealthRegen") {
            stat["base"] = 1;
        } else if (type == "AttackRange") {
            stat["base"] = 4;
        }
    }
    level["armors"]["hide"] = {{{"type", "Stabbing"}, {"resist", 0.1}}};
    level["enemies"]["Enemy"]["agent"]["speed"] = EnemySpeed;
    auto kind = level["spawners"].at(0);
    level["spawners"] = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        auto spawner = kind;
        spawner["name"] = "Spawner" + std::to_string(i);
        spawner["position"] = {positions[i].x, 0.0f, positions[i].z};
        spawner["spawnArea"] = {8, 8};
        spawner["count"] = GroupSize;
        // Tough enough, and back soon enough, that the fighting share holds through the run.
        spawner["stats"][0]["base"] = 400;
        spawner["cooldown"] = 1;
        spawner["aggroRange"] = static_cast<int>(i) < fighting ? 20 : 5;
        level["spawners"].push_back(spawner);
    }
    // Guarded by the farthest spawner, whose enemies never fight.
    level["gates"] = {{{"name", "Gate"}, {"position", {-25, 1.5, 25}}, {"size", {1, 3, 1}}}};
    level["spawners"].back()["gates"] = {"Gate"};
    level["firecamp"] = {{"position", {-20, 0, -20}}, {"radius", 4}, {"regen", 0.1}};
    level["ground"] = GroundAround(positions);
    return level;
}

// A fresh folder for the run's files, removed afterwards.
struct TempDir {
    std::string path;
    TempDir() {
        const auto base = std::filesystem::temp_directory_path() / "tendril_fight_bench_XXXXXX";
        std::string pattern = base.string();
        path = mkdtemp(pattern.data()) != nullptr ? pattern : std::filesystem::temp_directory_path().string();
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove(std::filesystem::path(path) / Engine::Sdk::AnalyticsSdk::FileName, ec);
        std::filesystem::remove(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

class FightArena {
public:
    Engine::Storage::KeyValueStore store{":memory:"};
    Engine::Storage::KeyValueStore::ScopedInstance installedStore{store};
    TempDir dataDir;
    Engine::Sdk::AnalyticsSdk analytics;
    Engine::Sdk::AnalyticsSdk::ScopedInstance installedAnalytics{analytics};

    FightArena(int enemies, double fightingShare, bool hitEffects) {
        World::Clear();
        Time::Reset();
        Random::InitState(1);
        Log::SetQuiet(true);
        // Lines go to a file as in the game; kept in memory, every line would be a new string.
        analytics.SetDataDir(dataDir.path);

        const int spawnerCount = std::max(1, enemies / GroupSize);
        const int fighting = static_cast<int>(std::lround(fightingShare * spawnerCount));
        const auto level =
            Tests::CheckedLevel(FightLevel(SpawnerPositions(spawnerCount, fighting), fighting), "arena.json");

        scene = std::make_unique<Scene>();
        // Around the navigation step, which the NavMesh hooks in when it wakes: registered before
        // and after it, these two time the crowd within the frame.
        scene->AddHook(Scene::Hook::AfterUpdate, [this] { crowdStart = std::chrono::steady_clock::now(); });
        Level::LevelBuilder::Build(*scene, level, CoarseMesh(enemies + 1));
        scene->AddHook(Scene::Hook::AfterUpdate, [this] {
            crowdSeconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - crowdStart).count();
        });
        if (!hitEffects) {
            scene->Find("PlayerAttack")->GetComponent<Codebase::Player::PlayerAttackSystem>()->hitVfx =
                nullptr;
        }
        nav = Engine::Navigation::NavMesh::Of(*scene);
        for (int i = 0; i < spawnerCount; ++i) {
            spawners.push_back(
                scene->Find("Spawner" + std::to_string(i))->GetComponent<Codebase::Enemy::EnemySpawner>());
        }
        damage = World::Get<Codebase::Unit::UnitDamageSystem>();
        saves = &World::Require<Codebase::Core::SaveSystem>();
        enemiesModel = World::Get<Codebase::Enemy::EnemiesModel>();
    }

    ~FightArena() {
        scene.reset();
        World::Clear();
        Log::SetQuiet(false);
    }
    FightArena(const FightArena&) = delete;
    FightArena& operator=(const FightArena&) = delete;

    void Step() { scene->Step(Frame); }
    // A frame in which a whole second of real time passes: sixty of them make a minute of play
    // time, whose report writes its store keys for the first time.
    void StepASecond() { scene->Step(Frame, 1.0f); }

    // What happened so far; a frame in which none of them changed is a quiet frame. Autosaves and
    // analytics reports are counted apart: their frames are bookkeeping frames, not quiet ones.
    struct Tally {
        long hits = 0;
        long kills = 0;
        long spawns = 0;
        long bookkeeping = 0;

        bool SameFight(const Tally& o) const {
            return hits == o.hits && kills == o.kills && spawns == o.spawns;
        }
    };
    Tally Count() const {
        Tally t;
        t.bookkeeping = saves->SaveCount();
        for (const auto& [name, count] : analytics.CountsByName()) {
            t.bookkeeping += count;
        }
        t.hits = damage->HitCount();
        for (const auto* s : spawners) {
            t.kills += s->KillCount();
        }
        t.spawns = static_cast<long>(enemiesModel->Enemies.size()) + t.kills;
        return t;
    }

    double CrowdSeconds() const { return crowdSeconds; }
    Engine::Navigation::NavMesh& Nav() const { return *nav; }
    const std::vector<Codebase::Enemy::EnemySpawner*>& Spawners() const { return spawners; }

private:
    std::unique_ptr<Scene> scene;
    Engine::Navigation::NavMesh* nav = nullptr;
    std::vector<Codebase::Enemy::EnemySpawner*> spawners;
    Codebase::Unit::UnitDamageSystem* damage = nullptr;
    const Codebase::Core::SaveSystem* saves = nullptr;
    Codebase::Enemy::EnemiesModel* enemiesModel = nullptr;
    std::chrono::steady_clock::time_point crowdStart;
    double crowdSeconds = 0.0;
};

// Frames of the arena after thirteen seconds of warm-up (pools grown, fights under way, first-run
// hints gone) including a minute of play time. Reports the
// time per frame and per enemy, the crowd's share of it, heap allocations per frame overall and in
// quiet frames (no hit, death, spawn, autosave or analytics report) and in autosave or report frames,
// and how eventful the frames were.
void RunFight(benchmark::State& state, double fightingShare, bool hitEffects) {
    const int enemies = static_cast<int>(state.range(0));
    FightArena arena(enemies, fightingShare, hitEffects);
    // Twelve seconds: past the first-run hints too, which dismiss themselves (a UI event) then.
    for (int i = 0; i < 720; ++i) {
        arena.Step();
    }
    // Every store key and buffer exists after the first minute of play, as in any longer run.
    for (int i = 0; i < 60; ++i) {
        arena.StepASecond();
    }
    const double crowdBefore = arena.CrowdSeconds();
    const FightArena::Tally start = arena.Count();
    double seconds = 0.0;
    std::uint64_t quietFrames = 0;
    std::uint64_t quietAllocations = 0;
    std::uint64_t bookkeepingFrames = 0;
    std::uint64_t bookkeepingAllocations = 0;
    std::uint64_t frames = 0;
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            const FightArena::Tally before = arena.Count();
            const std::uint64_t allocatedBefore = Bench::AllocationCount();
            const auto t0 = std::chrono::steady_clock::now();
            arena.Step();
            const auto t1 = std::chrono::steady_clock::now();
            const std::uint64_t allocated = Bench::AllocationCount() - allocatedBefore;
            const FightArena::Tally after = arena.Count();
            const double s = std::chrono::duration<double>(t1 - t0).count();
            state.SetIterationTime(s);
            seconds += s;
            ++frames;
            if (!after.SameFight(before)) {
                continue;
            }
            if (after.bookkeeping != before.bookkeeping) {
                ++bookkeepingFrames;
                bookkeepingAllocations += allocated;
            } else {
                ++quietFrames;
                quietAllocations += allocated;
            }
        }
    }
    const FightArena::Tally end = arena.Count();
    const double n = static_cast<double>(std::max<std::uint64_t>(frames, 1));
    state.counters["enemies"] = static_cast<double>(enemies);
    state.counters["us/enemy"] = seconds / n * 1e6 / enemies;
    state.counters["crowd%"] = 100.0 * (arena.CrowdSeconds() - crowdBefore) / std::max(seconds, 1e-12);
    state.counters["hits/frame"] = static_cast<double>(end.hits - start.hits) / n;
    state.counters["kills/frame"] = static_cast<double>(end.kills - start.kills) / n;
    state.counters["quiet_frames"] = static_cast<double>(quietFrames);
    state.counters["offstage"] = static_cast<double>(arena.Nav().OffstageCount());
    const auto perFrame = [](std::uint64_t allocations, std::uint64_t frames) {
        return frames == 0 ? 0.0 : static_cast<double>(allocations) / static_cast<double>(frames);
    };
    state.counters["allocs/quiet"] = perFrame(quietAllocations, quietFrames);
    state.counters["allocs/save"] = perFrame(bookkeepingAllocations, bookkeepingFrames);
}

void FightFrame(benchmark::State& state) {
    RunFight(state, 0.1, true);
}
// A fixed number of timed frames per size, a few seconds' worth at each: one run of the arena, the
// same frames every time, and so many that a stretch slowed by the machine's other work barely
// moves the ratios between sizes.
const bool fightFrameRegistered = [] {
    for (const auto& [enemies, frames] :
         {std::pair{50, 30000}, {500, 36000}, {5000, 4000}, {10000, 1800}, {20000, 900}}) {
        benchmark::RegisterBenchmark("FightFrame", FightFrame)
            ->Arg(enemies)
            ->Iterations(frames)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

// The same fight without hit effects. An effect is destroyed 3 s after its hit, and while such a
// destruction is pending the scene's end-of-frame step allocates; without them a quiet frame must
// allocate nothing.
void FightFrameNoHitEffects(benchmark::State& state) {
    RunFight(state, 0.1, false);
}
BENCHMARK(FightFrameNoHitEffects)
    ->Arg(50)
    ->Arg(500)
    ->Arg(5000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Nobody fights: every frame is quiet and must allocate nothing.
void PatrolFrame(benchmark::State& state) {
    RunFight(state, 0.0, true);
}
BENCHMARK(PatrolFrame)->Arg(50)->Arg(500)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The crowd alone with the same agents: the arena's enemies as bare agents at the same places and
// speed, a tenth walking to the player's spot and the rest to a new point of their area every 1 to
// 7 s, as the behaviour would send them. It is the plain crowd, every agent avoiding at full
// quality all the time: the yardstick the game's frame is held against.
void CrowdAlone(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    const int spawners = std::max(1, enemies / GroupSize);
    const int fighting = static_cast<int>(std::lround(0.1 * spawners));
    const std::vector<Vector3> positions = SpawnerPositions(spawners, fighting);
    Time::Reset();
    Random::InitState(1);
    struct Walker {
        Engine::Navigation::NavMeshAgent* agent;
        Vector3 centre;
        bool chases;
        float timer;
    };
    std::vector<Walker> walkers;
    Scene scene;
    scene.Load([&](Scene& s) {
        auto settings = CoarseMesh(enemies + 1);
        settings.AvoidEverywhere = true;
        s.CreateObject("Navigation")
            .AddComponent<Engine::Navigation::NavMesh>(GroundGeometry(positions), settings);
        for (int i = 0; i < spawners * GroupSize; ++i) {
            const Vector3 centre = positions[static_cast<std::size_t>(i / GroupSize)];
            auto& obj = s.CreateObject("Enemy" + std::to_string(i));
            obj.GetTransform().SetPosition(
                centre + Vector3(Random::Range(-4.0f, 4.0f), 0, Random::Range(-4.0f, 4.0f)));
            auto& agent = obj.AddComponent<Engine::Navigation::NavMeshAgent>();
            agent.speed = EnemySpeed;
            walkers.push_back(Walker{&agent, centre, i / GroupSize < fighting, 0.0f});
        }
    });
    auto frame = [&] {
        for (Walker& w : walkers) {
            if (w.chases) {
                if (!w.agent->HasPath()) {
                    w.agent->SetDestination(Vector3(0.0f));
                }
            } else if ((w.timer -= Frame) <= 0.0f) {
                w.timer = static_cast<float>(Random::Range(1, 8));
                w.agent->SetDestination(w.centre +
                                        Vector3(Random::Range(-4.0f, 4.0f), 0, Random::Range(-4.0f, 4.0f)));
            }
        }
        scene.Step(Frame);
    };
    for (int i = 0; i < 600; ++i) {
        frame();
    }
    double seconds = 0.0;
    std::uint64_t frames = 0;
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            frame();
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            state.SetIterationTime(s);
            seconds += s;
            ++frames;
        }
    }
    state.counters["enemies"] = static_cast<double>(enemies);
    state.counters["us/enemy"] =
        seconds / static_cast<double>(std::max<std::uint64_t>(frames, 1)) * 1e6 / enemies;
}
BENCHMARK(CrowdAlone)->Arg(50)->Arg(500)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
