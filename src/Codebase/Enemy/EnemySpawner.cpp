#include "Codebase/Enemy/EnemySpawner.h"

#include <algorithm>
#include <stdexcept>

#include "Codebase/Analytics/UserModel.h"
#include "Codebase/Core/World.h"
#include "Codebase/Enemy/EnemiesModel.h"
#include "Codebase/Enemy/EnemyUnit.h"
#include "Codebase/Enemy/SpawnerEvents.h"
#include "Codebase/Gates/Gate.h"
#include "Codebase/Player/IconStyleConfig.h"
#include "Codebase/Player/Inventory/ItemSlotModel.h"
#include "Codebase/Player/PlayerModel.h"
#include "Codebase/Utilities/DoubleExtensions.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Log.h"
#include "Engine/Scene/Random.h"
#include "Engine/Scene/Time.h"

namespace Codebase::Enemy {

using Core::World;
using Engine::Scene::Random;

namespace {

template <class T>
void RemoveFirst(std::vector<Engine::Scene::Ref<T>>& list, const T* item) {
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.Get() == item; });
    if (it != list.end()) {
        list.erase(it);
    }
}

}  // namespace

const EnemySpawnerConfig& EnemySpawner::Config() const {
    if (!config) {
        throw std::logic_error("the spawner '" + GetGameObject().Name() + "' has no settings");
    }
    return *config;
}

void EnemySpawner::Start() {
    SetupView();
    // One short of the group: the first per-frame step spawns the last one and arms the countdown.
    for (int i = 0; i < Config().Count - 1; ++i) {
        Spawn();
    }
}

void EnemySpawner::Update() {
    // Frozen while the group is full; one enemy comes back per expiry, however many are missing.
    if (static_cast<int>(units.size()) >= Config().Count) {
        return;
    }
    if (cooldown > 0.0f) {
        cooldown -= Engine::Scene::Time::deltaTime;
        return;
    }
    cooldown = config->Cooldown;
    Spawn();
}

void EnemySpawner::OnDestroy() {
    for (const Subscription& s : subscriptions) {
        if (EnemyUnit* enemy = s.unit.Get()) {
            enemy->OnDied.Unsubscribe(s.id);
        }
    }
    subscriptions.clear();
}

void EnemySpawner::SetupView() {
    if (!Config().ShowCooldown) {
        return;
    }
    if (!view) {
        throw std::logic_error("the spawner '" + GetGameObject().Name() +
                               "' shows its cooldown but has no view template");
    }
    Core::Events::Raise<SpawnerViewWanted>(*this, *view);
}

void EnemySpawner::Spawn() {
    if (!Config().Template) {
        throw std::logic_error("the spawner '" + GetGameObject().Name() + "' has no enemy template");
    }
    const float rx = Random::Range(-0.5f, 0.5f);
    const float rz = Random::Range(-0.5f, 0.5f);
    const auto here = GetTransform().Position();
    const Engine::Scene::Vector3 position{here.x + config->SpawnArea.x * rx, here.y,
                                          here.z + config->SpawnArea.y * rz};
    EnemyUnit& enemy =
        unitPool.Spawn(*config->Template, position, Engine::Scene::IdentityRotation(), GetScene());
    enemy.Initialize(config, GetTransform().Position());
    units.emplace_back(&enemy);
    World::Require<EnemiesModel>().Enemies.emplace_back(&enemy);
    const int id = enemy.OnDied.Subscribe([this](Unit::UnitCore& u) { HandleDeath(u); });
    subscriptions.push_back(Subscription{Engine::Scene::Ref<EnemyUnit>(&enemy), id});
}

