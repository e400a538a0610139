#pragma once
// A small fight scene for the game's tests: the fixture level tests/fixtures/arena.json (a flat
// field, the player's start, the firecamp, one melee kind ("Enemy") that stands still) with the spawners and
// gates a test adds before Load, built by the level's own builder. The store and the analytics sink
// live in memory, so the arena must outlive the scene it loads (members are declared in that order).
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "Codebase/Buildings/FirecampSystem.h"
#include "Codebase/Core/World.h"
#include "Codebase/Enemy/ArmorConfig.h"
#include "Codebase/Enemy/EnemiesModel.h"
#include "Codebase/Enemy/EnemySpawner.h"
#include "Codebase/Enemy/EnemySpawnerConfig.h"
#include "Codebase/Enemy/EnemyUnit.h"
#include "Codebase/Gates/Gate.h"
#include "Codebase/Player/Inventory/ItemConfig.h"
#include "Codebase/Player/Inventory/ItemModel.h"
#include "Codebase/Player/Inventory/ItemSlotModel.h"
#include "Codebase/Player/PlayerModel.h"
#include "Codebase/Player/PlayerUnit.h"
#include "Codebase/TestItems.h"
#include "Codebase/Unit/Stat.h"
#include "Codebase/Unit/StatModifier.h"
#include "Engine/Navigation/NavMeshSettings.h"
#include "Engine/Scene/Log.h"
#include "Engine/Scene/Random.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Time.h"
#include "Engine/Sdk/AnalyticsSdk.h"
#include "Engine/Storage/KeyValueStore.h"
#include "FixtureFile.h"
#include "Level/LevelBuilder.h"

namespace Tests {

using Codebase::Enemy::ArmorConfig;
using Codebase::Enemy::EnemySpawnerConfig;
using Codebase::Player::Inventory::ItemSlotModel;
using Engine::Scene::Vector2;
using Engine::Scene::Vector3;

class Arena {
public:
    using Json = nlohmann::ordered_json;

    // A fresh device for every arena: the store (unless a file is given) and the analytics sink
    // live in memory.
    Engine::Storage::KeyValueStore store;
    Engine::Storage::KeyValueStore::ScopedInstance installedStore{store};
    Engine::Sdk::AnalyticsSdk analytics;
    Engine::Sdk::AnalyticsSdk::ScopedInstance installedAnalytics{analytics};

    static constexpr float Frame = 1.0f / 60.0f;
    // The spawner of the fixture that spawns nobody; its settings are the plain melee kind.
    static constexpr const char* Kennel = "Kennel";

    Arena() : Arena(":memory:") {}
    explicit Arena(const std::string& storePath) : store(storePath), level(FixtureDocument("arena.json")) {
        Codebase::Core::World::Clear();
        Engine::Scene::Time::Reset();
        Engine::Scene::Random::InitState(7);
        // Every hit writes a debug line; tests read them through captures.
        Engine::Scene::Log::SetQuiet(true);
    }

    ~Arena() {
        scene.reset();
        Codebase::Core::World::Clear();
        Engine::Scene::Log::SetQuiet(false);
    }
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    // Before Load: a spawner of the plain melee kind (see the fixture's kennel). The entry stays
    // open to changes in the level format's terms until Load.
    Json& AddSpawner(std::string name, Vector3 position, int count = 1, std::vector<std::string> gates = {}) {
        Json entry = level["spawners"].at(0);
        entry["name"] = std::move(name);
        entry["position"] = {position.x, position.y, position.z};
        entry["count"] = count;
        entry["gates"] = gates;
        spawners.push_back(std::move(entry));
        return spawners.back();
    }
    // Before Load: a closed gate in the far corner, out of everyone's way. A level's every gate is
    // opened by some spawner: add one that names it.
    void AddGate(std::string name) {
        const float z = -45.0f + 3.0f * static_cast<float>(level["gates"].size());
        level["gates"].push_back(
            Json{{"name", std::move(name)}, {"position", {45, 1.5, z}}, {"size", {1, 3, 1}}});
    }
    // Before Load: the base value of one of the player's start stats.
    Json& PlayerStatBase(const std::string& type) {
        for (Json& stat : level["player"]["stats"]) {
            if (stat["type"] == type) {
                return stat["base"];
            }
        }
        throw std::invalid_argument("the arena's player has no stat " + type);
    }

    // Before Load: a service the scene gets as its T before it is built (Scene::Install). It must
    // outlive the arena's scene.
    template <class T>
    void Install(std::type_identity_t<T>& service) {
        installs.push_back([&service](Engine::Scene::Scene& s) { s.Install<T>(service); });
    }

