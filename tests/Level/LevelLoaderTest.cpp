/*
 * Feeds level texts to the loader and checks either the values it yields or the problem lines.
 * Patched edits the fixture as a document and returns text, which goes through Parse under the
 * name level.json, the prefix of the messages; brokenCases holds such patches and one test runs
 * them all. Faults that a parsed document cannot hold, such as a repeated member or an overflowing
 * number, are made by editing the raw text instead. The last two tests go through the file system
 * and the Load functions.
 */
#include "Level/LevelLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Level/FixtureLevel.h"

namespace {

using Level::LevelLoader;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The fixture with a JSON patch applied (RFC 6902 operations, as an inline JSON array).
std::string Patched(const std::string& patch) {
    // Operations run in order, each on the result of the one before: after /player/stats/2 is
    // removed, /player/stats/7 means what was entry 8. patch() throws when a path it removes or
    // replaces is absent, so a case that no longer fits the fixture fails instead of passing
    // unnoticed. The ordered type keeps the members in the fixture's order.
    return nlohmann::ordered_json::parse(FixtureLevel::Text)
        .patch(nlohmann::ordered_json::parse(patch))
        .dump();
}

TEST(LevelLoader, ReadsTheFixtureLevelWithEveryAuthoredValue) {
    const auto result = LevelLoader::Parse(FixtureLevel::Text, "level.json");
    // Stops here on a failed load, because result.Data is dereferenced next; Errors.front() is
    // evaluated only when the check fails.
    ASSERT_TRUE(result.Ok()) << result.Errors.front();
    const Level::LevelData& level = *result.Data;

    ASSERT_EQ(level.Player.Config.Stats.size(), 22u);
    EXPECT_EQ(level.Player.Config.StartingWeapon->Key, "stick");
    EXPECT_EQ(level.Player.Tentacles.Slots.size(), 2u)
        << "one tentacle per weapon slot unless the file says otherwise";
    ASSERT_EQ(level.Items->Items.size(), 2u);
    const auto& stick = *level.Items->Items[0];
    EXPECT_EQ(stick.DamageStatTypeFlat, Codebase::Unit::StatType::StabDamageFlat)
        << "default follows the type";
    EXPECT_EQ(stick.DamageStatTypePercent, Codebase::Unit::StatType::StabDamagePercent);
    ASSERT_EQ(stick.StatModifiers.size(), 1u);
    EXPECT_EQ(stick.StatModifiers[0]->Name, "Stick") << "item modifiers carry the item's name";
    EXPECT_EQ(stick.StatModifiers[0]->Source, Codebase::Unit::ModifierSource::Item);
    EXPECT_TRUE(stick.Template) << "a weapon without a look still gets a model to carry";
    EXPECT_TRUE(level.Items->Items[1]->Template);

    ASSERT_EQ(level.Spawners.size(), 2u);
    const Level::LevelSpawner& grunts = level.Spawners[0];
    // The file gives the armour set by name and the reward item by key; the loader has turned both
    // into pointers to the loaded objects, while Gates below keeps plain names.
    EXPECT_EQ(grunts.Settings.ArmorConfig->Name, "hide");
    EXPECT_EQ(grunts.Settings.ItemReward->Key, "wand");
    EXPECT_EQ(grunts.Gates, std::vector<std::string>{"Door"});
    EXPECT_FALSE(grunts.Settings.ShowCooldown);
    EXPECT_TRUE(level.Spawners[1].Settings.IsStatic);
    EXPECT_EQ(level.Spawners[1].Settings.SpawnArea, Level::Vector2(0.0f));
    EXPECT_FLOAT_EQ(level.Camera.FieldOfView, 60.0f);
    // WallCount tells how many of the blocking entries are walls: 1 of the 2 here, the other being
    // an obstacle.
    EXPECT_EQ(level.Ground.WallCount, 1u);
    EXPECT_EQ(level.Ground.Geometry.Obstacles.size(), 2u) << "walls and obstacles both block";
    EXPECT_EQ(level.IconStyles->StyleFor(Codebase::Unit::StatType::Damage).Sprite, "s3");
    EXPECT_EQ(level.IconStyles->ResistStyleFor(Codebase::Enemy::WeaponType::Magic).Ineffective.High, "f");
}

TEST(LevelLoader, AnAreaKeepsItsOwnColourAndOnesWithoutLeaveItToTheGroundColour) {
    const auto result = LevelLoader::Parse(
        Patched(R"([{"op": "add", "path": "/ground/areas/1/color", "value": [0.9, 0.8, 0.1, 1]}])"),
        "level.json");
    ASSERT_TRUE(result.Ok()) << result.Errors.front();
    const auto& colors = result.Data->Ground.AreaColors;
    // AreaColors runs parallel to Geometry.Ground: entry i belongs to area i, and an area without
    // a colour keeps an empty entry, so the later ones do not shift.
    ASSERT_EQ(colors.size(), result.Data->Ground.Geometry.Ground.size());
    EXPECT_EQ(colors[0], std::nullopt) << "a shade of the level's ground colour, chosen when drawn";
    EXPECT_EQ(colors[1], Level::Vector4(0.9f, 0.8f, 0.1f, 1.0f));
    EXPECT_EQ(colors[2], std::nullopt);
}

// One fault and the whole list of messages it must produce. The patch is applied to the fixture,
// so its indices and names refer to two-rooms.json and must move with it when entries there are
// added or removed. A patch that breaks two rules lists both lines: removing the player's Health
// stat leaves a missing stat and also a reward for a stat the player lacks. Expected texts are
// compared as prefixes, so a case can stop before a part it does not pin down, as the
// unknown-member line stops after 'position'.
struct BrokenCase {
    const char* what;
    const char* patch;
    std::vector<std::string> expected;  // every message, in order; each may end early
};

// Each broken fixture yields exactly these messages: the fault itself, with no echo elsewhere.
const BrokenCase brokenCases[] = {
    {"missing required field",
     R"([{"op": "remove", "path": "/spawners/0/count"}])",
     {"level.json: /spawners/0/count: required member is missing"}},
    {"mistyped field",
     R"([{"op": "replace", "path": "/items/0/attackCooldown", "value": "fast"}])",
     {"level.json: /items/0/attackCooldown: expected a number, got \"fast\""}},
    {"misspelt field",
     R"([{"op": "add", "path": "/spawners/0/coolDown", "value": 3}])",
     {"level.json: /spawners/0/coolDown: unknown member (known here: name, displayName, position"}},
    {"unknown enumeration member",
     R"([{"op": "replace", "path": "/items/0/rarity", "value": "Mythic"}])",
     {"level.json: /items/0/rarity: 'Mythic' is not a rarity (one of Common, Uncommon, Rare, Epic, "
      "Legendary, "
      "Ondrel)"}},
    {"whole number expected",
     R"([{"op": "replace", "path": "/spawners/0/count", "value": 2.5}])",
     {"level.json: /spawners/0/count: expected a whole number, got 2.5"}},
    {"colour out of range",
     R"([{"op": "replace", "path": "/rarityColors/0", "value": [1, 2, 1, 1]}])",
     {"level.json: /rarityColors/0: expected a colour [r, g, b, a], four numbers from 0 to 1, got "
      "[1,2,1,1]"}},
    {"unknown armour set",
     R"([{"op": "replace", "path": "/spawners/0/armor", "value": "stone"}])",
     {"level.json: /spawners/0/armor: no armour set named 'stone'"}},
    {"unknown item",
     R"([{"op": "replace", "path": "/spawners/0/itemReward", "value": "axe"}])",
     {"level.json: /spawners/0/itemReward: no item with the key 'axe'"}},
    {"unknown starting weapon",
     R"([{"op": "replace", "path": "/player/startingWeapon", "value": "axe"}])",
     {"level.json: /player/startingWeapon: no item with the key 'axe'"}},
    {"unknown enemy kind",
     R"([{"op": "replace", "path": "/spawners/1/enemy", "value": "troll"}])",
     {"level.json: /spawners/1/enemy: no enemy kind named 'troll'"}},
    {"unknown gate",
     R"([{"op": "add", "path": "/spawners/0/gates/-", "value": "Portcullis"}])",
     {"level.json: /spawners/0/gates/1: no gate named 'Portcullis'"}},
    {"duplicate item key",
     R"([{"op": "copy", "from": "/items/0", "path": "/items/-"}])",
     {"level.json: /items/2/key: a second item with the key 'stick' (the first is at /items/0); item keys "
      "must be "
      "unique"}},
    {"duplicate gate name",
     R"([{"op": "copy", "from": "/gates/0", "path": "/gates/-"}])",
     {"level.json: /gates/1/name: a second gate named 'Door' (the first is at /gates/0); gate names must be "
      "unique"}},
    {"attack cooldown of 0",
     R"([{"op": "replace", "path": "/items/1/attackCooldown", "value": 0}])",
     {"level.json: /items/1/attackCooldown: must be greater than 0"}},
    {"armour lacking a weapon's damage type",
     R"([{"op": "remove", "path": "/armors/hide/1"}])",
     {"level.json: /armors/hide: no resist for Magic, which the weapon 'wand' deals"}},
    {"player lacking a stat type",
     R"([{"op": "remove", "path": "/player/stats/2"}, {"op": "remove", "path": "/player/stats/7"}])",
     {"level.json: /player/stats: the player needs every stat type the game reads; missing: HealthRegen, "
      "CutDamageFlat"}},
    {"stat reward the player lacks",
     R"([{"op": "remove", "path": "/player/stats/1"}])",
     {"level.json: /player/stats: the player needs every stat type the game reads; missing: Health",
      "level.json: /spawners/0/statRewards/0/stat: the player has no Health stat"}},
    {"stat reward named like an item",
     R"([{"op": "replace", "path": "/spawners/0/statRewards/0/name", "value": "Wand"}])",
     {"level.json: /spawners/0/statRewards/0/name: 'Wand' is an item's name"}},
    {"slot reward outside the slots",
     R"([{"op": "replace", "path": "/spawners/0/slotReward", "value": 2}])",
     {"level.json: /spawners/0/slotReward: slot 2 is outside the player's 2 slots"}},
    {"stat icon missing",
     R"([{"op": "remove", "path": "/iconStyles/stats/Damage"}])",
     {"level.json: /iconStyles/stats: no icon for Damage (a stat of the player)"}},
    {"resist icons missing",
     R"([{"op": "remove", "path": "/iconStyles/resists/Magic"}])",
     {"level.json: /iconStyles/resists: no resist icons for Magic (armour set 'hide' names it)"}},
    {"small weapon-type icon missing",
     R"([{"op": "remove", "path": "/iconStyles/weaponTypesSmall/Magic"}])",
     {"level.json: /iconStyles/weaponTypesSmall: no icon for Magic (the damage type of the item 'wand')"}},
    {"weapon-type icon of an enemy missing",
     R"([{"op": "replace", "path": "/spawners/0/weaponType", "value": "Cutting"}])",
     {"level.json: /iconStyles/weaponTypes: no icon for Cutting (the damage type of the spawner 'Grunts')",
      "level.json: /iconStyles/weaponTypesSmall: no icon for Cutting (the damage type of the spawner "
      "'Grunts')"}},
    {"rarity background missing",
     R"([{"op": "remove", "path": "/iconStyles/rarities/Uncommon"}])",
     {"level.json: /iconStyles/rarities: no background for Uncommon (the rarity of the item 'wand')"}},
    {"too few rarity colours",
     R"([{"op": "remove", "path": "/rarityColors/5"}])",
     {"level.json: /rarityColors: 5 colours, but every rarity needs one: 6 are needed"}},
    {"chance pool a spawner sets is missing",
     R"([{"op": "add", "path": "/spawners/1/rewardedPoolIndex", "value": 1}])",
     {"level.json: /spawners/1/rewardedPoolIndex: no chance pool 1 (rewardChances has 1)"}},
    {"amount table a spawner sets is missing",
     R"([{"op": "add", "path": "/spawners/0/rewardedGpmIndex", "value": 3}])",
     {"level.json: /spawners/0/rewardedGpmIndex: no amount table 3 (rewardGpms has 1)"}},
    {"amount table lacks a stat its pool draws",
     R"([{"op": "add", "path": "/rewarded/rewardChances/0/-", "value": {"type": "Damage", "weight": 2}}])",
     {"level.json: /rewarded/rewardGpms/0: no amount for Damage, which chance pool 0 can draw"}},
    {"empty reward pool",
     R"([{"op": "replace", "path": "/rewarded/rewardGpms/0", "value": []}])",
     {"level.json: /rewarded/rewardGpms/0: the pool is empty: an offer drawn from it would fail",
      "level.json: /rewarded/rewardGpms/0: no amount for Health, which chance pool 0 can draw"}},
    {"gate nobody opens",
     R"([{"op": "remove", "path": "/spawners/0/gates"}])",
     {"level.json: /gates/0: no spawner opens the gate 'Door'"}},
    {"level too large for the navigation grid",
     R"([{"op": "replace", "path": "/ground/areas/2/size", "value": [2000, 10]}])",
     {"level.json: /ground/areas: the walkable areas span 2000 x 10 world units; at most 1024 along each "
      "axis"}},
    {"firecamp off the ground",
     R"([{"op": "replace", "path": "/firecamp/position", "value": [40, 0, 40]}])",
     {"level.json: /firecamp/position: the firecamp stands outside every walkable area"}},
    {"fighting enemy without a cooldown",
     R"([{"op": "remove", "path": "/spawners/0/stats/3"}])",
     {"level.json: /spawners/0/stats: a fighting enemy needs these stats; missing: AttackCooldown"}},
    {"stat listed twice",
     R"([{"op": "add", "path": "/spawners/1/stats/-", "value": {"type": "Health", "base": 9}}])",
     {"level.json: /spawners/1/stats/1/type: a second Health stat (the first is at /spawners/1/stats/0)"}},
    {"resist that would heal",
     R"([{"op": "replace", "path": "/armors/hide/0/resist", "value": 1.5}])",
     {"level.json: /armors/hide/0/resist: a resist above 1 would make hits heal"}},
    {"unknown shape",
     R"([{"op": "replace", "path": "/items/1/look/shape", "value": "blob"}])",
     {"level.json: /items/1/look/shape: 'blob' is not a shape"}},
    {"coordinate beyond the level's bound",
     R"([{"op": "replace", "path": "/gates/0/position", "value": [1e7, 1.5, 5]}])",
     {"level.json: /gates/0/position: every number must be within -100000..100000, got [10000000.0"}},
    {"wall far outside the navigation grid",
     R"([{"op": "replace", "path": "/ground/walls/0/center", "value": [1e30, 1, 0]}])",
     {"level.json: /ground/walls/0/center: every number must be within -100000..100000"}},
    {"length beyond the level's bound",
     R"([{"op": "replace", "path": "/firecamp/radius", "value": 1e9}])",
     {"level.json: /firecamp/radius: the number 1000000000.0 is outside -100000..100000"}},
    {"spawner count beyond its bound",
     R"([{"op": "replace", "path": "/spawners/0/count", "value": 2147483647}])",
     {"level.json: /spawners/0/count: must be from 0 to 200"}},
    {"negative spawner count",
     R"([{"op": "replace", "path": "/spawners/1/count", "value": -1}])",
     {"level.json: /spawners/1/count: must be from 0 to 200"}},
    {"more tentacles than the bound",
     R"([{"op": "add", "path": "/player/look", "value": {"tentacles": {"slots": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]}}}])",
     {"level.json: /player/look/tentacles/slots: at most 64 tentacles"}},
    {"spawner floating above the ground",
     R"([{"op": "replace", "path": "/spawners/0/position", "value": [6, 50, 5]}])",
     {"level.json: /spawners/0/position: the spawner stands 50 units above the walkable area under it; at "
      "most 1 away"}},
    {"spawn point below the ground",
     R"([{"op": "replace", "path": "/player/spawnPoint", "value": [3, -2.5, 5]}])",
     {"level.json: /player/spawnPoint: the spawn point stands 2.5 units below the walkable area under it"}},
    {"gate whose only opener has no enemies",
     R"([{"op": "replace", "path": "/spawners/0/count", "value": 0}])",
     {"level.json: /gates/0: the gate 'Door' would never open: every spawner that opens it has a count of "
      "0"}},
    {"player without health",
     R"([{"op": "replace", "path": "/player/stats/1/base", "value": 0}])",
     {"level.json: /player/stats: the Health stat must be greater than 0: the player starts with that much "
      "health"}},
    {"negative player health",
     R"([{"op": "replace", "path": "/player/stats/1/base", "value": -100}])",
     {"level.json: /player/stats: the Health stat must be greater than 0"}},
    {"a tentacle showing a slot the player lacks",
     R"([{"op": "add", "path": "/player/look", "value": {"tentacles": {"slots": [0, 5]}}}])",
     {"level.json: /player/look/tentacles/slots/1: names no slot: the player has 2 slots"}},
    {"a part of a part",
     R"([{"op": "add", "path": "/items/1/look/parts", "value": [{"parts": []}]}])",
     {"level.json: /items/1/look/parts/0/parts: parts of a part are not drawn; list them on the look "
      "itself"}},
    {"enemy agent too wide for the crowd",
     R"([{"op": "replace", "path": "/enemies/grunt/agent/radius", "value": 100000}])",
     {"level.json: /enemies/grunt/agent/radius: must be at most 5 world units"}},
    {"spawn area reaching far off the ground",
     R"([{"op": "replace", "path": "/spawners/0/spawnArea", "value": [2, 40]}])",
     {"level.json: /spawners/0: an enemy spawned at (5, 0, -15) would stand off the navigation mesh, with no "
      "walkable ground within 5 units"}},
    {"spawner inside a wall wider than the agents' reach",
     R"([{"op": "add", "path": "/ground/walls/-", "value": {"center": [20, 1, 5], "size": [11, 2, 11]}}])",
     {"level.json: /spawners/1: an enemy spawned at (20, 0, 5) would stand off the navigation mesh"}},
    {"no unlocked weapon slot",
     R"([{"op": "replace", "path": "/player/slots/0/unlocked", "value": false}])",
     {"level.json: /player/slots: no unlocked Weapon slot: the starting weapon would stay unequipped"}},
};

// Runs every row through Patched and Parse. The count check makes an extra message fail as surely
// as a missing one, and the prefix check then compares them pair by pair in order.
TEST(LevelLoader, ReportsEachBrokenFixtureWithItsOwnMessage) {
    for (const BrokenCase& c : brokenCases) {
        // Adds the row's name to any failure inside this turn of the loop.
        SCOPED_TRACE(c.what);
        const auto result = LevelLoader::Parse(Patched(c.patch), "level.json");
        EXPECT_FALSE(result.Data);
        // Fatal, because the loop below indexes Errors by the expected count. A mismatch ends the
        // whole test, so the rows after it do not run.
        ASSERT_EQ(result.Errors.size(), c.expected.size()) << ::testing::PrintToString(result.Errors);
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_THAT(result.Errors[i], StartsWith(c.expected[i]));
        }
    }
}

