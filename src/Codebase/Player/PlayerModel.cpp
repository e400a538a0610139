#include "Codebase/Player/PlayerModel.h"

#include <algorithm>
#include <stdexcept>

#include "Codebase/Buildings/FirecampSystem.h"
#include "Codebase/Core/World.h"
#include "Codebase/Enemy/EnemiesModel.h"
#include "Codebase/Enemy/EnemyUnit.h"

namespace Codebase::Player {

using Codebase::Core::World;
using Codebase::Unit::Stat;
using Codebase::Unit::StatType;

void PlayerModel::Initialize(std::shared_ptr<const PlayerConfig> cfg) {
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
        throw std::logic_error("no stat of type " + Codebase::Unit::StatTypeName(type) + " on the player's unit");
    }
    return *s;
}

void PlayerModel::InitializeUnit(PlayerUnit& unit) {
    Unit = unit;
    unit.Stats.clear();
    for (const auto& s : LastStats) {
        // The working stat shares the remembered stat's modifier list.
        unit.Stats.push_back(std::make_shared<Stat>(s->BaseValue, s->Type, s->Modifiers));
    }
    auto starting = std::make_shared<Inventory::ItemModel>();
    starting->Config = config->StartingWeapon;
    starting->Level = 1;
    unit.CurrentHealth = RequireUnitStat(StatType::Health).Get();
    if (Items.empty()) {
        if (!config->StartingWeapon) {
            throw std::logic_error("the player configuration has no starting weapon");
        }
        AddItem(starting, false);
    }
}

void PlayerModel::AddItem(ItemPtr item, bool fromSave) {
    for (const auto& owned : Items) {
        if (owned->Config->Key == item->Config->Key && owned->Config->Rarity == item->Config->Rarity) {
            owned->Level += 1;
            return;
        }
    }
    (void)fromSave;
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
    for (const auto& slot : ItemSlots) {
        if (slot->ItemModel == nullptr && slot->IsUnlocked && slot->SlotType == item->Config->SlotType) {
            slot->ItemModel = item;
            // While a save is restored there is no unit yet: the slot is filled and the restored
            // slot list replaces it right after, so no modifier is applied.
            if (Unit) {
                for (const auto& mod : item->Config->StatModifiers) {
                    RequireUnitStat(mod->StatType).Modifiers->push_back(mod);
                }
            }
            return true;
        }
    }
    return false;
}

void PlayerModel::UnequipItem(const ItemPtr& item) {
    for (const auto& slot : ItemSlots) {
        if (slot->ItemModel == item) {
            slot->ItemModel = nullptr;
            if (Unit) {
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
    for (const auto& slot : ItemSlots) {
        if (slot->ItemModel != nullptr) {
            out.push_back(slot->ItemModel);
        }
    }
    return out;
}

void PlayerModel::Revive() {
    PlayerUnit& unit = RequireUnit();
    auto& firecamp = World::Require<Buildings::FirecampSystem>();
    Engine::Navigation::NavMeshAgent* agent = unit.Agent.Get();
    if (agent == nullptr) {
        throw std::logic_error("the player's unit has no navigation agent");
    }
    agent->Warp(firecamp.GetTransform().Position());
    unit.CurrentHealth = 1.0;
    ++revives;
    for (const auto& enemy : World::Require<Enemy::EnemiesModel>().Enemies) {
        if (Enemy::EnemyUnit* e = enemy.Get()) {
            e->CurrentHealth = e->GetStatValue(StatType::Health);
            e->AggroTimer = 0.0f;
        }
    }
}

double PlayerModel::GetStatValue(StatType type) const { return RequireUnitStat(type).Get(); }

}  // namespace Codebase::Player
