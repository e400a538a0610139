#include "Codebase/Core/Boot.h"

#include <stdexcept>

#include "Codebase/Analytics/Events/BootEvent.h"
#include "Codebase/Analytics/UserModel.h"
#include "Codebase/Audio/GameSounds.h"
#include "Codebase/Core/SaveSystem.h"
#include "Codebase/Core/World.h"
#include "Codebase/Enemy/EnemiesModel.h"
#include "Codebase/Integrations/Analytics/SdkAnalyticsWrapper.h"
#include "Codebase/Player/PlayerModel.h"
#include "Codebase/UI/Inventory/InventoryView.h"
#include "Codebase/UI/Screens/DisplaySettings.h"
#include "Codebase/Unit/UnitDamageSystem.h"
#include "Engine/Audio/Speaker.h"
#include "Engine/Scene/Log.h"
#include "Engine/Scene/Scene.h"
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
    // Under the concrete class: that is the type every sender fetches.
    World::Set<Integrations::Analytics::SdkAnalyticsWrapper>(
        std::make_unique<Integrations::Analytics::SdkAnalyticsWrapper>());
    auto userModel = std::make_unique<Analytics::UserModel>();
    userModel->Init();
    World::Set<Analytics::UserModel>(std::move(userModel));
    World::Set<UI::Screens::DisplaySettings>(std::make_unique<UI::Screens::DisplaySettings>());
    // The catalogues are authored data the level owns; the registry only refers to them.
    World::Set<Player::Inventory::ItemsProvider>(itemsProvider.get());
    World::Set<Player::IconStyleConfig>(iconStyleConfig.get());
    World::Set<Player::RewardedConfig>(rewardedConfig.get());
    World::Set<UI::Inventory::InventoryView>(inventoryView.Get());
    InitializeSystems();
    LoadGame();
    // After LoadGame, so the boot is reported only once the saved game is restored.
    World::Require<Integrations::Analytics::SdkAnalyticsWrapper>().Send(Game::Core::Analytics::BootEvent(0));
}

void Boot::InitializeSystems() {
    World::Set<Unit::UnitDamageSystem>(std::make_unique<Unit::UnitDamageSystem>());
    World::Set<SaveSystem>(std::make_unique<SaveSystem>());
    // After the user model: the sounds follow its switches.
    World::Set<Audio::GameSounds>(std::make_unique<Audio::GameSounds>(
        World::Require<Analytics::UserModel>(), GetScene().Resource<Engine::Audio::Speaker>()));
}

// The marker says a game was saved; saved keys without it (a marker lost or deleted) are still
// progress, so they are read too rather than overwritten unread by the first save.
void Boot::LoadGame() {
    const auto& store = Engine::Storage::KeyValueStore::Instance();
    if (store.HasKey(SaveSystem::HasSavedKey)) {
        World::Require<SaveSystem>().Load();
        return;
    }
    std::string found;
    for (const auto key : SaveSystem::TextKeys) {
        if (store.HasKey(key)) {
            found += (found.empty() ? "\"" : ", \"") + std::string(key) + "\"";
        }
    }
    if (!found.empty()) {
        Engine::Scene::Log::Error("SaveSystem: the store has no \"" + std::string(SaveSystem::HasSavedKey) +
                                  "\" marker but holds saved keys (" + found + "); loading them");
        World::Require<SaveSystem>().Load();
    }
}

}  // namespace Codebase::Core
