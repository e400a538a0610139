/*
 * Turns a loaded level into game objects. Build rejects a null level, registers the sprites and
 * runs Populate inside the scene's load. Populate creates objects in a fixed order, since later
 * ones refer to earlier ones: spawner settings look their gates up in a map filled just before,
 * and the boot object, made first, gets its inventory view last. Units are handed over as
 * templates whose lambdas hold copies of the authored records, so they do not depend on the
 * LevelData staying alive. Stats, slots and rewards are rebuilt for each scene, while the
 * catalogues are shared.
 */
#include "Level/LevelBuilder.h"
#include "Level/LevelSprites.h"

#include "Codebase/Analytics/UserPlaytimeUpdater.h"
#include "Codebase/Camera/CameraFollowSystem.h"
#include "Codebase/Camera/CameraGateSystem.h"
#include "Codebase/Integrations/Ads/AdsInitialize.h"
#include "Codebase/Integrations/SocialSdkInitializer.h"
#include "Codebase/Player/PlayerSaveSystem.h"
#include "Codebase/UI/Hud.h"
#include "Codebase/UI/Inventory/InventoryView.h"
#include "Engine/Render/Camera.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>

#include "Codebase/Buildings/FirecampSystem.h"
#include "Codebase/Core/Boot.h"
#include "Codebase/Enemy/EnemyAttackSystem.h"
#include "Codebase/Enemy/EnemySpawner.h"
#include "Codebase/Enemy/EnemySpawnerConfig.h"
#include "Codebase/Enemy/EnemyUnit.h"
#include "Codebase/Gates/Gate.h"
#include "Codebase/Player/PlayerAttackSystem.h"
#include "Codebase/Player/PlayerBodyView.h"
#include "Codebase/Player/PlayerConfig.h"
#include "Codebase/Player/PlayerFactory.h"
#include "Codebase/Player/PlayerUnit.h"
#include "Codebase/Player/PlayerWeaponView.h"
#include "Codebase/Player/WeaponView.h"
#include "Codebase/UI/DisplayName.h"
#include "Codebase/Unit/UnitHitView.h"
#include "Codebase/Unit/UnitMovement.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/TailAnimator.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavMeshGate.h"
#include "Level/SceneDecor.h"

