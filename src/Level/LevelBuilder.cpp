#include "Level/LevelBuilder.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "Codebase/Analytics/UserPlaytimeUpdater.h"
#include "Codebase/Core/Boot.h"
#include "Codebase/Enemy/EnemyAttackSystem.h"
#include "Codebase/Integrations/Ads/AdsInitialize.h"
#include "Codebase/Integrations/SocialSdkInitializer.h"
#include "Codebase/Player/PlayerSaveSystem.h"
#include "Codebase/UI/Hud.h"
#include "Codebase/UI/Inventory/InventoryView.h"
#include "Engine/Navigation/NavMesh.h"
#include "Level/Building/CameraBuilder.h"
#include "Level/Building/EnemyBuilder.h"
#include "Level/Building/FirecampBuilder.h"
#include "Level/Building/GateBuilder.h"
#include "Level/Building/GroundBuilder.h"
#include "Level/Building/PlayerBuilder.h"
#include "Level/Building/SpawnerBuilder.h"
#include "Level/LevelSprites.h"

namespace Level {
namespace {

using Engine::Scene::Scene;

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
    boot.playerConfig = Building::PlayerBuilder::Config(level.Player);
    boot.iconStyleConfig = level.IconStyles;
    boot.itemsProvider = level.Items;
    boot.rewardedConfig = level.Rewarded;

    try {
        scene.CreateObject("Navigation")
            .AddComponent<Engine::Navigation::NavMesh>(
                level.NavigationGeometry(), CrowdSized(navigation, level), level.CheckedMesh.get());
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("the level's navigation mesh cannot be built: ") + e.what());
    }

    Building::CameraBuilder::Build(scene, level.Camera, level.Player.SpawnPoint);

    // Created just before the other systems, so the steps keep their order.
    Building::PlayerBuilder::BuildAttack(scene);
    Engine::Scene::GameObject& systems = scene.CreateObject("Systems");
    systems.AddComponent<Codebase::Enemy::EnemyAttackSystem>();
    systems.AddComponent<Codebase::Player::PlayerSaveSystem>();
    systems.AddComponent<Codebase::Analytics::UserPlaytimeUpdater>();
    systems.AddComponent<Codebase::Integrations::SocialSdkInitializer>();
    systems.AddComponent<Codebase::Integrations::Ads::AdsInitialize>();

    Building::FirecampBuilder::Build(scene, level.Firecamp);
    Building::PlayerBuilder::BuildFactory(scene, level.Player);

    // Gates before spawners: a spawner's settings refer to the gates it opens.
    Building::SpawnerBuilder::Gates gates;
    for (const GateDef& g : level.Gates) {
        gates.emplace(g.Name, &Building::GateBuilder::Build(scene, g));
    }
    Building::SpawnerBuilder::Templates enemies;
    for (const auto& [name, kind] : level.Enemies) {
        enemies.emplace(name, Building::EnemyBuilder::UnitTemplate(kind));
    }
    for (const LevelSpawner& s : level.Spawners) {
        Building::SpawnerBuilder::Build(scene, s, enemies, gates);
    }

    Building::GroundBuilder::Build(scene, level.Ground);
    Codebase::UI::Hud::Build(scene, Building::GroundBuilder::Map(level.Ground, level.Gates));
    boot.inventoryView = scene.FindObjectOfType<Codebase::UI::Inventory::InventoryView>();
}

}  // namespace Level
