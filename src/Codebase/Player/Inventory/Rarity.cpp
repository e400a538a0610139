#include "Codebase/Player/Inventory/Rarity.h"

#include "Codebase/Utilities/EnumNames.h"

namespace Codebase::Player::Inventory {
namespace {
constexpr Utilities::EnumNames<Rarity, 6> names{
    {"Common", "Uncommon", "Rare", "Epic", "Legendary", "Ondrel"}};
}

std::string RarityName(Rarity value) {
    return names.Name(value);
}

std::optional<Rarity> TryParseRarity(std::string_view name) {
    return names.Parse(name);
}

}  // namespace Codebase::Player::Inventory
