#include "Codebase/Player/PlayerModel.h"

#include <algorithm>
#include <stdexcept>

#include "Codebase/Buildings/FirecampSystem.h"
#include "Codebase/Core/World.h"
#include "Codebase/Enemy/EnemiesModel.h"
#include "Codebase/Enemy/EnemyUnit.h"
#include "Codebase/Player/PlayerEvents.h"

namespace Codebase::Player {

using Codebase::Core::World;
using Codebase::Unit::Stat;
using Codebase::Unit::StatType;

namespace {

const Inventory::ItemConfig& RequireConfig(const PlayerModel::ItemPtr& item, const char* operation) {
    if (!item || !item->Config) {
        throw std::invalid_argument(std::string(operation) + " needs an item with a configuration");
    }
    return *item->Config;
}

}  // namespace

void PlayerModel::Initialize(std::shared_ptr<const PlayerConfig> cfg) {
    if (!cfg) {
        throw std::invalid_argument("PlayerModel.Initialize needs a player configuration");
    }
    config = std::move(cfg);
    ItemSlots.clear();
    for (const auto& slot : config->Slots) {
        ItemSlots.push_back(std::make_shared<Inventory::ItemSlotModel>(slot->SlotType, slot->IsUnlocked));
    }
    // A new list holding the configuration's own stat objects.
    LastStats = config->Stats;
}

PlayerUnit& PlayerModel::RequireUnit() const {
    PlayerUnit* unit = Unit.Get();
    if (unit == nullptr) {
        throw std::logic_error("the player's unit does not exist yet");
    }
    return *unit;
}

Stat& PlayerModel::RequireUnitStat(StatType type) const {
    Stat* s = RequireUnit().FindStat(type);
    if (s == nullptr) {
        throw std::logic_error("no stat of type " + Codebase::Unit::StatTypeName(type) +
                               " on the player's unit");
    }
    return *s;
}

void PlayerModel::InitializeUnit(PlayerUnit& unit) {
    if (!config) {
        throw std::logic_error("PlayerModel.InitializeUnit needs Initialize to have run first");
    }
    Unit = unit;
    unit.Stats.clear();
    for (const auto& s : LastStats) {
        // A list of its own, with copies of the remembered modifiers: items and rewards change the
        // working stats only, never the authored or restored ones.
        auto modifiers = std::make_shared<Codebase::Unit::StatModifierList>();
        for (const auto& m : *s->Modifiers) {
            modifiers->push_back(std::make_shared<Codebase::Unit::StatModifier>(*m));
        }
        unit.Stats.push_back(std::make_shared<Stat>(s->BaseValue, s->Type, std::move(modifiers)));
    }
    // The saved stats leave item modifiers out and the restore fills slots without equipping, so
    // the items the slots hold now bring their modifiers back here, once per unit built.
    for (const auto& slot : ItemSlots) {
        if (slot->ItemModel && slot->ItemModel->Config) {
            for (const auto& mod : slot->ItemModel->Config->StatModifiers) {
                RequireUnitStat(mod->StatType).Modifiers->push_back(mod);
            }
        }
    }
    auto starting = std::make_shared<Inventory::ItemModel>();
    starting->Config = config->StartingWeapon;
    starting->Level = 1;
    unit.HealthWillChange();
    unit.CurrentHealth = RequireUnitStat(StatType::Health).Get();
    if (Items.empty()) {
        if (!config->StartingWeapon) {
            throw std::logic_error("the player configuration has no starting weapon");
        }
        AddItem(starting, false);
    }
    unit.SetupHealthBar(config->HealthBarTemplate);
}

void PlayerModel::AddItem(ItemPtr item, bool fromSave) {
    const Inventory::ItemConfig& added = RequireConfig(item, "AddItem");
    for (const auto& owned : Items) {
        // A duplicate raises the level of the owned item instead of adding a second one.
        if (owned->Config->Key == added.Key && owned->Config->Rarity == added.Rarity) {
            owned->Level = std::min(owned->Level, Inventory::ItemModel::MaxLevel - 1) + 1;
            // Shown even while a save is restored: the popup tells the level-up by the new level.
            Core::Events::Raise<ItemAnnounced>(owned);
            return;
        }
    }
    if (!fromSave) {
        Core::Events::Raise<ItemAnnounced>(item);
    }
    Items.push_back(item);
    EquipItem(item);
}

void PlayerModel::RemoveItem(const ItemPtr& item) {
    const auto it = std::find(Items.begin(), Items.end(), item);
    if (it != Items.end()) {
        Items.erase(it);
    }
}

bool PlayerModel::EquipItem(const ItemPtr& item) {
    const Inventory::ItemConfig& cfg = RequireConfig(item, "EquipItem");
    for (const auto& slot : ItemSlots) {
        if (slot->ItemModel == nullptr && slot->IsUnlocked && slot->SlotType == cfg.SlotType) {
            slot->ItemModel = item;
            // While a save is restored there is no unit yet: the slot is filled and the restored
            // slot list replaces it right after, so no modifier is applied.
            if (Unit) {
                for (const auto& mod : cfg.StatModifiers) {
                    RequireUnitStat(mod->StatType).Modifiers->push_back(mod);
                }
            }
            return true;
        }
    }
    return false;
}

void PlayerModel::UnequipItem(ItemPtr item) {
    if (!item) {
        return;
    }
    for (const auto& slot : ItemSlots) {
        if (slot->ItemModel == item) {
            slot->ItemModel = nullptr;
            if (Unit && item->Config) {
                for (const auto& mod : item->Config->StatModifiers) {
                    auto& mods = *RequireUnitStat(mod->StatType).Modifiers;
                    const auto it = std::find(mods.begin(), mods.end(), mod);
                    if (it != mods.end()) {
                        mods.erase(it);
                    }
                }
            }
            return;
        }
    }
}

std::vector<PlayerModel::ItemPtr> PlayerModel::EquippedItems() const {
    std::vector<ItemPtr> out;
    EquippedItems(out);
    return out;
}

void PlayerModel::EquippedItems(std::vector<ItemPtr>& out) const {
    out.clear();
    for (const auto& slot : ItemSlots) {
        if (slot->ItemModel != nullptr) {
            out.push_back(slot->ItemModel);
        }
    }
}

void PlayerModel::Revive() {
    PlayerUnit& unit = RequireUnit();
    auto& firecamp = World::Require<Buildings::FirecampSystem>();
    Engine::Navigation::NavMeshAgent* agent = unit.Agent.Get();
    if (agent == nullptr) {
        throw std::logic_error("the player's unit has no navigation agent");
    }
    agent->Warp(firecamp.GetTransform().Position());
    unit.HealthWillChange();
    unit.CurrentHealth = 1.0;
    ++revives;
    for (const auto& enemy : World::Require<Enemy::EnemiesModel>().Enemies) {
        if (Enemy::EnemyUnit* e = enemy.Get()) {
            e->HealthWillChange();
            e->CurrentHealth = e->GetStatValue(StatType::Health);
            e->AggroTimer = 0.0f;
        }
    }
}

double PlayerModel::GetStatValue(StatType type) const {
    return RequireUnitStat(type).Get();
}

}  // namespace Codebase::Player
