#pragma once
// A small fight scene for the game's tests: a flat navmesh, the real boot sequence with small
// authored data, a firecamp, the player's factory with a small player template, the two attack
// systems, and the spawners and gates a test adds before Load. Everything authored is owned here,
// so the arena must outlive the scene it loads (members are declared in that order).
#include <memory>
#include <string>
#include <vector>

#include "Codebase/Buildings/FirecampSystem.h"
#include "Codebase/Camera/CameraFollowSystem.h"
#include "Codebase/Core/Boot.h"
#include "Codebase/UI/Hud.h"
#include "Engine/Render/Camera.h"
#include "Engine/Sdk/AnalyticsSdk.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Codebase/Core/World.h"
#include "Codebase/Enemy/EnemiesModel.h"
#include "Codebase/Enemy/EnemyAttackSystem.h"
#include "Codebase/Enemy/EnemySpawner.h"
#include "Codebase/Enemy/EnemyUnit.h"
#include "Codebase/Gates/Gate.h"
#include "Codebase/Player/PlayerAttackSystem.h"
#include "Codebase/Player/PlayerFactory.h"
#include "Codebase/Player/PlayerModel.h"
#include "Codebase/Player/PlayerUnit.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavMeshSettings.h"
#include "Engine/Scene/Log.h"
#include "Engine/Scene/Random.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Time.h"

namespace Tests {

using Codebase::Enemy::ArmorConfig;
using Codebase::Enemy::EnemySpawnerConfig;
using Codebase::Enemy::WeaponType;
using Codebase::Player::Inventory::ItemConfig;
using Codebase::Player::Inventory::ItemModel;
using Codebase::Player::Inventory::ItemSlotModel;
using Codebase::Player::Inventory::ItemSlotType;
using Codebase::Player::Inventory::Rarity;
using Codebase::Unit::ModifierSource;
using Codebase::Unit::ModifierType;
using Codebase::Unit::Stat;
using Codebase::Unit::StatModifier;
using Codebase::Unit::StatType;
using Engine::Scene::Vector2;
using Engine::Scene::Vector3;

inline std::shared_ptr<Stat> MakeStat(StatType type, double value) {
    return std::make_shared<Stat>(value, type);
}

inline std::shared_ptr<StatModifier> MakeModifier(std::string name, StatType stat, ModifierType kind,
                                                  float value,
                                                  ModifierSource source = ModifierSource::Enemy) {
    auto m = std::make_shared<StatModifier>();
    m->Name = std::move(name);
    m->StatType = stat;
    m->ModifierType = kind;
    m->Source = source;
    m->Value = value;
    return m;
}

// A stabbing weapon that reads the stabbing damage stats.
inline std::shared_ptr<ItemConfig> MakeWeapon(std::string key, float attackCooldown,
                                              Rarity rarity = Rarity::Common) {
    auto c = std::make_shared<ItemConfig>();
    c->Key = key;
    c->Name = std::move(key);
    c->Rarity = rarity;
    c->SlotType = ItemSlotType::Weapon;
    c->DamageType = WeaponType::Stabbing;
    c->DamageStatTypeFlat = StatType::StabDamageFlat;
    c->DamageStatTypePercent = StatType::StabDamagePercent;
    c->AttackCooldown = attackCooldown;
    return c;
}

inline std::shared_ptr<ItemModel> MakeItem(std::shared_ptr<const ItemConfig> config, int level = 1) {
    auto item = std::make_shared<ItemModel>();
    item->Config = std::move(config);
    item->Level = level;
    return item;
}

class Arena {
public:
    // A fresh device for every arena: the store and the analytics sink live in memory.
    Engine::Storage::KeyValueStore store{":memory:"};
    Engine::Storage::KeyValueStore::ScopedInstance installedStore{store};
    Engine::Sdk::AnalyticsSdk analytics;
    Engine::Sdk::AnalyticsSdk::ScopedInstance installedAnalytics{analytics};

    static constexpr float Frame = 1.0f / 60.0f;

    struct GateSpec {
        std::string name;
        Codebase::Gates::Gate* gate = nullptr;
    };
    struct SpawnerSpec {
        std::string name;
        Vector3 position;
        std::shared_ptr<EnemySpawnerConfig> config;
        std::vector<std::string> gates;
        Codebase::Enemy::EnemySpawner* spawner = nullptr;
    };