namespace Level {
namespace {

using Engine::Scene::GameObject;
using Engine::Scene::Scene;
using Engine::Scene::Template;

// The main camera's lens and the rig that follows the player with it and flies over to opening
// gates. Its gate camera is an extra view of the main one, with its lens and its starting rotation.
void AttachCameraRig(GameObject& camera, const LevelCamera& settings) {
    auto& cam = camera.AddComponent<Engine::Render::Camera>();
    cam.isMain = true;
    cam.fieldOfView = settings.FieldOfView;
    auto& rig = camera.AddComponent<Codebase::Camera::CameraFollowSystem>();
    rig.cam = &cam;
    rig.settings = settings.Follow;
    // The lens numbers and the pose are read once, here. The camera must therefore already be
    // placed and turned when this function is called, and a later change to the main camera does
    // not reach the template.
    camera.AddComponent<Codebase::Camera::CameraGateSystem>().cameraTemplate = std::make_shared<Template>(
        "GateCamera",
        [fov = cam.fieldOfView, nearPlane = cam.nearClipPlane,
         farPlane = cam.farClipPlane](GameObject& root) {
            auto& view = root.AddComponent<Engine::Render::Camera>();
            view.fieldOfView = fov;
            view.nearClipPlane = nearPlane;
            view.farClipPlane = farPlane;
        },
        camera.GetTransform().Position(), camera.GetTransform().Rotation());
}

// Shared by the player and enemy templates. It leaves avoidanceFocus alone, so the player's
// template sets that itself.
void ApplyAgent(Engine::Navigation::NavMeshAgent& agent, const AgentDef& def) {
    agent.speed = def.Speed;
    agent.acceleration = def.Acceleration;
    agent.angularSpeed = def.AngularSpeed;
    agent.stoppingDistance = def.StoppingDistance;
    agent.radius = def.Radius;
    agent.height = def.Height;
}

// The point is a child of the unit's root, so it moves with the unit. The scene holds the object;
// callers keep only the address of the returned transform.
Engine::Scene::Transform& AddHealthBarPoint(GameObject& root, float height) {
    GameObject& point = root.GetScene().CreateObject("HealthBarPoint", &root.GetTransform());
    point.GetTransform().SetLocalPosition(Vector3(0.0f, height, 0.0f));
    return point.GetTransform();
}

// A fresh configuration per scene: the player model keeps the restored reward modifiers in these
// stats, so stats must not be shared between scenes built from the same level.
std::shared_ptr<const Codebase::Player::PlayerConfig> MakePlayerConfig(const LevelData& level) {
    // Copying the configuration still leaves its stat and slot pointers aimed at the level's own
    // objects, so the loops below replace each entry with a new one.
    auto config = std::make_shared<Codebase::Player::PlayerConfig>(level.Player.Config);
    for (auto& s : config->Stats) {
        // Only the base value and the type are carried over, so modifiers added in one scene
        // cannot reach the next through the level.
        s = std::make_shared<Codebase::Unit::Stat>(s->BaseValue, s->Type);
    }
    for (auto& s : config->Slots) {
        // Slots are replaced in place, which keeps their order: the tentacles refer to slots by
        // index.
        s = std::make_shared<Codebase::Player::Inventory::ItemSlotModel>(s->SlotType, s->IsUnlocked);
    }
    config->HealthBarTemplate = Codebase::UI::Hud::PlayerHealthBar();
    return config;
}

// Adds the gates to a copy, so the level's own geometry stays fit for the next scene. The boxes
// come from the same GateDef records as the gate objects Populate creates later, so names,
// positions and yaw agree even though the mesh is built first.
Engine::Navigation::LevelGeometry NavigationGeometry(const LevelData& level) {
    Engine::Navigation::LevelGeometry geometry = level.Ground.Geometry;
    for (const GateDef& g : level.Gates) {
        geometry.Gates.push_back(Engine::Navigation::GateBox{g.Name, g.Position, g.Size, g.YawDegrees});
    }
    return geometry;
}

// The spawner's settings with its enemy template and gates, and stats and rewards of its own:
// its enemies and the player's model change them at run time.
std::shared_ptr<const Codebase::Enemy::EnemySpawnerConfig> MakeSpawnerConfig(
    const LevelSpawner& spawner, std::shared_ptr<const Template> enemy,
    const std::map<std::string, Engine::Scene::Ref<Codebase::Gates::Gate>>& gates) {
    auto config = std::make_shared<Codebase::Enemy::EnemySpawnerConfig>(spawner.Settings);
    config->Template = std::move(enemy);
    for (auto& s : config->Stats) {
        s = std::make_shared<Codebase::Unit::Stat>(s->BaseValue, s->Type);
    }
    for (auto& r : config->StatRewards) {
        // Unlike the stats, a reward is copied whole, with all its values; only the object is new.
        r = std::make_shared<Codebase::Unit::StatModifier>(*r);
    }
    for (const std::string& name : spawner.Gates) {
        const auto it = gates.find(name);
        // A name that matches no gate stops the build with a message naming both sides, so a
        // spawner never starts with part of its gate list missing.
        if (it == gates.end()) {
            throw std::runtime_error("the spawner '" + spawner.Name + "' guards a gate the level lacks: '" +
                                     name + "'");
        }
        config->Gates.push_back(it->second);
    }
    return config;
}

// The crowd holds every enemy the spawners keep alive and the player, with a quarter more for
// enemies spawned while others are still on their way out; an emptier crowd steps faster.
Engine::Navigation::NavMeshSettings CrowdSized(Engine::Navigation::NavMeshSettings settings,
                                               const LevelData& level) {
    // The one is the player.
    int agents = 1;
    for (const LevelSpawner& s : level.Spawners) {
        // A negative count adds nothing, so it cannot eat into the room other spawners need.
        agents += std::max(s.Settings.Count, 0);
    }
    // Spawners of 5, 7 and 8 give 21 agents with the player, and 21 + 5 + 4 = 30, the quarter
    // being rounded down. The fixed 4 leaves room in small levels, where a quarter of 3 agents is
    // 0. The incoming MaxAgents is a floor: a larger value there is kept.
    settings.MaxAgents = std::max(settings.MaxAgents, agents + agents / 4 + 4);
    return settings;
}

}  // namespace

// Uses the follow rig's own formula, so the pose Populate starts with cannot drift from what the
// rig works out for the same target.
Vector3 LevelBuilder::CameraPosition(const Codebase::Camera::CameraSettings& camera, Vector3 target) {
    return Codebase::Camera::CameraFollowSystem::WantedPosition(camera, target);
}

// LevelLoader::Parse passes this function to the level reader, so item templates are made during
// loading, before there is a scene. The look is captured by value and does not rely on the
// caller's record.
std::shared_ptr<const Template> LevelBuilder::ItemView(const std::string& key, const LookDef& look) {
    return std::make_shared<Template>(key + " view", [look](GameObject& root) {
        root.AddComponent<Codebase::Player::WeaponView>();
        SceneDecor::AddLook(root, look);
    });
}

// The lambda runs once for each unit made from the template, on its own copy of the authored
// player. The agent is added first because the unit, the body view and the movement component all
// point at that same agent.
std::shared_ptr<const Template> LevelBuilder::PlayerTemplate(const LevelPlayer& player) {
    return std::make_shared<Template>("Player", [player](GameObject& root) {
        auto& agent = root.AddComponent<Engine::Navigation::NavMeshAgent>();
        ApplyAgent(agent, player.Agent);
        // The fight is around the player: enemies there steer around each other with care.
        agent.avoidanceFocus = true;
        auto& unit = root.AddComponent<Codebase::Player::PlayerUnit>();
        unit.Agent = &agent;
        unit.HealthBarPoint = &AddHealthBarPoint(root, player.HealthBarHeight);
        // One tentacle per slot it shows, evenly around the body, leaning outward; weapons are held
        // at their tips.
        const float ring = player.Body.Size.x * 0.45f;
        // For a body 1 wide and 2 tall, centred 1 above the origin, the ring is 0.45, just inside
        // the half width of 0.5, and the height is 1.1, slightly above the centre.
        const float height = player.Body.Offset.y + player.Body.Size.y * 0.05f;
        // With no slots the loop does not run, so the division by count below never sees zero.
        const int count = static_cast<int>(player.Tentacles.Slots.size());
        for (int i = 0; i < count; ++i) {
            // The added quarter turn puts the first tentacle on the +z side. Four slots give 90,
            // 180, 270 and 360 degrees, which is +z, -x, -z and +x.
            const float angle =
                2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count) +
                std::numbers::pi_v<float> / 2.0f;
            GameObject& tentacle =
                root.GetScene().CreateObject("Tentacle" + std::to_string(i), &root.GetTransform());
            tentacle.GetTransform().SetLocalPosition(
                Vector3(ring * std::cos(angle), height, ring * std::sin(angle)));
            // The arguments are the x and z parts of the outward direction, in that order, because
            // yaw is measured from +z. A tentacle at angle 180 sits at -x and gets a yaw of -90,
            // so the 55 degree pitch leans it away from the body.
            const float yaw =
                std::atan2(std::cos(angle), std::sin(angle)) * 180.0f / std::numbers::pi_v<float>;
            tentacle.GetTransform().SetLocalRotation(Engine::Scene::EulerDegrees(55.0f, yaw, 0.0f));
            // Has to come before the view is filled in: the view points at this tube, its chain
            // and the chain's tip bone.
            Engine::Render::Tube& tube = SceneDecor::DecorateTentacle(tentacle, player.Tentacles);
            auto& view = tentacle.AddComponent<Codebase::Player::PlayerWeaponView>();
            // The loop index only picks the place on the ring; the slot comes from the list. Slots
            // {0, 3} give two tentacles on opposite sides, showing slots 0 and 3.
            view.slotIndex = player.Tentacles.Slots[static_cast<std::size_t>(i)];
            view.chainAnimator = tube.chain;
            view.bone = &tube.chain->TipBone();
            view.tentacle = &tube;
        }
        auto& body = root.AddComponent<Codebase::Player::PlayerBodyView>();
        body.body = &SceneDecor::DecoratePlayer(root, player);
        body.agent = &agent;
        root.AddComponent<Codebase::Unit::UnitMovement>().agent = &agent;
    });
}

