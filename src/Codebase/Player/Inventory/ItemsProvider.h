#pragma once
// The authored item catalogue, used to rebuild items from the save by key, and the colour of
// each rarity.
#include <memory>
#include <string_view>
#include <vector>

#include "Codebase/Player/Inventory/ItemConfig.h"
#include "Codebase/Player/Inventory/Rarity.h"
#include "Engine/Scene/Math.h"

namespace Codebase::Player::Inventory {

class ItemsProvider {
public:
    std::vector<std::shared_ptr<const ItemConfig>> Items;
    // RGBA per rarity, indexed by the rarity number; a full table has 6 entries.
    std::vector<Engine::Scene::Vector4> RarityColors;

    // The first configuration whose key equals `key` exactly (case-sensitive). Throws
    // std::logic_error naming the key when the catalogue has none.
    const std::shared_ptr<const ItemConfig>& Get(std::string_view key) const;

    // Throws std::out_of_range naming the rarity when RarityColors is too short for it.
    Engine::Scene::Vector4 GetRarityColor(Rarity rarity) const;
};

}  // namespace Codebase::Player::Inventory
