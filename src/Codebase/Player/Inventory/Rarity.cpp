/*
 * Turns rarities into names and back through the header's RarityNames table, with no state.
 */
#include "Codebase/Player/Inventory/Rarity.h"

namespace Codebase::Player::Inventory {

std::string RarityName(Rarity value) {
    return RarityNames.Name(value);
}

std::optional<Rarity> TryParseRarity(std::string_view name) {
    return RarityNames.Parse(name);
}

}  // namespace Codebase::Player::Inventory
