#pragma once
// The player's authored start configuration.
#include <memory>
#include <vector>

#include "Codebase/Player/Inventory/ItemConfig.h"
#include "Codebase/Player/Inventory/ItemSlotModel.h"
#include "Codebase/Unit/Stat.h"
#include "Engine/Scene/Template.h"

namespace Codebase::Player {

struct PlayerConfig {
    // Start stats; must hold every stat type the game asks the player for.
    std::vector<std::shared_ptr<Unit::Stat>> Stats;
    // Start equipment slots in display order (only SlotType and IsUnlocked are authored).
    std::vector<std::shared_ptr<Inventory::ItemSlotModel>> Slots;
    std::shared_ptr<const Engine::Scene::Template> HealthBarTemplate;
    std::shared_ptr<const Inventory::ItemConfig> StartingWeapon;
};

}  // namespace Codebase::Player
