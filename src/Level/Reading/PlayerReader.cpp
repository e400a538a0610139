/*
 * Reads the player: stats, equipment slots, starting weapon, spawn point and appearance. Slots
 * come before the starting weapon and the tentacles, because both are checked against them. The
 * ground and items must already be in the shared checks, or the spawn point goes unchecked and the
 * starting weapon stays null. In return it supplies the player's stats and slot count, which
 * RewardStat and SlotReward use. Apart from a section that is not an object, problems are reported
 * and a player is still returned.
 */
#include "Level/Reading/PlayerReader.h"

#include <algorithm>

#include "Level/Reading/ValueReader.h"

namespace Level::Reading {

using Codebase::Player::Inventory::ItemSlotType;
using Codebase::Unit::StatType;

std::optional<LevelPlayer> PlayerReader::Read(const JsonCursor& c, LevelChecks& checks) {
    if (!c.Object({"stats", "slots", "startingWeapon", "spawnPoint", "look", "agent", "healthBarHeight"})) {
        return std::nullopt;
    }
    LevelPlayer player;
    Codebase::Player::PlayerConfig& config = player.Config;

    if (auto stats = ValueReader::Stats(c["stats"])) {
        config.Stats = std::move(*stats);
        // Created empty before the loop, so that readable stats count as known even if some are
        // missing; RewardStat then reports a reward for a stat the player lacks.
        checks.PlayerStats.emplace();
        std::string missing;
        // Walks over all stat types rather than the player's own list, which is how gaps are
        // found. Missing types are gathered into one message, with a comma put before each but the
        // first.
        for (const StatType type : Codebase::Unit::StatTypeNames.Values()) {
            const bool has = std::any_of(config.Stats.begin(), config.Stats.end(),
                                         [&](const auto& s) { return s->Type == type; });
            if (has) {
                checks.PlayerStats->insert(type);
                checks.NeedStatIcon(type, "a stat of the player");
            } else {
                missing += (missing.empty() ? "" : ", ") + Codebase::Unit::StatTypeName(type);
            }
        }
        c["stats"].Check(missing.empty(),
                         "the player needs every stat type the game reads; missing: " + missing);
        for (const auto& s : config.Stats) {
            if (s->Type == StatType::Health) {
                c["stats"].Check(s->BaseValue > 0.0,
                                 "the Health stat must be greater than 0: the player starts with that much "
                                 "health");
            }
        }
    }

    const auto slots = c["slots"].Array();
    if (slots) {
        for (const auto& e : *slots) {
            if (!e.Object({"slotType", "unlocked"})) {
                continue;
            }
            // An entry with an unreadable type becomes a weapon slot, and one without a readable
            // flag stays locked.
            config.Slots.push_back(std::make_shared<Codebase::Player::Inventory::ItemSlotModel>(
                ValueReader::SlotType(e["slotType"]).value_or(ItemSlotType::Weapon),
                e["unlocked"].BoolOr(false)));
        }
        // Counts the slots actually built, because indices refer to those. The two checks below
        // use the length of the list as written, which is larger when an entry was not an object.
        checks.PlayerSlots = config.Slots.size();
        c["slots"].Check(!slots->empty(), "the player needs at least one equipment slot");
        c["slots"].Check(slots->size() <= ValueReader::MaxSlots, std::to_string(slots->size()) +
                                                                     " equipment slots; at most " +
                                                                     std::to_string(ValueReader::MaxSlots));
    }

    config.StartingWeapon = checks.Item(c["startingWeapon"]);
    if (config.StartingWeapon) {
        c["startingWeapon"].Check(config.StartingWeapon->SlotType == ItemSlotType::Weapon,
                                  "the starting weapon '" + config.StartingWeapon->Key + "' is not a weapon");
        const bool fits = std::any_of(config.Slots.begin(), config.Slots.end(), [](const auto& s) {
            return s->IsUnlocked && s->SlotType == ItemSlotType::Weapon;
        });
        // The first half of the condition keeps an unreadable slot list from being blamed a second
        // time for having no weapon slot.
        c["slots"].Check(!slots || fits,
                         "no unlocked Weapon slot: the starting weapon would stay unequipped");
    }

    player.SpawnPoint = c["spawnPoint"].Vector3().value_or(Vector3(0.0f));
    if (c["spawnPoint"].Present()) {
        checks.OnGround(c["spawnPoint"], player.SpawnPoint, "the spawn point");
    }

    LookDef body;
    body.Shape = LookShape::Capsule;
    body.Size = Vector3(0.9f, 1.4f, 0.9f);
    body.Color = Vector4(0.45f, 0.25f, 0.6f, 1.0f);
    // Raises the body by half its height, here 0.7 for a height of 1.4.
    body.Offset = Vector3(0.0f, body.Size.y * 0.5f, 0.0f);
    player.Body = body;
    const int slotCount = static_cast<int>(config.Slots.size());
    // By default each weapon slot gets a tentacle, locked ones included. If the second and third
    // of three slots are for weapons, the list is 1, 2.
    for (int i = 0; i < slotCount; ++i) {
        if (config.Slots[static_cast<std::size_t>(i)]->SlotType ==
            Codebase::Player::Inventory::ItemSlotType::Weapon) {
            player.Tentacles.Slots.push_back(i);
        }
    }
    player.Tentacles.Color = Vector4(0.6f, 0.35f, 0.75f, 1.0f);
    const JsonCursor look = c["look"];
    if (look.Present() && look.Object({"body", "tentacles"})) {
        // The capsule built above is passed along as the base for the look from the file.
        player.Body = ValueReader::Look(look["body"], body, true);
        const JsonCursor t = look["tentacles"];
        if (t.Present() && t.Object({"slots", "color", "length", "thickness", "bones"})) {
            TentacleDef& tentacles = player.Tentacles;
            if (t["slots"].Present()) {
                // A list in the file replaces the default one, so an empty list leaves the player
                // without tentacles.
                tentacles.Slots.clear();
                const auto slots = t["slots"].ArrayOrEmpty();
                t["slots"].Check(slots.size() <= static_cast<std::size_t>(ValueReader::MaxTentacles),
                                 "at most " + std::to_string(ValueReader::MaxTentacles) + " tentacles");
                for (const auto& s : slots) {
                    // A value that is not an integer becomes -1 and so fails the range test below;
                    // rejected entries are skipped and the others kept.
                    const int index = s.IntOr(-1);
                    if (s.Check(index >= 0 && index < slotCount,
                                "names no slot: the player has " + std::to_string(slotCount) + " slots")) {
                        tentacles.Slots.push_back(index);
                    }
                }
            }
            tentacles.Color = t["color"].ColorOr(tentacles.Color);
            if (t["length"].Present()) {
                // A length that is not positive falls back to the default already in the
                // definition, as does the thickness below.
                tentacles.Length = ValueReader::Positive(t["length"]).value_or(tentacles.Length);
            }
            if (t["thickness"].Present()) {
                tentacles.Thickness = ValueReader::Positive(t["thickness"]).value_or(tentacles.Thickness);
            }
            tentacles.Bones = t["bones"].IntOr(tentacles.Bones);
            t["bones"].Check(tentacles.Bones >= 1 && tentacles.Bones <= 16, "must be from 1 to 16");
            // Comes after the check, which needs the original number: 40 is reported and then
            // becomes 16, and 0 becomes 1.
            tentacles.Bones = std::clamp(tentacles.Bones, 1, 16);
        }
    }
    player.Agent = ValueReader::Agent(c["agent"]);
    // Uses the final body, after any look from the file. The default capsule gives 1.4 + 0.5 =
    // 1.9.
    player.HealthBarHeight = c["healthBarHeight"].FloatOr(player.Body.Size.y + 0.5f);
    return player;
}

}  // namespace Level::Reading