    void Load() {
        for (const Json& spawner : spawners) {
            level["spawners"].push_back(spawner);
        }
        spawners.clear();
        scene = std::make_unique<Engine::Scene::Scene>();
        for (const auto& install : installs) {
            install(*scene);
        }
        Level::LevelBuilder::Build(*scene, CheckedLevel(level, "arena.json"), navigation);
        firecamp = scene->Find("Firecamp")->GetComponent<Codebase::Buildings::FirecampSystem>();
        if (!withPlayerAttack) {
            scene->Find("PlayerAttack")->SetActive(false);
        }
    }

    void Step(int frames = 1, float dt = Frame) {
        for (int i = 0; i < frames; ++i) {
            scene->Step(dt);
        }
    }
    // Whole frames of `dt` adding up to `seconds` (rounded to the nearest frame).
    void Run(float seconds, float dt = Frame) { Step(static_cast<int>(seconds / dt + 0.5f), dt); }

    Codebase::Player::PlayerModel& Model() const {
        return Codebase::Core::World::Require<Codebase::Player::PlayerModel>();
    }
    Codebase::Player::PlayerUnit& Player() const { return Model().RequireUnit(); }
    Codebase::Enemy::EnemiesModel& Enemies() const {
        return Codebase::Core::World::Require<Codebase::Enemy::EnemiesModel>();
    }
    // The i-th spawner the test added (the kennel comes first in the level).
    Codebase::Enemy::EnemySpawner& Spawner(std::size_t i = 0) const {
        return SpawnerNamed(level["spawners"].at(i + 1)["name"].get<std::string>());
    }
    Codebase::Enemy::EnemySpawner& SpawnerNamed(const std::string& name) const {
        return *scene->Find(name)->GetComponent<Codebase::Enemy::EnemySpawner>();
    }
    // After Load: the spawner's settings as a copy it uses from now on, for what the level format
    // cannot say (spoiled data the loader would refuse, for instance).
    EnemySpawnerConfig& SpawnerSettings(std::size_t i = 0) {
        auto& spawner = Spawner(i);
        auto copy = std::make_shared<EnemySpawnerConfig>(*spawner.config);
        spawner.config = copy;
        return *copy;
    }
    Codebase::Enemy::EnemyUnit& EnemyAt(std::size_t i) const { return *Enemies().Enemies.at(i).Get(); }
    Codebase::Gates::Gate* GateNamed(const std::string& name) const {
        Engine::Scene::GameObject* gate = scene->Find(name);
        return gate != nullptr ? gate->GetComponent<Codebase::Gates::Gate>() : nullptr;
    }

    // After Load: a copy of the plain melee kind's settings, for enemies a test makes itself.
    std::shared_ptr<EnemySpawnerConfig> EnemyKind() const {
        return std::make_shared<EnemySpawnerConfig>(*SpawnerNamed(Kennel).config);
    }
    const Engine::Scene::Template& EnemyTemplate() const { return *SpawnerNamed(Kennel).config->Template; }
    std::shared_ptr<const ItemConfig> StartingWeapon() const { return Model().Config()->StartingWeapon; }
    Vector3 FirecampPosition() const { return firecamp->GetTransform().Position(); }

    // Puts a unit's transform there; its agent follows from the next navigation step.
    static void Place(Codebase::Unit::UnitCore& unit, Vector3 position) {
        unit.GetTransform().SetPosition(position);
    }
    static Vector3 Where(const Codebase::Unit::UnitCore& unit) { return unit.GetTransform().Position(); }

    // The fixture level, patched by the test before Load.
    Json level;
    // Without it the player never picks nor drops a target: the test chooses it.
    bool withPlayerAttack = true;
    // Before Load: how the navigation mesh is built and its crowd runs.
    Engine::Navigation::NavMeshSettings navigation = CoarseMesh();

    // Set by Load.
    Codebase::Buildings::FirecampSystem* firecamp = nullptr;
    std::unique_ptr<Engine::Scene::Scene> scene;

private:
    static Engine::Navigation::NavMeshSettings CoarseMesh() {
        Engine::Navigation::NavMeshSettings coarse;
        coarse.CellSize = 0.5f;  // flat ground needs no detail, and tests build many meshes
        return coarse;
    }

    std::deque<Json> spawners;  // added, not yet in the level; a deque keeps handed-out entries valid
    std::vector<std::function<void(Engine::Scene::Scene&)>> installs;
};

}  // namespace Tests