// Three faults in three sections: an unresolved name, a value out of range and a missing section.
// None of them may keep the loader from checking the rest.
TEST(LevelLoader, ReportsEveryProblemOfAFileNotJustTheFirst) {
    const auto result = LevelLoader::Parse(Patched(R"([
        {"op": "replace", "path": "/spawners/0/armor", "value": "stone"},
        {"op": "replace", "path": "/items/0/attackCooldown", "value": -1},
        {"op": "remove", "path": "/camera"}])"),
                                           "level.json");
    // Matches whole strings in whatever order, unlike the table's ordered prefixes, and fails on a
    // fourth message.
    EXPECT_THAT(result.Errors,
                ::testing::UnorderedElementsAre("level.json: /spawners/0/armor: no armour set named 'stone'",
                                                "level.json: /items/0/attackCooldown: must be greater than 0",
                                                "level.json: /camera: required member is missing"));
}

// With armors an array, the set 'hide' that the Grunts spawner names cannot be found either. The
// loader must report the section alone and stay silent about references into it, as a single
// mistake would otherwise add a line for each reference.
TEST(LevelLoader, ASectionOfTheWrongKindIsReportedOnceNotAtEveryReferenceToIt) {
    const auto result =
        LevelLoader::Parse(Patched(R"([{"op": "replace", "path": "/armors", "value": []}])"), "level.json");
    ASSERT_EQ(result.Errors.size(), 1u) << ::testing::PrintToString(result.Errors);
    EXPECT_EQ(result.Errors[0], "level.json: /armors: expected an object, got []");
}