    Arena() {
        Codebase::Core::World::Clear();
        Engine::Scene::Time::Reset();
        Engine::Scene::Random::InitState(7);
        // Every hit writes a debug line; tests read them through captures.
        Engine::Scene::Log::SetQuiet(true);

        startingWeapon = MakeWeapon("sword", 0.5f);
        playerConfig = std::make_shared<Codebase::Player::PlayerConfig>();
        playerConfig->Stats = {
            MakeStat(StatType::Health, 100),        MakeStat(StatType::HealthRegen, 0),
            MakeStat(StatType::Damage, 10),         MakeStat(StatType::AttackRange, 3),
            MakeStat(StatType::StabDamageFlat, 0),  MakeStat(StatType::StabDamagePercent, 1),
            MakeStat(StatType::StabDefenceFlat, 0), MakeStat(StatType::StabDefencePercent, 0)};
        playerConfig->Slots = {std::make_shared<ItemSlotModel>(ItemSlotType::Weapon, true),
                               std::make_shared<ItemSlotModel>(ItemSlotType::Weapon, false),
                               std::make_shared<ItemSlotModel>(ItemSlotType::Armor, true)};
        playerConfig->StartingWeapon = startingWeapon;
        playerConfig->HealthBarTemplate = Codebase::UI::Hud::PlayerHealthBar();

        // One icon per stat type, named after the stat.
        icons = std::make_shared<Codebase::Player::IconStyleConfig>();
        icons->Fill();
        for (auto& style : icons->Styles) {
            style.Sprite = Codebase::Unit::StatTypeName(style.StatType);
        }
        for (auto& style : icons->ResistStyles) {
            const std::string type = Codebase::Enemy::WeaponTypeName(style.WeaponType);
            style.Effective = {type + "_weak_low", type + "_weak_medium", type + "_weak_high"};
            style.Ineffective = {type + "_resist_low", type + "_resist_medium", type + "_resist_high"};
            icons->WeaponTypeStyles.push_back({style.WeaponType, type});
            icons->WeaponTypeMinimizedStyles.push_back({style.WeaponType, type + "_small"});
        }
        for (int r = 0; r <= static_cast<int>(Codebase::Player::Inventory::Rarity::Ondrel); ++r) {
            const auto rarity = static_cast<Codebase::Player::Inventory::Rarity>(r);
            icons->ItemRarityStyles.push_back({rarity, Codebase::Player::Inventory::RarityName(rarity)});
        }
        items = std::make_shared<Codebase::Player::Inventory::ItemsProvider>();
        items->Items = {startingWeapon};
        rewarded = std::make_shared<Codebase::Player::RewardedConfig>();

        armor = std::make_shared<ArmorConfig>();
        armor->Name = "hide";
        armor->Armors = {{WeaponType::Stabbing, 0.0f},
                         {WeaponType::Cutting, 0.0f},
                         {WeaponType::Magic, 0.0f},
                         {WeaponType::Buckshot, 0.0f}};

        playerTemplate = std::make_shared<Engine::Scene::Template>("Player", [](Engine::Scene::GameObject& root) {
            auto& unit = root.AddComponent<Codebase::Player::PlayerUnit>();
            unit.Agent = &root.AddComponent<Engine::Navigation::NavMeshAgent>();
            unit.HealthBarPoint = &root.GetScene().CreateObject("HealthBarPoint", &root.GetTransform()).GetTransform();
            unit.HealthBarPoint->SetLocalPosition(Vector3(0, 2, 0));
        });
        enemyTemplate = std::make_shared<Engine::Scene::Template>("Enemy", [this](Engine::Scene::GameObject& root) {
            auto& unit = root.AddComponent<Codebase::Enemy::EnemyUnit>();
            auto& agent = root.AddComponent<Engine::Navigation::NavMeshAgent>();
            agent.speed = enemySpeed;
            unit.Agent = &agent;
            unit.animator = &root.AddComponent<Engine::Animation::Animator>();
            unit.healthBarTemplate = Codebase::UI::Hud::EnemyHealthBar();
            unit.HealthBarPoint = &root.GetScene().CreateObject("HealthBarPoint", &root.GetTransform()).GetTransform();
        });
    }

    ~Arena() {
        scene.reset();
        Codebase::Core::World::Clear();
        Engine::Scene::Log::SetQuiet(false);
    }
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    // Settings of a plain melee enemy kind; the caller changes what its test is about.
    std::shared_ptr<EnemySpawnerConfig> EnemyKind(int count = 1) const {
        auto c = std::make_shared<EnemySpawnerConfig>();
        c->Template = enemyTemplate;
        c->Count = count;
        c->Stats = {MakeStat(StatType::Health, 50), MakeStat(StatType::Damage, 1),
                    MakeStat(StatType::AttackRange, 2), MakeStat(StatType::AttackCooldown, 1.5)};
        c->WeaponType = WeaponType::Stabbing;
        c->ArmorConfig = armor;
        c->Cooldown = 10.0f;
        c->AggroRange = 5.0f;
        c->AggroDuration = 3.0f;
        return c;
    }

    // Before Load. Returns the spawner's settings, still open to changes until Load.
    std::shared_ptr<EnemySpawnerConfig> AddSpawner(std::string name, Vector3 position,
                                                   std::shared_ptr<EnemySpawnerConfig> config,
                                                   std::vector<std::string> gates = {}) {
        spawnerSpecs.push_back(SpawnerSpec{std::move(name), position, config, std::move(gates)});
        return config;
    }
    void AddGate(std::string name) { gateSpecs.push_back(GateSpec{std::move(name)}); }

