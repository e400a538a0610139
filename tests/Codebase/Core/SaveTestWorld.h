#pragma once
// A small world for saving and loading: a catalogue of three items, a start configuration, the
// registered player model and save system, an in-memory store of the run, and a scene for the
// player's unit. No HUD: stand-ins answer the events the player model must have heard.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Codebase/Core/Events.h"
#include "Codebase/Core/SaveSystem.h"
#include "Codebase/Core/World.h"
#include "Codebase/Player/Inventory/ItemsProvider.h"
#include "Codebase/Player/PlayerConfig.h"
#include "Codebase/Player/PlayerEvents.h"
#include "Codebase/Player/PlayerModel.h"
#include "Codebase/Player/PlayerUnit.h"
#include "Codebase/TestItems.h"
#include "Codebase/Unit/HealthBarEvents.h"
#include "Engine/Scene/Log.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Template.h"
#include "Engine/Scene/Time.h"
#include "Engine/Storage/KeyValueStore.h"

namespace SaveTestWorld {

using Codebase::Core::SaveSystem;
using Codebase::Core::World;
using Codebase::Player::PlayerConfig;
using Codebase::Player::PlayerModel;
using Codebase::Player::PlayerUnit;
using Codebase::Player::Inventory::ItemSlotModel;
using Codebase::Player::Inventory::ItemsProvider;
using Engine::Scene::Vector3;
using Engine::Storage::KeyValueStore;
using namespace Tests;

class SaveWorldTest : public ::testing::Test {
protected:
    SaveWorldTest() {
        World::Clear();
        Engine::Scene::Time::Reset();
        sword = Item("sword", "Sword", Rarity::Common, ItemSlotType::Weapon, StatType::Damage, 5.0f);
        bow = Item("bow", "Bow", Rarity::Rare, ItemSlotType::Weapon, StatType::Damage, 0.0f);
        plate = Item("plate", "Plate", Rarity::Common, ItemSlotType::Armor, StatType::Health, 50.0f);
        catalogue->Items = {sword, bow, plate};

        config->Stats = {std::make_shared<Stat>(100.0, StatType::Health),
                         std::make_shared<Stat>(0.1, StatType::Damage)};
        config->Slots = {std::make_shared<ItemSlotModel>(ItemSlotType::Weapon, true),
                         std::make_shared<ItemSlotModel>(ItemSlotType::Weapon, false),
                         std::make_shared<ItemSlotModel>(ItemSlotType::Armor, true)};
        config->StartingWeapon = sword;
        config->HealthBarTemplate =
            std::make_shared<Engine::Scene::Template>("HealthBar", [](Engine::Scene::GameObject&) {});
        // What the player model tells the views (a unit's health bar, the weapon popup) goes unseen.
        Codebase::Core::Events::Listen<Codebase::Unit::HealthBarWanted>(
            [](Codebase::Unit::UnitCore&, const Engine::Scene::Template&) {});
        Codebase::Core::Events::Listen<Codebase::Player::ItemAnnounced>(
            [](const std::shared_ptr<ItemModel>&) {});
        scene.Load([](Engine::Scene::Scene&) {});

        World::Set<ItemsProvider>(catalogue.get());
        World::Set<SaveSystem>(std::make_unique<SaveSystem>());
        NewModel();
    }
    ~SaveWorldTest() override { World::Clear(); }

    // A player model freshly initialised from the start configuration and registered in place of
    // the one before, as the boot sequence leaves it.
    PlayerModel& NewModel() {
        auto m = std::make_unique<PlayerModel>();
        m->Initialize(config);
        PlayerModel& ref = *m;
        World::Set<PlayerModel>(std::move(m));
        return ref;
    }

    PlayerModel& Model() { return World::Require<PlayerModel>(); }
    SaveSystem& Saves() { return World::Require<SaveSystem>(); }

    // The player's unit at `position`, attached to the model as the player factory attaches it.
    PlayerUnit& SpawnUnit(Vector3 position = Vector3(0.0f)) {
        auto& object = scene.CreateObject("Player");
        object.GetTransform().SetPosition(position);
        auto& unit = object.AddComponent<PlayerUnit>();
        Model().InitializeUnit(unit);
        return unit;
    }

    KeyValueStore store{":memory:"};
    KeyValueStore::ScopedInstance installed{store};
    Engine::Scene::Log::Capture log;
    Engine::Scene::Scene scene;
    std::shared_ptr<ItemsProvider> catalogue = std::make_shared<ItemsProvider>();
    std::shared_ptr<PlayerConfig> config = std::make_shared<PlayerConfig>();
    // Each carries one item modifier of `bonus` on `stat` (none when `bonus` is 0).
    std::shared_ptr<const ItemConfig> sword, bow, plate;

private:
    static std::shared_ptr<const ItemConfig> Item(std::string key, std::string name, Rarity rarity,
                                                  ItemSlotType slot, StatType stat, float bonus) {
        auto c = std::make_shared<ItemConfig>();
        c->Key = std::move(key);
        c->Name = std::move(name);
        c->Rarity = rarity;
        c->SlotType = slot;
        c->AttackCooldown = 1.0f;
        if (bonus != 0.0f) {
            c->StatModifiers.push_back(
                MakeModifier(c->Name, stat, ModifierType::Flat, bonus, ModifierSource::Item));
        }
        return c;
    }
};

}  // namespace SaveTestWorld