TEST(LevelLoader, ASyntaxErrorIsOneLineWithItsLineAndColumn) {
    const auto result = LevelLoader::Parse("{\n  \"player\": {\n    \"stats\" []\n  }\n}", "level.json");
    ASSERT_EQ(result.Errors.size(), 1u);
    EXPECT_THAT(result.Errors[0], StartsWith("level.json:3:13: not valid JSON: syntax error"));
    EXPECT_FALSE(result.Data);
}

TEST(LevelLoader, AMemberWrittenTwiceInOneObjectIsReported) {
    // Edits the text itself: a parsed JSON object holds one value for each key, so Patched could
    // not produce the repeat.
    std::string text = FixtureLevel::Text;
    const std::string armour = R"("armors": {"hide": )";
    // Puts an empty 'hide' in front of the real one, which stays last and leaves the level
    // otherwise valid, so the repeat is the only problem. The search text must match the fixture's
    // spacing exactly; otherwise find returns npos and replace throws std::out_of_range.
    text.replace(text.find(armour), armour.size(), R"("armors": {"hide": [], "hide": )");
    const auto result = LevelLoader::Parse(text, "level.json");
    ASSERT_EQ(result.Errors.size(), 1u) << ::testing::PrintToString(result.Errors);
    EXPECT_EQ(
        result.Errors[0],
        "level.json: /armors/hide: this member appears twice in one object; only the last would be used");
}

