/*
 * Holds the rules that tie a level's sections together. The section readers call the lookup
 * methods while they read, and these report at the cursor of the offending value. Rules that need
 * the whole level are only noted at that stage, through TierUse and the Need methods, and Finish
 * judges them after the sections are in. Each check that depends on another section first tests
 * whether that section was read and otherwise stays silent, so one broken section does not bring a
 * flood of follow-up errors.
 */
#include "Level/Reading/LevelChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "Engine/Navigation/NavMesh.h"

namespace Level::Reading {
namespace {

using Codebase::Enemy::WeaponType;
using Codebase::Unit::StatType;

std::string StatName(StatType t) {
    return Codebase::Unit::StatTypeName(t);
}
std::string WeaponName(WeaponType t) {
    return Codebase::Enemy::WeaponTypeName(t);
}

}  // namespace

// Finds the walkable areas that cover p in x and z, then judges the height against the nearest of
// them. Size.y of an area is its depth along z.
void LevelChecks::OnGround(const JsonCursor& c, Vector3 p, const char* what) const {
    if (!Walkable) {
        return;
    }
    // Lets a point exactly on an area's edge pass despite float rounding.
    constexpr float slack = 0.01f;
    bool under = false;
    float nearest = std::numeric_limits<float>::max();  // signed height above the nearest area
    for (const Engine::Navigation::GroundRect& r : *Walkable) {
        if (std::abs(p.x - r.Center.x) <= r.Size.x * 0.5f + slack &&
            std::abs(p.z - r.Center.z) <= r.Size.y * 0.5f + slack) {
            under = true;
            // Areas may overlap at different heights, so the closest one counts and its sign is
            // kept for the message. For p.y 1.2 over areas at 0 and 1, nearest ends as 0.2.
            if (std::abs(p.y - r.Center.y) < std::abs(nearest)) {
                nearest = p.y - r.Center.y;
            }
        }
    }
    // With no area under the point, nearest still holds its starting maximum, so the height check
    // must not run.
    if (!c.Check(under, std::string(what) + " stands outside every walkable area")) {
        return;
    }
    char height[32];
    std::snprintf(height, sizeof height, "%g", std::abs(nearest));
    char bound[32];
    std::snprintf(bound, sizeof bound, "%g", MaxHeightOffGround);
    c.Check(std::abs(nearest) <= MaxHeightOffGround,
            std::string(what) + " stands " + height + (nearest > 0.0f ? " units above" : " units below") +
                " the walkable area under it; at most " + bound + " away");
}

std::shared_ptr<const Codebase::Player::Inventory::ItemConfig> LevelChecks::Item(const JsonCursor& c) const {
    const auto key = c.String();
    // Null comes back both for an unknown key and when the catalogue could not be read; only the
    // unknown key is reported here.
    if (!key || !Items) {
        return nullptr;
    }
    const auto it = Items->find(*key);
    if (it == Items->end()) {
        c.Fail("no item with the key '" + *key + "'");
        return nullptr;
    }
    return it->second.Config;
}

std::string LevelChecks::EnemyKind(const JsonCursor& c) const {
    const auto enemy = c.String();
    if (!enemy || !EnemyKinds) {
        return "";
    }
    // An unknown kind is reported but its name is still returned, so a non-empty result does not
    // prove that the kind exists.
    c.Check(EnemyKinds->count(*enemy) > 0, "no enemy kind named '" + *enemy + "'");
    return *enemy;
}

std::shared_ptr<const Codebase::Enemy::ArmorConfig> LevelChecks::Armor(const JsonCursor& c) const {
    const auto armor = c.String();
    if (!armor || !Armors) {
        return nullptr;
    }
    const auto it = Armors->find(*armor);
    if (!c.Check(it != Armors->end(), "no armour set named '" + *armor + "'")) {
        return nullptr;
    }
    return it->second;
}

// Returns the name even when no such gate exists, after reporting it; nothing is returned only
// when the value gives no string. Without the gates section the name goes unchecked.
std::optional<std::string> LevelChecks::OpenedGate(const JsonCursor& c) {
    const auto name = c.String();
    if (!name) {
        return std::nullopt;
    }
    if (GatePaths) {
        c.Check(GatePaths->count(*name) > 0, "no gate named '" + *name + "'");
    }
    return name;
}

// An empty name passes, since there is no item name for it to clash with.
void LevelChecks::RewardName(const JsonCursor& c, const std::string& name) const {
    // Rewards merge into the player's modifier of the same name; an item's modifiers carry the
    // item's name, so a reward named like an item would change the item itself.
    c.Check(name.empty() || ItemNames.count(name) == 0,
            "'" + name +
                "' is an item's name; a reward of that name would merge into the "
                "item's own modifier");
}

void LevelChecks::RewardStat(const JsonCursor& c, StatType stat) const {
    if (PlayerStats) {
        c.Check(PlayerStats->count(stat) > 0, "the player has no " + StatName(stat) + " stat");
    }
}

void LevelChecks::SlotReward(const JsonCursor& c, int slot) const {
    if (PlayerSlots) {
        const int slots = static_cast<int>(*PlayerSlots);
        // Slots count from zero, so a player with 4 slots accepts 0 to 3.
        c.Check(slot >= 0 && slot < slots, "slot " + std::to_string(slot) + " is outside the player's " +
                                               std::to_string(slots) + " slots");
    }
}

// The indexes are only noted here, together with the cursors that will report them; RewardTiers
// compares them with the reward tables during Finish.
void LevelChecks::TierUse(const JsonCursor& gpm, int gpmIndex, const JsonCursor& pool, int poolIndex) {
    tierUses_.push_back(TierUseAt{gpm, pool, gpmIndex, poolIndex});
}

// Notes that something in the level will show this icon. IconsPresent looks for it during Finish
// and puts the reason in brackets after the message, so the need must be recorded before then.
void LevelChecks::NeedStatIcon(StatType type, std::string reason) {
    statIconNeeds_.emplace(type, std::move(reason));
}
void LevelChecks::NeedResistIcon(WeaponType type, std::string reason) {
    resistIconNeeds_.emplace(type, std::move(reason));
}
void LevelChecks::NeedWeaponIcon(WeaponType type, std::string reason) {
    weaponIconNeeds_.emplace(type, std::move(reason));
}
void LevelChecks::NeedRarityIcon(Codebase::Player::Inventory::Rarity rarity, std::string reason) {
    rarityIconNeeds_.emplace(rarity, std::move(reason));
}

// Must run after the sections have been read and the needs and tier uses recorded. The mesh check
// is skipped if problems holds anything, including what was found before this call, and
// CheckedMesh is then left untouched.
void LevelChecks::Finish(LevelData& level, Engine::Storage::JsonProblems& problems) const {
    ArmourCoverage(level, problems);
    IconsPresent(problems);
    RewardTiers();
    GatesAreOpened(level, problems);
    // The mesh is built from a level that holds together; its build is the slowest check.
    if (problems.Empty()) {
        level.CheckedMesh = SpawnAreasOnMesh(level, problems);
    }
}

void LevelChecks::ArmourCoverage(const LevelData& level, Engine::Storage::JsonProblems& problems) const {
    if (!Items || !Armors) {
        return;
    }
    // Every weapon the player can hold strikes with its type; the damage step needs a resist for it.
    std::map<WeaponType, std::string> weapons;
    for (const auto& item : level.Items->Items) {
        if (item->SlotType == Codebase::Player::Inventory::ItemSlotType::Weapon) {
            // emplace keeps the first weapon of each damage type. Two Magic weapons against an
            // armour set without a Magic resist therefore give one line, which names the first
            // weapon.
            weapons.emplace(item->DamageType, item->Key);
        }
    }
    for (const auto& [name, armor] : *Armors) {
        for (const auto& [type, key] : weapons) {
            if (armor->Find(type) == nullptr) {
                problems.Add(JsonCursor::Append("/armors", name),
                             "no resist for " + WeaponName(type) + ", which the weapon '" + key + "' deals");
            }
        }
    }
}

void LevelChecks::IconsPresent(Engine::Storage::JsonProblems& problems) const {
    if (!Icons) {
        return;
    }
    // Shared by the four kinds of icon. A list that could not be read is skipped, so its icons are
    // not reported as missing on top of that.
    auto check = [&](const auto& list, const char* path, auto has, const std::string& what,
                     const std::string& reason) {
        if (list && !std::any_of(list->begin(), list->end(), has)) {
            problems.Add(path, "no " + what + " (" + reason + ")");
        }
    };
    // The lambdas below copy type by an init-capture, because C++17 does not let a lambda capture
    // a structured binding by name.
    for (const auto& [type, reason] : statIconNeeds_) {
        check(
            Icons->Stats, "/iconStyles/stats", [type = type](const auto& s) { return s.StatType == type; },
            "icon for " + StatName(type), reason);
    }
    for (const auto& [type, reason] : resistIconNeeds_) {
        check(
            Icons->Resists, "/iconStyles/resists",
            [type = type](const auto& s) { return s.WeaponType == type; },
            "resist icons for " + WeaponName(type), reason);
    }
    // A damage type needs an entry in both the normal and the small list, so one missing type can
    // give two lines with the same reason.
    for (const auto& [type, reason] : weaponIconNeeds_) {
        auto has = [type = type](const auto& s) { return s.WeaponType == type; };
        check(Icons->WeaponTypes, "/iconStyles/weaponTypes", has, "icon for " + WeaponName(type), reason);
        check(Icons->WeaponTypesSmall, "/iconStyles/weaponTypesSmall", has, "icon for " + WeaponName(type),
              reason);
    }
    for (const auto& [rarity, reason] : rarityIconNeeds_) {
        check(
            Icons->Rarities, "/iconStyles/rarities",
            [rarity = rarity](const auto& s) { return s.Rarity == rarity; },
            "background for " + Codebase::Player::Inventory::RarityName(rarity), reason);
    }
}

void LevelChecks::RewardTiers() const {
    if (!Rewarded) {
        return;
    }
    for (const TierUseAt& use : tierUses_) {
        // The table's size is the first index that fails: with 3 amount tables, 2 passes and 3 is
        // reported. The amount and the chance index are judged separately, each at its own cursor.
        use.Gpm.Check(use.GpmIndex < static_cast<int>(Rewarded->RewardGpms.size()),
                      "no amount table " + std::to_string(use.GpmIndex) + " (rewardGpms has " +
                          std::to_string(Rewarded->RewardGpms.size()) + ")");
        use.Pool.Check(use.PoolIndex < static_cast<int>(Rewarded->RewardChances.size()),
                       "no chance pool " + std::to_string(use.PoolIndex) + " (rewardChances has " +
                           std::to_string(Rewarded->RewardChances.size()) + ")");
    }
}

void LevelChecks::GatesAreOpened(const LevelData& level, Engine::Storage::JsonProblems& problems) const {
    if (!OpenedGates || !GatePaths) {
        return;
    }
    for (const auto& gate : level.Gates) {
        if (OpenedGates->count(gate.Name) > 0) {
            continue;
        }
        // A gate named only by spawners without enemies gets its own message, since saying that no
        // spawner opens it would mislead whoever edits the file. Both branches need GatePaths to
        // have an entry for the gate, as at() throws otherwise.
        if (GatesOpenedByEmptySpawners.count(gate.Name) > 0) {
            problems.Add(GatePaths->at(gate.Name), "the gate '" + gate.Name +
                                                       "' would never open: every spawner that opens it has "
                                                       "a count of 0, and a gate opens when its spawner's "
                                                       "last enemy dies");
        } else {
            problems.Add(GatePaths->at(gate.Name), "no spawner opens the gate '" + gate.Name + "'");
        }
    }
}

std::shared_ptr<Engine::Navigation::NavMesh> LevelChecks::SpawnAreasOnMesh(
    const LevelData& level, Engine::Storage::JsonProblems& problems) {
    // The settings the game builds its mesh with, so the scene can take this one over.
    const Engine::Navigation::NavMeshSettings settings;
    std::shared_ptr<Engine::Navigation::NavMesh> mesh;
    try {
        mesh = std::make_shared<Engine::Navigation::NavMesh>(level.NavigationGeometry(), settings);
    } catch (const std::exception&) {
        return nullptr;  // a mesh the geometry does not allow is the level builder's to report
    }
    // Spawn and patrol points fall anywhere in the area: sample it at least every world unit
    // along each side (more sparsely for a vast area, whose gaps are then as vast).
    constexpr float spacing = 1.0f;
    constexpr int maxSteps = 16;
    for (std::size_t i = 0; i < level.Spawners.size(); ++i) {
        const LevelSpawner& spawner = level.Spawners[i];
        // A spawner with no enemies places nobody, so its area may lie anywhere.
        if (spawner.Settings.Count <= 0) {
            continue;
        }
        const Vector2 area = spawner.Settings.SpawnArea;
        // Rounding up keeps the samples at most one unit apart until the cap is reached. A side of
        // 2.5 gives 3 steps, with samples at -1.25, -0.42, 0.42 and 1.25 from the centre; a side
        // of 40 is capped at 16 steps of 2.5 units.
        const int stepsX = std::min(maxSteps, static_cast<int>(std::ceil(area.x / spacing)));
        const int stepsZ = std::min(maxSteps, static_cast<int>(std::ceil(area.y / spacing)));
        std::optional<Vector3> off;
        // Both loops include the far edge and stop at the first point off the mesh, so a spawner
        // gives at most one line.
        for (int x = 0; x <= stepsX && !off; ++x) {
            for (int z = 0; z <= stepsZ && !off; ++z) {
                // A side of zero length has no steps, and the centre is used there instead of
                // dividing by zero.
                const Vector3 p =
                    spawner.Position +
                    Vector3(stepsX == 0 ? 0.0f : area.x * (static_cast<float>(x) / stepsX - 0.5f), 0.0f,
                            stepsZ == 0 ? 0.0f : area.y * (static_cast<float>(z) / stepsZ - 0.5f));
                if (!mesh->SamplePosition(p, settings.SearchDistance)) {
                    off = p;
                }
            }
        }
        if (off) {
            char text[160];
            std::snprintf(text, sizeof text,
                          "an enemy spawned at (%g, %g, %g) would stand off the navigation mesh, with no "
                          "walkable ground within %g units",
                          off->x, off->y, off->z, settings.SearchDistance);
            problems.Add(JsonCursor::Append("/spawners", std::to_string(i)),
                         std::string(text) +
                             ": keep the spawn area on the walkable areas, clear of walls "
                             "and obstacles");
        }
    }
    return mesh;
}

}  // namespace Level::Reading
