#pragma once
// The values that several sections of a level file share: enumeration names, names, sizes, looks,
// navigation agents and stat lists, each read with the level's own checks.
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Codebase/Enemy/WeaponType.h"
#include "Codebase/Player/Inventory/ItemSlotType.h"
#include "Codebase/Player/Inventory/Rarity.h"
#include "Codebase/Unit/ModifierType.h"
#include "Codebase/Unit/Stat.h"
#include "Codebase/Unit/StatType.h"
#include "Engine/Storage/JsonCursor.h"
#include "Level/LevelData.h"

namespace Level::Reading {

using Engine::Storage::JsonCursor;

class ValueReader {
public:
    // Upper bounds of the level's counts: each one makes objects at start, so an unbounded count
    // would hang the start or exhaust memory.
    static constexpr int MaxSpawnerCount = 200;  // enemies of one spawner
    // Enemies of every spawner together: as many as the fight benchmark holds to a frame time that
    // grows in step with the crowd.
    static constexpr int MaxEnemies = 20000;
    static constexpr int MaxSlots = 16;  // the player's equipment slots
    static constexpr int MaxTentacles = 64;
    // A navigation agent's radius, in world units: the crowd searches that far around every agent
    // at each step, so a vast one stalls the game.
    static constexpr float MaxAgentRadius = 5.0f;

    static std::optional<Codebase::Unit::StatType> StatType(const JsonCursor& c);
    static std::optional<Codebase::Enemy::WeaponType> WeaponType(const JsonCursor& c);
    static std::optional<Codebase::Player::Inventory::Rarity> Rarity(const JsonCursor& c);
    static std::optional<Codebase::Player::Inventory::ItemSlotType> SlotType(const JsonCursor& c);
    static std::optional<Codebase::Unit::ModifierType> ModifierType(const JsonCursor& c);
    // The same, for a member name that is an enumeration member (the icon tables' keys).
    static std::optional<Codebase::Unit::StatType> StatTypeKey(const std::string& name, const JsonCursor& at);
    static std::optional<Codebase::Enemy::WeaponType> WeaponTypeKey(const std::string& name,
                                                                    const JsonCursor& at);
    static std::optional<Codebase::Player::Inventory::Rarity> RarityKey(const std::string& name,
                                                                        const JsonCursor& at);

    // A whole number from 0 to `max`, or nothing (reported).
    static std::optional<int> Count(const JsonCursor& c, int max);
    // A non-empty string, or nothing (reported).
    static std::optional<std::string> Name(const JsonCursor& c);
    // A string; empty when absent or unreadable (reported).
    static std::string TextOrEmpty(const JsonCursor& c);
    static float NonNegative(const JsonCursor& c, float fallback);
    static std::optional<float> Positive(const JsonCursor& c);
    static bool PositiveSizes(const JsonCursor& c, std::initializer_list<float> values);

    // A look over `fallback`; a standing shape (a unit's) sits on its origin unless told otherwise.
    static LookDef Look(const JsonCursor& c, const LookDef& fallback, bool standing);
    static AgentDef Agent(const JsonCursor& c);
    // A list of {type, base}, each type at most once; nothing when the list itself is unreadable.
    static std::optional<std::vector<std::shared_ptr<Codebase::Unit::Stat>>> Stats(const JsonCursor& c);
};

}  // namespace Level::Reading