TEST(LevelLoader, ANumberTooLargeForADoubleIsAProblemLineAtItsPointer) {
    // 1e400 is past the largest double, about 1.8e308, so the JSON library would refuse it while
    // parsing a patch; the number has to be written into the text.
    std::string text = FixtureLevel::Text;
    const std::string count = R"("count": 2)";
    // Replaces the first match only, which is the count of spawner 0, as the pointer in the
    // expected message shows. Giving that spawner another count in the fixture would move or lose
    // the match.
    text.replace(text.find(count), count.size(), R"("count": 1e400)");
    const auto result = LevelLoader::Parse(text, "level.json");
    EXPECT_FALSE(result.Data);
    // The literal is quoted as written in the file, not as infinity or a rounded value.
    EXPECT_EQ(result.Errors,
              std::vector<std::string>{"level.json: /spawners/0/count: the number 1e400 is too large"});
}

// The text is 2^20 = 1,048,576 opening brackets, none of them closed. Only the nesting bound of
// 256 may be reported; the missing closing brackets must not add a syntax error.
TEST(LevelLoader, NestingBeyondTheBoundIsOneLineNotAnExhaustedMemory) {
    // A megabyte of '[' would cost gigabytes if every level kept its own copy of the path.
    const auto result = LevelLoader::Parse(std::string(1 << 20, '['), "level.json");
    EXPECT_FALSE(result.Data);
    ASSERT_EQ(result.Errors.size(), 1u);
    // Each bracket opens the first element of the array around it, so the pointer is a chain of
    // index 0; only the start and the end of the message are checked.
    EXPECT_THAT(result.Errors[0], StartsWith("level.json: /0/0/0/0/0/0/0/0/"));
    EXPECT_THAT(result.Errors[0], ::testing::EndsWith(": nested deeper than 256 arrays and objects"));
}