void EnemySpawner::HandleDeath(Unit::UnitCore& unit) {
    auto* enemy = dynamic_cast<EnemyUnit*>(&unit);
    // A pooled enemy is subscribed afresh at each spawn.
    for (auto it = subscriptions.begin(); it != subscriptions.end(); ++it) {
        if (it->unit.Get() == enemy) {
            unit.OnDied.Unsubscribe(it->id);
            subscriptions.erase(it);
            break;
        }
    }
    ++kills;
    Core::Events::Raise<EnemyKilled>(*this);
    // Each reward is guarded on its own: bad data in one must not keep the enemy in play, its
    // pool short, or the gates shut.
    auto guarded = [&](const char* what, auto&& step) {
        try {
            step();
        } catch (const std::exception& e) {
            Engine::Scene::Log::Error(std::string(what) + " of the spawner '" + GetGameObject().Name() +
                                      "' failed: " + e.what());
        }
    };
    guarded("the stat reward", [&] { GrantStatReward(); });
    guarded("the slot reward", [&] { GrantItemSlotReward(); });
    guarded("the item reward", [&] { GrantItemReward(); });

    RemoveFirst(units, enemy);
    RemoveFirst(World::Require<EnemiesModel>().Enemies, enemy);
    // Deactivated and kept for the next Spawn, never destroyed.
    if (enemy != nullptr) {
        unitPool.Despawn(*enemy);
    }

    // The ad-offer tiers only ever rise. They are written to the store at once; a store that
    // cannot be written must not keep the gates below shut.
    guarded("the offer tiers", [&] {
        auto& user = World::Require<Analytics::UserModel>();
        if (user.GpmIndex->Value() < config->RewardedGpmIndex) {
            user.GpmIndex->SetValue(config->RewardedGpmIndex);
        }
        if (user.PoolIndex->Value() < config->RewardedPoolIndex) {
            user.PoolIndex->SetValue(config->RewardedPoolIndex);
        }
    });

    // A gate guarded by two spawners opens on the first kill at either; later kills skip it.
    for (const auto& gateRef : config->Gates) {
        Gates::Gate* gate = gateRef.Get();
        if (gate == nullptr || gate->IsOpened()) {
            continue;
        }
        // The camera sets off first; the gate vanishes while it is on its way.
        Core::Events::Raise<GateFlyOver>(gate->GetTransform().Position());
        gate->Open();
    }
}

std::string EnemySpawner::StatRewardText(double shownAmount, std::string_view spriteName) {
    std::string text = "<color=green>+";
    text += Utilities::DoubleExtensions::Format(shownAmount);
    text += "<sprite name=";
    text += spriteName;
    text += ">";
    return text;
}

void EnemySpawner::GrantStatReward() {
    statRewardTexts.clear();
    for (const auto& reward : Config().StatRewards) {
        if (!reward) {
            throw std::logic_error("the spawner '" + GetGameObject().Name() + "' lists an empty stat reward");
        }
        auto& unit = World::Require<Player::PlayerModel>().RequireUnit();
        Unit::Stat* stat = unit.FindStat(reward->StatType);
        if (stat == nullptr) {
            throw std::logic_error("no stat of type " + Unit::StatTypeName(reward->StatType) +
                                   " on the player's unit for the reward '" + reward->Name + "'");
        }
        const Player::StatIconStyle& style = World::Require<Player::IconStyleConfig>().StyleFor(stat->Type);
        // Merged by name, so one reward raises one modifier kill after kill instead of piling up.
        std::shared_ptr<Unit::StatModifier> existing;
        for (const auto& m : *stat->Modifiers) {
            if (m->Name == reward->Name) {
                existing = m;
                break;
            }
        }
        // In single precision, like the modifier values themselves; widened for the text.
        float shown = reward->Value;
        if (existing) {
            // The player's own modifier decides how to merge; the authored reward is never changed.
            if (existing->ModifierType == Unit::ModifierType::PercentMultiplicative) {
                existing->Value *= reward->Value;
                shown = reward->Value * 100.0f;
            } else {
                existing->Value += reward->Value;
            }
        } else {
            auto added = std::make_shared<Unit::StatModifier>();
            added->Name = reward->Name;
            added->StatType = reward->StatType;
            added->ModifierType = reward->ModifierType;
            added->Source = Unit::ModifierSource::Enemy;
            added->Value = reward->Value;
            stat->Modifiers->push_back(added);
        }
        statRewardTexts.push_back(StatRewardText(static_cast<double>(shown), style.Sprite));
        Core::Events::Raise<StatRewardGranted>(statRewardTexts.back());
    }
}

void EnemySpawner::GrantItemSlotReward() {
    // Every kill, with no test: unlocking an unlocked slot changes nothing.
    auto& slots = World::Require<Player::PlayerModel>().ItemSlots;
    if (config->SlotReward < 0 || static_cast<std::size_t>(config->SlotReward) >= slots.size()) {
        throw std::out_of_range("slot reward " + std::to_string(config->SlotReward) +
                                " is outside the player's " + std::to_string(slots.size()) + " slots");
    }
    slots[static_cast<std::size_t>(config->SlotReward)]->IsUnlocked = true;
}

void EnemySpawner::GrantItemReward() {
    if (!config->ItemReward) {
        return;
    }
    auto item = std::make_shared<Player::Inventory::ItemModel>();
    item->Config = config->ItemReward;
    item->Level = 1;
    World::Require<Player::PlayerModel>().AddItem(item, false);
}

}  // namespace Codebase::Enemy