// The death burst template is made once, outside the inner lambda, so every enemy of this kind
// shares it instead of building its own. Both lambdas keep a copy of the kind.
std::shared_ptr<const Template> LevelBuilder::EnemyTemplate(const EnemyKindDef& kind) {
    auto burst = std::make_shared<Template>(
        kind.Name + " death", [kind](GameObject& root) { SceneDecor::DecorateDeathBurst(root, kind); });
    return std::make_shared<Template>(kind.Name, [kind, burst](GameObject& root) {
        auto& agent = root.AddComponent<Engine::Navigation::NavMeshAgent>();
        ApplyAgent(agent, kind.Agent);
        auto& animator = root.AddComponent<Engine::Animation::Animator>();
        auto& unit = root.AddComponent<Codebase::Enemy::EnemyUnit>();
        unit.Agent = &agent;
        unit.animator = &animator;
        unit.healthBarTemplate = Codebase::UI::Hud::EnemyHealthBar();
        unit.HealthBarPoint = &AddHealthBarPoint(root, kind.HealthBarHeight);
        auto& hits = root.AddComponent<Codebase::Unit::UnitHitView>();
        hits.unit = &unit;
        hits.tint = &SceneDecor::DecorateEnemy(root, kind);
        hits.deathBurst = burst;
        // The look's offset is its centre above the feet, so a body centred at 1.0 bursts at 1.0,
        // not on the ground.
        hits.burstHeight = kind.Look.Offset.y;
    });
}