TEST(LevelLoader, TheEnemiesOfEverySpawnerTogetherAreBounded) {
    auto level = nlohmann::ordered_json::parse(FixtureLevel::Text);
    auto& spawners = level["spawners"];
    for (int i = 0; i < 100; ++i) {
        // A copy by value, since auto drops the reference; editing it leaves spawners[1] as the
        // model for the next turn.
        auto copy = spawners[1];
        copy["name"] = "Target" + std::to_string(i);
        // 200 is the most one spawner may hold, so no single count is at fault and only the sum
        // is: 100 * 200 = 20000 is exactly the bound, and the 3 enemies of the fixture's own
        // spawners bring it to 20003.
        copy["count"] = 200;
        spawners.push_back(copy);
    }
    const auto result = LevelLoader::Parse(level.dump(), "level.json");
    EXPECT_EQ(result.Errors,
              std::vector<std::string>{
                  "level.json: /spawners: the spawners hold 20003 enemies together; at most 20000"});
}

TEST(LevelLoader, NamesTheFileItCannotOpen) {
    // Load puts the path it was given in front of the message, as Parse does with its name
    // argument, and reports a missing file as an ordinary problem instead of throwing.
    const auto result = LevelLoader::Load("no/such/level.json");
    ASSERT_EQ(result.Errors.size(), 1u);
    EXPECT_EQ(result.Errors[0], "no/such/level.json: cannot open the level file");
}