    void Load() {
        scene = std::make_unique<Engine::Scene::Scene>();
        scene->Load([this](Engine::Scene::Scene& s) {
            Engine::Navigation::LevelGeometry level;
            level.Ground.push_back({Vector3(0.0f), Vector2(groundSize)});
            Engine::Navigation::NavMeshSettings coarse;
            coarse.CellSize = 0.5f;  // flat ground needs no detail, and tests build many meshes
            s.CreateObject("Navigation").AddComponent<Engine::Navigation::NavMesh>(level, coarse);

            auto& boot = s.CreateObject("Boot").AddComponent<Codebase::Core::Boot>();
            boot.playerConfig = playerConfig;
            boot.iconStyleConfig = icons;
            boot.itemsProvider = items;
            boot.rewardedConfig = rewarded;

            auto& camera = s.CreateObject("Main Camera");
            camera.AddComponent<Engine::Render::Camera>().isMain = true;
            camera.AddComponent<Codebase::Camera::CameraFollowSystem>().cam =
                camera.GetComponent<Engine::Render::Camera>();
            Codebase::UI::Hud::Build(s);

            auto& camp = s.CreateObject("Firecamp");
            camp.GetTransform().SetPosition(firecampPosition);
            firecamp = &camp.AddComponent<Codebase::Buildings::FirecampSystem>();
            firecamp->Radius = firecampRadius;
            firecamp->Regen = firecampRegen;

            for (auto& g : gateSpecs) {
                g.gate = &s.CreateObject(g.name).AddComponent<Codebase::Gates::Gate>();
            }

            auto& spawn = s.CreateObject("SpawnPoint");
            spawn.GetTransform().SetPosition(spawnPoint);
            auto& factory = s.CreateObject("PlayerFactory").AddComponent<Codebase::Player::PlayerFactory>();
            factory.template_ = playerTemplate;
            factory.spawnPoint = &spawn.GetTransform();

            if (withPlayerAttack) {
                playerAttack =
                    &s.CreateObject("PlayerAttack").AddComponent<Codebase::Player::PlayerAttackSystem>();
            }
            if (withEnemyAttack) {
                s.CreateObject("EnemyAttack").AddComponent<Codebase::Enemy::EnemyAttackSystem>();
            }

            for (auto& spec : spawnerSpecs) {
                for (const auto& name : spec.gates) {
                    spec.config->Gates.emplace_back(GateNamed(name));
                }
                auto& obj = s.CreateObject(spec.name);
                obj.GetTransform().SetPosition(spec.position);
                spec.spawner = &obj.AddComponent<Codebase::Enemy::EnemySpawner>();
                spec.spawner->config = spec.config;
            }
        });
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
    Codebase::Enemy::EnemySpawner& Spawner(std::size_t i = 0) const { return *spawnerSpecs.at(i).spawner; }
    Codebase::Enemy::EnemyUnit& EnemyAt(std::size_t i) const { return *Enemies().Enemies.at(i).Get(); }
    Codebase::Gates::Gate* GateNamed(const std::string& name) const {
        for (const auto& g : gateSpecs) {
            if (g.name == name) {
                return g.gate;
            }
        }
        return nullptr;
    }

    // Puts a unit's transform there; its agent follows from the next navigation step.
    static void Place(Codebase::Unit::UnitCore& unit, Vector3 position) {
        unit.GetTransform().SetPosition(position);
    }
    static Vector3 Where(const Codebase::Unit::UnitCore& unit) { return unit.GetTransform().Position(); }

    // Authored data and options: change them before Load.
    std::shared_ptr<ItemConfig> startingWeapon;
    std::shared_ptr<Codebase::Player::PlayerConfig> playerConfig;
    std::shared_ptr<Codebase::Player::IconStyleConfig> icons;
    std::shared_ptr<Codebase::Player::Inventory::ItemsProvider> items;
    std::shared_ptr<Codebase::Player::RewardedConfig> rewarded;
    std::shared_ptr<ArmorConfig> armor;
    std::shared_ptr<Engine::Scene::Template> playerTemplate;
    std::shared_ptr<Engine::Scene::Template> enemyTemplate;
    float groundSize = 100.0f;
    float enemySpeed = 0.0f;  // enemies keep their place unless a test lets them walk
    Vector3 spawnPoint{-30.0f, 0.0f, -30.0f};
    Vector3 firecampPosition{-40.0f, 0.0f, -40.0f};
    float firecampRadius = 3.0f;
    float firecampRegen = 0.0f;
    bool withPlayerAttack = true;
    bool withEnemyAttack = true;

    // Set by Load.
    Codebase::Buildings::FirecampSystem* firecamp = nullptr;
    Codebase::Player::PlayerAttackSystem* playerAttack = nullptr;
    std::vector<GateSpec> gateSpecs;
    std::vector<SpawnerSpec> spawnerSpecs;
    std::unique_ptr<Engine::Scene::Scene> scene;
};

}  // namespace Tests
