#pragma once
// The player's progression: owned items, equipment slots, gate records, and the stats and
// position restored from the save. Keeps the unit's stats in step with what is equipped.
#include <memory>
#include <vector>

#include "Codebase/Gates/GateData.h"
#include "Codebase/Player/Inventory/ItemSlotModel.h"
#include "Codebase/Player/PlayerConfig.h"
#include "Codebase/Player/PlayerUnit.h"
#include "Codebase/Unit/StatType.h"
#include "Engine/Scene/Math.h"
#include "Engine/Scene/Ref.h"

namespace Codebase::Player {

class PlayerModel {
public:
    using ItemPtr = std::shared_ptr<Inventory::ItemModel>;

    // Absent until the first frame.
    Engine::Scene::Ref<PlayerUnit> Unit;
    std::vector<Gates::GateData> Gates;
    bool GatesLoaded = false;
    std::vector<std::shared_ptr<Inventory::ItemSlotModel>> ItemSlots;
    std::vector<ItemPtr> Items;
    Engine::Scene::Vector3 LastPosition{0.0f};
    std::vector<std::shared_ptr<Codebase::Unit::Stat>> LastStats;

    void Initialize(std::shared_ptr<const PlayerConfig> config);
    void InitializeUnit(PlayerUnit& unit);
    void AddItem(ItemPtr item, bool fromSave);
    void RemoveItem(const ItemPtr& item);
    // Puts the item into the first free unlocked slot of its type; false when there is none.
    bool EquipItem(const ItemPtr& item);
    // Takes the item by value: callers often pass the very slot entry this empties.
    void UnequipItem(ItemPtr item);
    // The items of the filled slots, in slot order; a new list the caller may keep.
    std::vector<ItemPtr> EquippedItems() const;
    // The same items written into `out` (cleared first), so a per-frame caller can reuse one list
    // and allocate nothing once it has grown to the slot count.
    void EquippedItems(std::vector<ItemPtr>& out) const;
    // Back to the firecamp with 1 health; every enemy healed and calmed.
    void Revive();
    // The unit's stat value; throws when the unit has no stat of this type.
    double GetStatValue(Codebase::Unit::StatType type) const;

    const std::shared_ptr<const PlayerConfig>& Config() const { return config; }
    // Revivals since the start of the run (for the run report).
    int ReviveCount() const { return revives; }

    // The unit; throws before the first frame, when there is none yet.
    PlayerUnit& RequireUnit() const;

private:
    Codebase::Unit::Stat& RequireUnitStat(Codebase::Unit::StatType type) const;

    std::shared_ptr<const PlayerConfig> config;
    int revives = 0;
};

}  // namespace Codebase::Player
