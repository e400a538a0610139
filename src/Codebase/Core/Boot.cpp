#include "Codebase/Core/Boot.h"

#include <stdexcept>

#include "Codebase/Core/SaveSystem.h"
#include "Codebase/Core/World.h"
#include "Codebase/Enemy/EnemiesModel.h"
#include "Codebase/Player/PlayerModel.h"
#include "Codebase/Unit/UnitDamageSystem.h"
#include "Engine/Scene/Time.h"
#include "Engine/Storage/KeyValueStore.h"

namespace Codebase::Core {

void Boot::Awake() {
    Engine::Scene::Time::targetFrameRate = 60;
    if (!playerConfig) {
        throw std::logic_error("the boot component has no player configuration");
    }
    auto playerModel = std::make_unique<Player::PlayerModel>();
    playerModel->Initialize(playerConfig);
    World::Set<Player::PlayerModel>(std::move(playerModel));
    World::Set<Enemy::EnemiesModel>(std::make_unique<Enemy::EnemiesModel>());
    // The catalogues are authored data the level owns; the registry only refers to them.
    World::Set<Player::Inventory::ItemsProvider>(itemsProvider.get());
    World::Set<Player::IconStyleConfig>(iconStyleConfig.get());
    World::Set<Player::RewardedConfig>(rewardedConfig.get());
    InitializeSystems();
    LoadGame();
}

void Boot::InitializeSystems() {
    World::Set<Unit::UnitDamageSystem>(std::make_unique<Unit::UnitDamageSystem>());
    World::Set<SaveSystem>(std::make_unique<SaveSystem>());
}

// Only the marker's presence counts: without it no saved key is read, even if some exist.
void Boot::LoadGame() {
    if (Engine::Storage::KeyValueStore::Instance().HasKey(SaveSystem::HasSavedKey)) {
        World::Require<SaveSystem>().Load();
    }
}

}  // namespace Codebase::Core
