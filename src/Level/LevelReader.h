#pragma once
// Turns a parsed level document into LevelData, reporting every problem on the way: fields that
// are missing or of the wrong kind, values out of range, references to things the file does not
// define, and the completeness rules the game relies on (stats, armour, icons, reward tables).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Level/JsonCursor.h"
#include "Level/LevelData.h"

namespace Level {

class LevelReader {
public:
    LevelReader(const JsonCursor::Json& root, Problems& problems);

    // The level; null when any problem was reported (now or before, while parsing).
    std::shared_ptr<LevelData> Read();

private:
    struct ItemEntry {
        std::shared_ptr<Codebase::Player::Inventory::ItemConfig> Config;
        std::string Path;
    };
    // A requirement on a catalogue entry, with the reason given when it is not met.
    template <class K>
    using Needs = std::map<K, std::string>;

    void ReadRarityColors(const JsonCursor& c);
    void ReadItems(const JsonCursor& c);
    void ReadItem(const JsonCursor& c);
    void ReadArmors(const JsonCursor& c);
    void ReadEnemies(const JsonCursor& c);
    void ReadGates(const JsonCursor& c);
    void ReadPlayer(const JsonCursor& c);
    void ReadSpawners(const JsonCursor& c);
    void ReadSpawner(const JsonCursor& c);
    void ReadFirecamp(const JsonCursor& c);
    void ReadCamera(const JsonCursor& c);
    void ReadIconStyles(const JsonCursor& c);
    void ReadRewarded(const JsonCursor& c);
    void ReadGround(const JsonCursor& c);

    std::optional<std::vector<StatDef>> ReadStats(const JsonCursor& c);
    LookDef ReadLook(const JsonCursor& c, const LookDef& fallback, bool standing);
    AgentDef ReadAgent(const JsonCursor& c);
    std::optional<std::vector<Codebase::Player::RewardPool>> ReadPools(const JsonCursor& c);
    // An item key that must name an item of the file; null (reported) when it does not.
    std::shared_ptr<const Codebase::Player::Inventory::ItemConfig> ItemRef(const JsonCursor& c);

    void CheckArmourCoverage();
    void CheckIcons();
    void CheckRewardTiers();
    void CheckGatesAreOpened();
    void CheckOnGround(const JsonCursor& c, Vector3 position, const char* what);

    Problems& problems_;
    JsonCursor root_;
    std::shared_ptr<LevelData> data_;

    // What was read, and where, for the checks that tie sections together. A section that could
    // not be read at all leaves its flag false, so its absence is reported once rather than at
    // every reference to it.
    std::map<std::string, ItemEntry> items_;
    bool itemsRead_ = false;
    bool armorsRead_ = false;
    bool enemiesRead_ = false;
    bool gatesRead_ = false;
    bool groundRead_ = false;
    bool spawnersRead_ = false;
    std::map<std::string, std::string> gatePaths_;
    std::set<std::string> openedGates_;
    bool playerStatsRead_ = false;
    std::set<Codebase::Unit::StatType> playerStats_;
    bool playerSlotsRead_ = false;
    std::set<std::string> itemNames_;

    // Icon entries the data can ask for, with the first reason it does.
    Needs<Codebase::Unit::StatType> statIconNeeds_;
    Needs<Codebase::Enemy::WeaponType> resistIconNeeds_;
    Needs<Codebase::Enemy::WeaponType> weaponIconNeeds_;
    Needs<Codebase::Player::Inventory::Rarity> rarityIconNeeds_;
    // The icon lists that were read (a missing list is reported once, not per entry).
    bool statIconsRead_ = false;
    bool resistIconsRead_ = false;
    bool weaponIconsRead_ = false;
    bool smallWeaponIconsRead_ = false;
    bool rarityIconsRead_ = false;

    bool rewardedRead_ = false;
    // Spawner paths with the reward tiers each can set.
    struct TierUse {
        JsonCursor Gpm;
        JsonCursor Pool;
        int GpmIndex;
        int PoolIndex;
    };
    std::vector<TierUse> tierUses_;
};

}  // namespace Level
