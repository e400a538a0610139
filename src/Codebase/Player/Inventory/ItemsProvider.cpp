/*
 * Finds items by a linear scan and colours by index, and throws rather than returning a fallback
 * when there is no match.
 */
#include "Codebase/Player/Inventory/ItemsProvider.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Codebase::Player::Inventory {

const std::shared_ptr<const ItemConfig>& ItemsProvider::Get(std::string_view key) const {
    for (const auto& item : Items) {
        // Empty entries are skipped. The reference returned points into Items, so changing that
        // vector can invalidate it.
        if (item && item->Key == key) {
            return item;
        }
    }
    throw std::logic_error("no item with key '" + std::string(key) + "' in the catalogue");
}

Engine::Scene::Vector4 ItemsProvider::GetRarityColor(Rarity rarity) const {
    const auto index = static_cast<std::int64_t>(rarity);
    // With 6 colours, index 5 passes and 6 throws.
    if (index < 0 || index >= static_cast<std::int64_t>(RarityColors.size())) {
        throw std::out_of_range("no colour for rarity " + RarityName(rarity) + " (" + std::to_string(index) +
                                "): the catalogue has " + std::to_string(RarityColors.size()) +
                                " rarity colours");
    }
    return RarityColors[static_cast<std::size_t>(index)];
}

}  // namespace Codebase::Player::Inventory