// A null level throws std::invalid_argument before the scene is touched. The lambda borrows the
// level and the navigation settings by reference, so it is valid only during this call.
void LevelBuilder::Build(Scene& scene, const std::shared_ptr<const LevelData>& level,
                         const Engine::Navigation::NavMeshSettings& navigation) {
    if (!level) {
        throw std::invalid_argument("no level to build the scene from");
    }
    LevelSprites::Register(scene, *level);
    scene.Load([&](Scene& s) { Populate(s, *level, navigation); });
}

void LevelBuilder::Populate(Scene& scene, const LevelData& level,
                            const Engine::Navigation::NavMeshSettings& navigation) {
    // The boot object comes first: its creation step registers the models that every other
    // component fetches from its first frame on.
    auto& boot = scene.CreateObject("Boot").AddComponent<Codebase::Core::Boot>();
    boot.playerConfig = MakePlayerConfig(level);
    // These three catalogues are shared with the level rather than copied, unlike the player
    // configuration, because they are not changed at run time.
    boot.iconStyleConfig = level.IconStyles;
    boot.itemsProvider = level.Items;
    boot.rewardedConfig = level.Rewarded;

    // Whatever standard exception the mesh step throws leaves as a std::runtime_error, with the
    // original text kept after a prefix that says which part failed.
    try {
        scene.CreateObject("Navigation")
            .AddComponent<Engine::Navigation::NavMesh>(NavigationGeometry(level),
                                                       CrowdSized(navigation, level));
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("the level's navigation mesh cannot be built: ") + e.what());
    }

    GameObject& camera = scene.CreateObject("Main Camera");
    // The move comes before LookAt, which aims from the current position.
    camera.GetTransform().SetPosition(CameraPosition(level.Camera.Follow, level.Player.SpawnPoint));
    camera.GetTransform().LookAt(level.Player.SpawnPoint);
    AttachCameraRig(camera, level.Camera);

    // Created just before the other systems, so the steps keep their order.
    auto& playerAttack =
        scene.CreateObject("PlayerAttack").AddComponent<Codebase::Player::PlayerAttackSystem>();
    playerAttack.hitVfx = std::make_shared<Template>(
        "HitEffect", [](GameObject& root) { SceneDecor::DecorateHitEffect(root); });
    GameObject& systems = scene.CreateObject("Systems");
    systems.AddComponent<Codebase::Enemy::EnemyAttackSystem>();
    systems.AddComponent<Codebase::Player::PlayerSaveSystem>();
    systems.AddComponent<Codebase::Analytics::UserPlaytimeUpdater>();
    systems.AddComponent<Codebase::Integrations::SocialSdkInitializer>();
    systems.AddComponent<Codebase::Integrations::Ads::AdsInitialize>();

    GameObject& firecamp = scene.CreateObject("Firecamp");
    firecamp.GetTransform().SetPosition(level.Firecamp.Position);
    auto& fire = firecamp.AddComponent<Codebase::Buildings::FirecampSystem>();
    fire.Radius = level.Firecamp.Radius;
    fire.Regen = level.Firecamp.Regen;
    SceneDecor::DecorateFirecamp(firecamp, level.Firecamp);

    GameObject& spawnPoint = scene.CreateObject("PlayerSpawnPoint");
    spawnPoint.GetTransform().SetPosition(level.Player.SpawnPoint);
    auto& factory = scene.CreateObject("PlayerFactory").AddComponent<Codebase::Player::PlayerFactory>();
    // The factory receives only a recipe and a place; this function creates no player unit itself.
    factory.template_ = PlayerTemplate(level.Player);
    factory.spawnPoint = &spawnPoint.GetTransform();

    // Gates before spawners: a spawner's settings refer to the gates it opens.
    std::map<std::string, Engine::Scene::Ref<Codebase::Gates::Gate>> gates;
    for (const GateDef& g : level.Gates) {
        GameObject& gate = scene.CreateObject(g.Name);
        gate.AddComponent<Codebase::UI::DisplayName>().text = g.DisplayName;
        gate.GetTransform().SetPositionAndRotation(g.Position,
                                                   Engine::Scene::EulerDegrees(0.0f, g.YawDegrees, 0.0f));
        // emplace keeps the first entry for a repeated name, so gate names must be unique for
        // spawners to reach each gate.
        gates.emplace(g.Name, &gate.AddComponent<Codebase::Gates::Gate>());
        // Named like its navigation box: closed while the object is active.
        gate.AddComponent<Engine::Navigation::NavMeshGate>();
        SceneDecor::DecorateGate(gate, g);
    }

    std::map<std::string, std::shared_ptr<const Template>> enemies;
    for (const auto& [name, kind] : level.Enemies) {
        // One template per kind, shared by all spawners that name it. Spawners are matched against
        // the map's key, not the kind's Name field.
        enemies.emplace(name, EnemyTemplate(kind));
    }
    for (const LevelSpawner& s : level.Spawners) {
        const auto enemy = enemies.find(s.Enemy);
        if (enemy == enemies.end()) {
            throw std::runtime_error("the spawner '" + s.Name + "' spawns an unknown enemy kind '" + s.Enemy +
                                     "'");
        }
        GameObject& obj = scene.CreateObject(s.Name);
        obj.AddComponent<Codebase::UI::DisplayName>().text = s.DisplayName;
        obj.GetTransform().SetPosition(s.Position);
        auto& spawner = obj.AddComponent<Codebase::Enemy::EnemySpawner>();
        // The template pointer is passed by value, so the map keeps its entry for the next
        // spawner, and the settings keep the template alive after the map is gone.
        spawner.config = MakeSpawnerConfig(s, enemy->second, gates);
        spawner.view = Codebase::UI::Hud::SpawnerStatus();
    }

    SceneDecor::AddScenery(scene, level.Ground);
    Codebase::UI::Hud::Build(scene);
    // The search finds only what already exists, so it must stay after the HUD is built.
    boot.inventoryView = scene.FindObjectOfType<Codebase::UI::Inventory::InventoryView>();
}

}  // namespace Level
