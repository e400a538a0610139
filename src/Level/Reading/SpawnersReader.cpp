/*
 * Turns the JSON list of spawners into LevelSpawner entries in the same order. Read makes all the
 * entries first and lets ReadSpawner fill each one, with plain defaults where a field gives no
 * value; ReadStatRewards and CheckStats handle the nested lists. On the way the shared LevelChecks
 * is told which icons, gates and reward tiers the spawners use. What needs all spawners at once
 * comes after the loop: the total of enemies, unique names and the sets of opened gates.
 */
#include "Level/Reading/SpawnersReader.h"

#include <algorithm>

#include "Level/Reading/ValueReader.h"

namespace Level::Reading {
namespace {

using Codebase::Unit::StatType;

// What a spawner's enemies need of their stats.
void CheckStats(const JsonCursor& c, const Codebase::Enemy::EnemySpawnerConfig& s) {
    // Gives the first stat of the type, or null when there is none. The pointer is borrowed from
    // s.Stats.
    auto find = [&](StatType t) {
        const auto it =
            std::find_if(s.Stats.begin(), s.Stats.end(), [&](const auto& st) { return st->Type == t; });
        return it == s.Stats.end() ? nullptr : it->get();
    };
    const Codebase::Unit::Stat* health = find(StatType::Health);
    // A missing Health stat passes here, because the list of missing stats below already reports
    // it.
    c.Check(health == nullptr || health->BaseValue > 0.0,
            "the Health stat must be greater than 0: enemies start with that much health");
    std::vector<StatType> needed{StatType::Health};
    if (!s.IsStatic) {
        // What a fighting enemy reads; a static one only needs its health.
        needed.insert(needed.end(), {StatType::Damage, StatType::AttackRange, StatType::AttackCooldown});
    }
    std::string missing;
    for (const StatType t : needed) {
        if (find(t) == nullptr) {
            // All missing stats go into one message: a fighting enemy with only Health and Damage
            // is told of AttackRange and AttackCooldown together.
            missing += (missing.empty() ? "" : ", ") + Codebase::Unit::StatTypeName(t);
        }
    }
    c.Check(missing.empty(), std::string(s.IsStatic ? "a static" : "a fighting") +
                                 " enemy needs these stats; missing: " + missing);
    if (const Codebase::Unit::Stat* cd = find(StatType::AttackCooldown); cd != nullptr && !s.IsStatic) {
        c.Check(cd->BaseValue > 0.0,
                "the AttackCooldown stat must be greater than 0, or the enemy "
                "strikes every frame");
    }
}

// Appends a modifier for each entry that has the expected form. Unreadable fields become an empty
// name, Flat or 0 and the entry is still kept, so the remaining fields are read and checked too.
void ReadStatRewards(const JsonCursor& c, LevelChecks& checks, Codebase::Enemy::EnemySpawnerConfig& s) {
    for (const auto& r : c.ArrayOrEmpty()) {
        if (!r.Object({"name", "stat", "type", "value"})) {
            continue;
        }
        auto reward = std::make_shared<Codebase::Unit::StatModifier>();
        reward->Source = Codebase::Unit::ModifierSource::Enemy;
        reward->Name = ValueReader::Name(r["name"]).value_or("");
        reward->ModifierType =
            ValueReader::ModifierType(r["type"]).value_or(Codebase::Unit::ModifierType::Flat);
        reward->Value = r["value"].Float().value_or(0.0f);
        checks.RewardName(r["name"], reward->Name);
        // Without a readable stat the reward keeps the StatType it was constructed with, and
        // neither stat check runs.
        if (const auto stat = ValueReader::StatType(r["stat"])) {
            reward->StatType = *stat;
            checks.NeedStatIcon(*stat, "the reward at " + r.Path() + " grants it");
            checks.RewardStat(r["stat"], *stat);
        }
        s.StatRewards.push_back(reward);
    }
}

// Whether the spawner's count was read (an unreadable one is reported, not taken for 0).
bool ReadSpawner(const JsonCursor& c, LevelChecks& checks, LevelSpawner& spawner) {
    if (!c.Object({"name",
                   "displayName",
                   "position",
                   "enemy",
                   "spawnArea",
                   "count",
                   "stats",
                   "weaponType",
                   "armor",
                   "cooldown",
                   "showCooldown",
                   "aggroRange",
                   "aggroDuration",
                   "isStatic",
                   "statRewards",
                   "itemReward",
                   "slotReward",
                   "gates",
                   "rewardedGpmIndex",
                   "rewardedPoolIndex"})) {
        return false;
    }
    Codebase::Enemy::EnemySpawnerConfig& s = spawner.Settings;
    spawner.Name = ValueReader::Name(c["name"]).value_or("");
    spawner.DisplayName = ValueReader::TextOrEmpty(c["displayName"]);
    spawner.Position = c["position"].Vector3().value_or(Vector3(0.0f));
    // An absent position has become the origin by now, and that is not tested against the ground.
    if (c["position"].Present()) {
        checks.OnGround(c["position"], spawner.Position, "the spawner");
    }
    spawner.Enemy = checks.EnemyKind(c["enemy"]);
    if (c["spawnArea"].Present()) {
        s.SpawnArea = c["spawnArea"].Vector2().value_or(Vector2(0.0f));
        c["spawnArea"].Check(s.SpawnArea.x >= 0.0f && s.SpawnArea.y >= 0.0f, "sizes must not be negative");
    }
    // The optional is kept until the return, since Settings.Count is 0 both for a written 0 and
    // for an unreadable count.
    const auto count = ValueReader::Count(c["count"], ValueReader::MaxSpawnerCount);
    s.Count = count.value_or(0);
    // Must be read before the stats: CheckStats uses it to choose which stats are required.
    s.IsStatic = c["isStatic"].BoolOr(false);
    if (auto stats = ValueReader::Stats(c["stats"])) {
        s.Stats = std::move(*stats);
        CheckStats(c["stats"], s);
    }
    s.WeaponType = ValueReader::WeaponType(c["weaponType"]).value_or(Codebase::Enemy::WeaponType::Stabbing);
    // A spawner that names no weaponType gets Stabbing without asking for its icon.
    if (c["weaponType"].Present()) {
        checks.NeedWeaponIcon(s.WeaponType, "the damage type of the spawner '" + spawner.Name + "'");
    }
    s.ArmorConfig = checks.Armor(c["armor"]);
    s.Cooldown = c["cooldown"].Float().value_or(0.0f);
    c["cooldown"].Check(s.Cooldown >= 0.0f, "must not be negative");
    s.ShowCooldown = c["showCooldown"].BoolOr(false);
    s.AggroRange = ValueReader::NonNegative(c["aggroRange"], 0.0f);
    s.AggroDuration = ValueReader::NonNegative(c["aggroDuration"], 0.0f);
    ReadStatRewards(c["statRewards"], checks, s);
    if (c["itemReward"].Present()) {
        s.ItemReward = checks.Item(c["itemReward"]);
    }
    s.SlotReward = c["slotReward"].IntOr(0);
    checks.SlotReward(c["slotReward"], s.SlotReward);
    for (const auto& g : c["gates"].ArrayOrEmpty()) {
        if (auto name = checks.OpenedGate(g)) {
            spawner.Gates.push_back(std::move(*name));
        }
    }
    s.RewardedGpmIndex = c["rewardedGpmIndex"].IntOr(0);
    s.RewardedPoolIndex = c["rewardedPoolIndex"].IntOr(0);
    c["rewardedGpmIndex"].Check(s.RewardedGpmIndex >= 0, "must not be negative");
    c["rewardedPoolIndex"].Check(s.RewardedPoolIndex >= 0, "must not be negative");
    checks.TierUse(c["rewardedGpmIndex"], s.RewardedGpmIndex, c["rewardedPoolIndex"], s.RewardedPoolIndex);
    return count.has_value();
}

}  // namespace

std::optional<std::vector<LevelSpawner>> SpawnersReader::Read(const JsonCursor& c, LevelChecks& checks) {
    const auto list = c.Array();
    if (!list) {
        return std::nullopt;
    }
    // Every element has its entry before reading starts, so one that ReadSpawner refuses stays at
    // its index with default values.
    std::vector<LevelSpawner> spawners(list->size());
    std::set<std::string> opened;
    std::set<std::string> openedByEmpty;
    int enemies = 0;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const bool counted = ReadSpawner((*list)[i], checks, spawners[i]);
        // A spawner opens its gates when its last enemy dies: one that has none never does.
        auto& into = !counted || spawners[i].Settings.Count > 0 ? opened : openedByEmpty;
        // A spawner with an unreadable count is treated as opening its gates, so the problem with
        // its count does not lead to a second one about the gates. A gate named by both a filled
        // and an empty spawner lands in both sets.
        into.insert(spawners[i].Gates.begin(), spawners[i].Gates.end());
        enemies += spawners[i].Settings.Count;
    }
    // With 200 enemies each, 50 spawners reach 10000 and pass; one more makes 10200 and is
    // reported. Unreadable counts add 0.
    c.Check(enemies <= ValueReader::MaxEnemies, "the spawners hold " + std::to_string(enemies) +
                                                    " enemies together; at most " +
                                                    std::to_string(ValueReader::MaxEnemies));
    // Maps each name to the path where it was first seen.
    std::map<std::string, std::string> names;
    for (std::size_t i = 0; i < spawners.size(); ++i) {
        const std::string& name = spawners[i].Name;
        const JsonCursor at = (*list)[i]["name"];
        // emplace leaves the stored path alone when the name is taken, so names[name] still gives
        // the first spawner in the message. Empty names are skipped, or all spawners without a
        // readable name would be reported as duplicates of each other.
        if (!name.empty() && !names.emplace(name, at.Path()).second) {
            at.Fail("a second spawner named '" + name + "' (the first is at " + names[name] +
                    "); spawner names must be unique");
        }
    }
    // Handed over only after the loop, when both sets are complete. They replace what the checks
    // held before.
    checks.OpenedGates = std::move(opened);
    checks.GatesOpenedByEmptySpawners = std::move(openedByEmpty);
    return spawners;
}

}  // namespace Level::Reading