// LoadOrReport returns null and writes the problems to a stream; LoadOrThrow carries them in an
// exception. Both get the same broken file and both must list its two problems, not just the
// first.
TEST(LevelLoader, FatalFormsListEveryProblem) {
    const std::string path = ::testing::TempDir() + "broken-level.json";
    {
        // The inner block ends the stream's life, so the text is flushed and the file closed
        // before the loader opens it.
        std::ofstream out(path);
        out << Patched(R"([{"op": "remove", "path": "/camera"}, {"op": "remove", "path": "/firecamp"}])");
    }
    std::ostringstream errors;
    EXPECT_EQ(LevelLoader::LoadOrReport(path, errors), nullptr);
    // The firecamp comes first although the patch removes the camera first: the order is the
    // loader's, not the patch's. A closing line counts the problems after they have been listed.
    EXPECT_EQ(errors.str(), path + ": /firecamp: required member is missing\n" + path +
                                ": /camera: required member is missing\n" + path +
                                ": 2 problems; the level was not loaded\n");
    try {
        LevelLoader::LoadOrThrow(path);
        ADD_FAILURE() << "a broken level must not load";
    } catch (const Level::LevelError& e) {
        // The exception keeps the problems as a list besides joining them into the text of what().
        EXPECT_EQ(e.Errors().size(), 2u);
        EXPECT_THAT(e.what(), HasSubstr("/firecamp: required member is missing\n"));
    }
    // The checks above record a failure and carry on, so the temporary file is removed even when
    // one of them fails.
    std::remove(path.c_str());
}

}  // namespace
