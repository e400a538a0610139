/*
 * Reads a JSON list of colours in order and returns one colour for each element, so a colour's
 * place in the list still tells its rarity.
 */
#include "Level/Reading/RarityColorsReader.h"

#include "Level/Reading/ValueReader.h"

namespace Level::Reading {

std::optional<std::vector<Vector4>> RarityColorsReader::Read(const JsonCursor& c, LevelChecks&) {
    const auto list = c.Array();
    if (!list) {
        return std::nullopt;
    }
    std::vector<Vector4> colors;
    for (const auto& e : *list) {
        // An unreadable colour becomes opaque white, so the ones behind it do not move up.
        colors.push_back(e.Color().value_or(Vector4(1.0f)));
    }
    constexpr auto needed = static_cast<std::size_t>(Codebase::Player::Inventory::RarityCount);
    c.Check(list->size() >= needed, std::to_string(list->size()) + " colours, but every rarity needs one: " +
                                        std::to_string(needed) + " are needed");
    return colors;
}

}  // namespace Level::Reading
