#pragma once
// The rules that tie the sections of a level file together: references by name or key, positions
// on the walkable ground, stats and slots the player has, the armour every weapon needs, the icons
// the data can ask for, the reward tiers, and gates that some spawner opens.
//
// Each section reader tells the checks what it yielded; a section that could not be read leaves
// its part absent, and every check that needs it is skipped, so its absence is reported once
// rather than at every reference to it. References are checked as they are read, so problems come
// in file order; the rules over whole sections run last, in Finish().
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Codebase/Enemy/ArmorConfig.h"
#include "Codebase/Player/IconStyleConfig.h"
#include "Codebase/Player/Inventory/ItemConfig.h"
#include "Codebase/Player/RewardedConfig.h"
#include "Engine/Navigation/LevelGeometry.h"
#include "Engine/Storage/JsonCursor.h"
#include "Level/LevelData.h"

namespace Level::Reading {

using Engine::Storage::JsonCursor;

// The icon lists of the iconStyles section; each one absent when it could not be read.
struct IconLists {
    std::optional<std::vector<Codebase::Player::StatIconStyle>> Stats;
    std::optional<std::vector<Codebase::Player::ResistEfficiencyStyle>> Resists;
    std::optional<std::vector<Codebase::Player::WeaponTypeStyle>> WeaponTypes;
    std::optional<std::vector<Codebase::Player::WeaponTypeStyle>> WeaponTypesSmall;
    std::optional<std::vector<Codebase::Player::ItemRarityStyle>> Rarities;
};

class LevelChecks {
public:
    struct ItemEntry {
        std::shared_ptr<const Codebase::Player::Inventory::ItemConfig> Config;
        std::string Path;
    };

    // ---- What the sections yielded (absent: not read yet, or unreadable).
    std::optional<std::vector<Engine::Navigation::GroundRect>> Walkable;
    std::optional<std::map<std::string, ItemEntry>> Items;  // by key
    std::set<std::string> ItemNames;                        // of every item read, keyed or not
    std::optional<std::map<std::string, std::shared_ptr<const Codebase::Enemy::ArmorConfig>>> Armors;
    std::optional<std::set<std::string>> EnemyKinds;
    std::optional<std::map<std::string, std::string>> GatePaths;  // by gate name
    std::optional<std::set<Codebase::Unit::StatType>> PlayerStats;
    std::optional<std::size_t> PlayerSlots;
    std::optional<std::set<std::string>> OpenedGates;  // every gate some spawner with enemies names
    std::set<std::string> GatesOpenedByEmptySpawners;  // named by spawners with a count of 0
    std::optional<IconLists> Icons;
    std::optional<Codebase::Player::RewardedConfig> Rewarded;

    // ---- References, checked where they are read.
    // A unit stands on the ground when a walkable area lies under it at most this far above or
    // below its feet: the navigation mesh finds no polygon for a unit much farther away.
    static constexpr float MaxHeightOffGround = 1.0f;
    void OnGround(const JsonCursor& c, Vector3 position, const char* what) const;
    // The item a key names; null when the key is unreadable or names no item (reported).
    std::shared_ptr<const Codebase::Player::Inventory::ItemConfig> Item(const JsonCursor& c) const;
    // The enemy kind a spawner names; empty when unreadable.
    std::string EnemyKind(const JsonCursor& c) const;
    std::shared_ptr<const Codebase::Enemy::ArmorConfig> Armor(const JsonCursor& c) const;
    // A gate a spawner opens; empty when unreadable.
    std::optional<std::string> OpenedGate(const JsonCursor& c);
    void RewardName(const JsonCursor& c, const std::string& name) const;
    void RewardStat(const JsonCursor& c, Codebase::Unit::StatType stat) const;
    void SlotReward(const JsonCursor& c, int slot) const;
    // A reward tier a spawner sets, checked in Finish against the reward tables.
    void TierUse(const JsonCursor& gpm, int gpmIndex, const JsonCursor& pool, int poolIndex);

    // Icons the data can ask for; the first reason given for each is the one reported.
    void NeedStatIcon(Codebase::Unit::StatType type, std::string reason);
    void NeedResistIcon(Codebase::Enemy::WeaponType type, std::string reason);
    void NeedWeaponIcon(Codebase::Enemy::WeaponType type, std::string reason);
    void NeedRarityIcon(Codebase::Player::Inventory::Rarity rarity, std::string reason);

    // ---- The rules over whole sections; last, once every other rule holds, the ones over the
    // navigation mesh the level makes.
    // Keeps the navigation mesh it checks the spawn areas on in level.CheckedMesh.
    void Finish(LevelData& level, Engine::Storage::JsonProblems& problems) const;

private:
    struct TierUseAt {
        JsonCursor Gpm;
        JsonCursor Pool;
        int GpmIndex;
        int PoolIndex;
    };

    void ArmourCoverage(const LevelData& level, Engine::Storage::JsonProblems& problems) const;
    void IconsPresent(Engine::Storage::JsonProblems& problems) const;
    void RewardTiers() const;
    void GatesAreOpened(const LevelData& level, Engine::Storage::JsonProblems& problems) const;
    // Every point of a spawner's spawn area has the mesh within the agents' reach: an enemy that
    // spawns beyond it stands off the mesh and can neither move nor be moved.
    // The mesh it checked on, or null when the geometry allows none.
    static std::shared_ptr<Engine::Navigation::NavMesh> SpawnAreasOnMesh(
        const LevelData& level, Engine::Storage::JsonProblems& problems);

    std::map<Codebase::Unit::StatType, std::string> statIconNeeds_;
    std::map<Codebase::Enemy::WeaponType, std::string> resistIconNeeds_;
    std::map<Codebase::Enemy::WeaponType, std::string> weaponIconNeeds_;
    std::map<Codebase::Player::Inventory::Rarity, std::string> rarityIconNeeds_;
    std::vector<TierUseAt> tierUses_;
};

}  // namespace Level::Reading
