/*
 * Tests how the player's progress becomes six store entries and is read back from them. A test
 * either builds a live model or puts texts straight into the store; Save() then writes the current
 * model, and Load() fills the one made by NewModel(). The checks compare exact texts, log lines
 * and the restored model. Save() needs a living unit, which is why a spawn comes before it.
 * Damaged entries are followed through the whole path: load with an error line, first save with a
 * backup copy, and sometimes a second load.
 */
#include "Codebase/Core/SaveSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtx/norm.hpp>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Codebase/Core/Boot.h"
#include "Codebase/Core/SaveTestWorld.h"
#include "Codebase/Player/PlayerSaveSystem.h"

using namespace SaveTestWorld;
using Engine::Scene::Log;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

namespace {

// Both members are views, so they must refer to text that outlives them, such as the constants
// below; a temporary string would leave them dangling.
struct KeyText {
    std::string_view key;
    std::string_view text;
};

// The sample player of BuildSamplePlayer as the save writes it.
constexpr std::string_view SampleItems =
    R"([{"Key":"sword","Level":2},{"Key":"bow","Level":1},{"Key":"plate","Level":1}])";
// A slot's position in the array is its index in the model. SlotType 0 is Weapon and 1 is Armor; a
// null key is an empty slot. The bow is missing here because it is owned but not equipped.
constexpr std::string_view SampleSlots =
    R"([{"Key":"sword","SlotType":0,"IsUnlocked":true},{"Key":null,"SlotType":0,"IsUnlocked":false},)"
    R"({"Key":"plate","SlotType":1,"IsUnlocked":true}])";
// StatType 1 is Health and 3 is Damage; ModifierType 1 is PercentAdditive and 2 is
// PercentMultiplicative; Source 0 is Enemy. The modifiers of the sword and the plate do not
// appear, since only rewards are saved with the stats.
constexpr std::string_view SampleStats =
    R"([{"BaseValue":100.0,"StatType":1,"Modifiers":[)"
    R"({"Name":"Wolf","StatType":1,"ModifierType":1,"Source":0,"Value":0.1}]},)"
    R"({"BaseValue":0.1,"StatType":3,"Modifiers":[)"
    R"({"Name":"Ad \"bonus\"","StatType":3,"ModifierType":2,"Source":0,"Value":0.333333343}]}])";
constexpr std::string_view SamplePosition = R"({"x":1.5,"y":0.0,"z":-2.25})";
constexpr std::string_view SampleGates =
    R"([{"Key":"North","Unlocked":true},{"Key":"South","Unlocked":false}])";

// Listed in the order in which the save writes its keys. The tests use it both to fill the store
// and to check it, so the table must describe the same player as BuildSamplePlayer.
const KeyText SampleSave[] = {{SaveSystem::ItemsKey, SampleItems}, {SaveSystem::SlotsKey, SampleSlots},
                              {SaveSystem::StatsKey, SampleStats}, {SaveSystem::PositionKey, SamplePosition},
                              {SaveSystem::GatesKey, SampleGates}, {SaveSystem::HasSavedKey, "yes"}};

// Halves and quarters are exact in binary, so the restored position can be compared for equality.
const Vector3 SamplePoint{1.5f, 0.0f, -2.25f};

// The key under which the first save after a damaged load keeps the old text: "Gates" becomes
// "Gates.bak".
std::string Backup(std::string_view key) {
    return std::string(key) + ".bak";
}

// Gives the tests one sample player in two forms: as a live model, to check what is written, and
// as texts, to check what is read. A change to one form must be made in the other as well.
class SaveSystemTest : public SaveWorldTest {
protected:
    // A levelled sword and a plate equipped, a bow in the bag behind a locked slot, a reward on
    // each stat and two gates, standing at SamplePoint.
    PlayerUnit& BuildSamplePlayer() {
        PlayerModel& model = Model();
        // The order decides who gets the slots: the sword takes the one open weapon slot, the bow
        // finds the other weapon slot locked and stays in the bag, and the plate goes to the
        // armour slot.
        model.AddItem(MakeItem(sword, 2), true);
        model.AddItem(MakeItem(bow, 1), true);
        model.AddItem(MakeItem(plate, 1), true);
        PlayerUnit& unit = SpawnUnit(SamplePoint);
        // Equipped again now that the unit exists, so the items' own modifiers sit in its stats.
        for (const auto& item : model.EquippedItems()) {
            model.UnequipItem(item);
            model.EquipItem(item);
        }
        // The rewards are pushed straight into the stat's list, after the items have added theirs.
        // The list then holds both kinds, and the save has to keep the one and leave out the
        // other.
        unit.FindStat(StatType::Health)
            ->Modifiers->push_back(
                MakeModifier("Wolf", StatType::Health, ModifierType::PercentAdditive, 0.1f));
        unit.FindStat(StatType::Damage)
            ->Modifiers->push_back(MakeModifier("Ad \"bonus\"", StatType::Damage,
                                                ModifierType::PercentMultiplicative, 1.0f / 3.0f));
        model.Gates = {{"North", true}, {"South", false}};
        return unit;
    }

    // Other keys stay as they are, so a test that wants just these entries must begin with an
    // empty store or delete the rest itself.
    void StoreTexts(std::initializer_list<KeyText> entries) {
        for (const auto& e : entries) {
            store.SetString(e.key, e.text);
        }
    }

    // Fills in the marker too, so an entry a test spoils afterwards is the only damage. Backup
    // keys are not touched and have to be deleted separately.
    void StoreSample() {
        for (const auto& e : SampleSave) {
            store.SetString(e.key, e.text);
        }
    }

    // A player who owns something, so the unit gets no starting weapon.
    PlayerUnit& SpawnOwningUnit(Vector3 position = Vector3(0.0f)) {
        // The bow has to be owned before the spawn, because that is when the starting weapon is
        // handed out.
        Model().AddItem(MakeItem(bow, 1), true);
        return SpawnUnit(position);
    }
};

TEST_F(SaveSystemTest, SavesTheWholeModelAsTheExactTextsLeavingItemModifiersOut) {
    BuildSamplePlayer();
    Saves().Save();

    for (const auto& [key, text] : SampleSave) {
        EXPECT_EQ(store.GetString(key), text) << key;
    }
    // With a single commit the store cannot end up holding the items of one save next to the stats
    // of another.
    EXPECT_EQ(store.CommitCount(), 1u) << "all six keys in one transaction";
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_EQ(Saves().SaveCount(), 1);
    EXPECT_THAT(log.Errors(), IsEmpty());
}

// Every save writes into the buffers of the one before; what the model lost since must not
// linger in them, and a save with nothing new commits nothing yet leaves the same texts.
TEST_F(SaveSystemTest, ALaterSaveWritesExactlyTheModelAsItIsThenAndAnUnchangedOneCommitsNothing) {
    PlayerUnit& unit = BuildSamplePlayer();
    Saves().Save();
    Saves().Save();
    EXPECT_EQ(store.CommitCount(), 1u) << "nothing changed";
    for (const auto& [key, text] : SampleSave) {
        EXPECT_EQ(store.GetString(key), text) << key;
    }

    PlayerModel& model = Model();
    // Each change makes a saved text lose something: a slot's item, the last item record, a reward
    // and a gate. A buffer that was not cleared would leave traces of the longer text behind.
    model.ItemSlots[0]->ItemModel = nullptr;
    model.Items.pop_back();
    // The last modifier is the reward, because the sword's own one was added before it. Removing
    // the sword's would not change the saved text at all.
    unit.FindStat(StatType::Damage)->Modifiers->pop_back();
    model.Gates = {{"North", true}};
    Saves().Save();
    EXPECT_EQ(store.CommitCount(), 2u);
    // SaveTexts renders the model anew, so the store is compared with a second, independent
    // rendering. The two literal checks below pin parts that must have changed.
    for (const auto& e : SaveSystem::SaveTexts(model)) {
        EXPECT_EQ(store.GetString(e.Key), e.Text) << e.Key;
    }
    EXPECT_EQ(store.GetString(SaveSystem::GatesKey), R"([{"Key":"North","Unlocked":true}])");
    EXPECT_THAT(store.GetString(SaveSystem::SlotsKey), HasSubstr(R"({"Key":null,)"));
    // Three saves but two commits: the counter also includes the save that found nothing new to
    // write.
    EXPECT_EQ(Saves().SaveCount(), 3);
}

TEST_F(SaveSystemTest, KeysAreWrittenInTheOrderItemsSlotsStatsPositionGatesMarker) {
    BuildSamplePlayer();
    // The order of writing differs from that of reading: here the position comes before the gates,
    // while a load reads the gates first.
    std::vector<std::string> keys;
    for (const auto& e : SaveSystem::SaveTexts(Model())) {
        keys.push_back(e.Key);
    }
    EXPECT_THAT(keys, ElementsAre("PlayerModelItems", "PlayerModelItemSlots", "PlayerModelStats",
                                  "PlayerModelPosition", "Gates", "HasSaved"));
}

TEST_F(SaveSystemTest, ALoadRestoresTheModelAndTheNextSaveWritesTheSameTexts) {
    BuildSamplePlayer();
    Saves().Save();

    // The new model replaces the one that was saved, so whatever the checks find in it must have
    // come from the store.
    PlayerModel& model = NewModel();
    Saves().Load();

    ASSERT_THAT(model.Items, SizeIs(3));
    EXPECT_EQ(model.Items[0]->Config, sword);
    EXPECT_EQ(model.Items[0]->Level, 2);
    EXPECT_EQ(model.Items[1]->Config, bow);
    EXPECT_EQ(model.Items[2]->Config, plate);
    ASSERT_THAT(model.ItemSlots, SizeIs(3));
    EXPECT_EQ(model.ItemSlots[0]->ItemModel, model.Items[0]) << "the owned item itself";
    EXPECT_EQ(model.ItemSlots[1]->ItemModel, nullptr) << "a null key restores an empty slot";
    EXPECT_FALSE(model.ItemSlots[1]->IsUnlocked);
    EXPECT_EQ(model.ItemSlots[2]->ItemModel, model.Items[2]);
    EXPECT_EQ(model.ItemSlots[2]->SlotType, ItemSlotType::Armor);

    ASSERT_THAT(model.LastStats, SizeIs(2));
    const Stat& health = *model.LastStats[0];
    EXPECT_EQ(health.Type, StatType::Health);
    EXPECT_EQ(health.BaseValue, 100.0);
    ASSERT_THAT(*health.Modifiers, SizeIs(1)) << "the reward only; the plate's modifier belongs to the plate";
    const StatModifier& wolf = *(*health.Modifiers)[0];
    EXPECT_EQ(wolf.Name, "Wolf");
    EXPECT_EQ(wolf.StatType, StatType::Health);
    EXPECT_EQ(wolf.ModifierType, ModifierType::PercentAdditive);
    EXPECT_EQ(wolf.Source, ModifierSource::Enemy);
    // Compared without tolerance: nine significant decimal digits are enough to give back the very
    // same float, so 0.1f and one third survive the trip through text.
    EXPECT_EQ(wolf.Value, 0.1f);
    ASSERT_THAT(*model.LastStats[1]->Modifiers, SizeIs(1));
    EXPECT_EQ((*model.LastStats[1]->Modifiers)[0]->Value, 1.0f / 3.0f);

    EXPECT_TRUE(model.GatesLoaded);
    ASSERT_THAT(model.Gates, SizeIs(2));
    EXPECT_EQ(model.Gates[0].Key, "North");
    EXPECT_TRUE(model.Gates[0].Unlocked);
    EXPECT_FALSE(model.Gates[1].Unlocked);
    EXPECT_EQ(model.LastPosition, SamplePoint);

    // On spawning, the equipped items add their modifiers to the loaded stats. Damage is then (0.1
    // + 5) times one third, about 1.7, as a multiplicative modifier multiplies by its value
    // itself. With the sword counted twice it would be about 3.37.
    PlayerUnit& unit = SpawnUnit(model.LastPosition);
    EXPECT_THAT(model.Items, SizeIs(3)) << "a returning player gets no starting weapon";
    // The saved stats leave the sword's +5 out; the restored slot brings it back, once.
    EXPECT_NEAR(unit.GetStatValue(StatType::Damage), (0.1 + 5.0) * static_cast<double>(1.0f / 3.0f), 1e-9);
    Saves().Save();
    for (const auto& [key, text] : SampleSave) {
        EXPECT_EQ(store.GetString(key), text) << key;
        EXPECT_FALSE(store.HasKey(Backup(key))) << "a save that loaded whole keeps no backup";
    }
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(SaveSystemTest, AStoreWithOnlySomeKeysRestoresExactlyThose) {
    // Neither items, slots nor position are stored, and the marker is missing as well; Load reads
    // what it finds and reports no error for an absent key.
    StoreTexts({{SaveSystem::StatsKey, SampleStats}, {SaveSystem::GatesKey, SampleGates}});
    PlayerModel& partial = NewModel();
    Saves().Load();
    EXPECT_THAT(partial.Items, IsEmpty());
    ASSERT_THAT(partial.ItemSlots, SizeIs(3)) << "the start slots";
    EXPECT_EQ(partial.ItemSlots[0]->ItemModel, nullptr);
    ASSERT_THAT(partial.LastStats, SizeIs(2));
    EXPECT_THAT(*partial.LastStats[0]->Modifiers, SizeIs(1));
    EXPECT_TRUE(partial.GatesLoaded);
    EXPECT_EQ(partial.LastPosition, Vector3(0.0f));

    store.DeleteKey(SaveSystem::StatsKey);
    store.DeleteKey(SaveSystem::GatesKey);
    // With no slots entry the items are placed while they are restored: the sword takes the open
    // weapon slot, the bow finds none and the plate takes the armour slot.
    StoreTexts({{SaveSystem::ItemsKey, SampleItems}});
    PlayerModel& itemsOnly = NewModel();
    Saves().Load();
    ASSERT_THAT(itemsOnly.Items, SizeIs(3));
    EXPECT_EQ(itemsOnly.ItemSlots[0]->ItemModel, itemsOnly.Items[0]) << "placed into a free start slot";
    EXPECT_EQ(itemsOnly.ItemSlots[2]->ItemModel, itemsOnly.Items[2]);
    // The elements are compared as pointers, so this asks for the very stat objects of the start
    // configuration, not for equal copies.
    EXPECT_EQ(itemsOnly.LastStats, config->Stats) << "the start configuration's own stats";
    EXPECT_FALSE(itemsOnly.GatesLoaded);
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(SaveSystemTest, ABrokenPartIsSkippedWithOneErrorTheRestIsRestoredAndTheTextIsKeptAside) {
    // One damaged entry and what must come of it. The error is matched as a part of the line, so
    // some rows give just its beginning; restored looks at the model right after the load, before
    // a unit exists.
    struct Row {
        const char* what;
        std::string_view key;
        std::string_view text;
        const char* error;  // the one error line of the load
        std::function<void(const PlayerModel&)> restored;
        // Items lost from the items key empty the slots that held them: the slots text goes aside too.
        bool slotsAside = false;
    };
    const Row rows[] = {
        {"items not valid JSON", SaveSystem::ItemsKey, R"([{"Key":"sword")",
         R"(SaveSystem: skipped "PlayerModelItems": the text: not valid JSON)",
         [](const PlayerModel& m) {
             // The slots are still read although no item could be: they keep their type and lock
             // state, but each one is empty because its item is not owned.
             EXPECT_THAT(m.Items, IsEmpty());
             ASSERT_THAT(m.ItemSlots, SizeIs(3)) << "the saved slots, whose items are not owned";
             EXPECT_EQ(m.ItemSlots[0]->ItemModel, nullptr);
             EXPECT_FALSE(m.ItemSlots[1]->IsUnlocked);
         },
         true},
        {"an item key the catalogue lacks", SaveSystem::ItemsKey,
         R"([{"Key":"sword","Level":3},{"Key":"axe","Level":2},{"Key":"bow","Level":1}])",
         R"(SaveSystem: skipped record 1 of "PlayerModelItems": no item with key 'axe' in the catalogue)",
         [this](const PlayerModel& m) {
             // A skipped record leaves no gap: the bow was record 2 and becomes item 1.
             ASSERT_THAT(m.Items, SizeIs(2));
             EXPECT_EQ(m.Items[0]->Level, 3);
             EXPECT_EQ(m.Items[1]->Config, bow);
             // The sword's slot finds its item again with the new level 3. The plate's slot is
             // emptied without an error line of its own, because the loss is put down to the
             // damaged items entry.
             EXPECT_EQ(m.ItemSlots[0]->ItemModel, m.Items[0]);
             EXPECT_EQ(m.ItemSlots[2]->ItemModel, nullptr) << "the plate is not owned";
         },
         true},
        {"an item record of the wrong shape", SaveSystem::ItemsKey,
         R"([{"Key":"sword","Level":"two"},{"Key":"bow","Level":1}])",
         R"(SaveSystem: skipped record 0 of "PlayerModelItems": Level: expected a 32-bit integer, got "two")",
         [this](const PlayerModel& m) {
             ASSERT_THAT(m.Items, SizeIs(1));
             EXPECT_EQ(m.Items[0]->Config, bow);
         },
         true},
        {"a negative item level", SaveSystem::ItemsKey,
         R"([{"Key":"sword","Level":-5},{"Key":"bow","Level":1},{"Key":"plate","Level":1}])",
         R"(SaveSystem: skipped record 0 of "PlayerModelItems": the record: Level -5 is outside 1..1000000)",
         [this](const PlayerModel& m) {
             // A level must lie in 1..1000000, so -5 costs the whole record. It is not clamped to
             // 1, and the sword is gone from the items.
             ASSERT_THAT(m.Items, SizeIs(2));
             EXPECT_EQ(m.Items[0]->Config, bow);
         },
         true},
        {"an item level a duplicate would overflow", SaveSystem::ItemsKey,
         R"([{"Key":"bow","Level":2147483647},{"Key":"bow","Level":1}])",
         R"(SaveSystem: skipped record 0 of "PlayerModelItems": the record: Level 2147483647 is outside)",
         [this](const PlayerModel& m) {
             // 2147483647 is the largest 32-bit integer, so raising it by one for the second bow
             // would overflow. The range check drops the record first; the other bow is then the
             // only one and is not reported as a duplicate.
             ASSERT_THAT(m.Items, SizeIs(1));
             EXPECT_EQ(m.Items[0]->Config, bow);
         },
         true},
        {"slots that are not an array", SaveSystem::SlotsKey, R"({"Key":null})",
         R"(SaveSystem: skipped "PlayerModelItemSlots": the text: expected an array, got {"Key":null})",
         [](const PlayerModel& m) {
             // The items are read before the slots, so by the time the slots text is refused the
             // start slots have already been filled. That placement simply stays.
             ASSERT_THAT(m.ItemSlots, SizeIs(3)) << "the start slots, filled while the items were restored";
             EXPECT_EQ(m.ItemSlots[0]->ItemModel, m.Items[0]);
             EXPECT_EQ(m.ItemSlots[1]->ItemModel, nullptr);
             EXPECT_EQ(m.ItemSlots[2]->ItemModel, m.Items[2]);
         }},
        {"a stat record of the wrong shape", SaveSystem::StatsKey,
         R"([{"BaseValue":"x","StatType":1,"Modifiers":[]},{"BaseValue":7.0,"StatType":3,"Modifiers":[]}])",
         R"(SaveSystem: skipped record 0 of "PlayerModelStats": BaseValue: expected a number, got "x")",
         [this](const PlayerModel& m) {
             // Readable records come first and missing stats are appended: Damage was record 1 and
             // is now stat 0, and Health follows with the configured base of 100.
             ASSERT_THAT(m.LastStats, SizeIs(2));
             EXPECT_EQ(m.LastStats[0]->Type, StatType::Damage);
             EXPECT_EQ(m.LastStats[0]->BaseValue, 7.0);
             EXPECT_EQ(m.LastStats[1]->Type, StatType::Health) << "taken from the start configuration";
             EXPECT_EQ(m.LastStats[1]->BaseValue, 100.0);
             // A reward added to the authored stat itself would change the start configuration for
             // later models too, so a filled-in stat must be a new object.
             EXPECT_NE(m.LastStats[1], config->Stats[0]) << "a fresh stat, not the authored one";
             EXPECT_THAT(*m.LastStats[1]->Modifiers, IsEmpty());
         }},
        {"a stat modifier of the wrong shape", SaveSystem::StatsKey,
         R"([{"BaseValue":100.0,"StatType":1,"Modifiers":[{"Name":"Wolf","Value":0.5},7]}])",
         R"(SaveSystem: skipped modifier 1 of record 0 of "PlayerModelStats": the modifier: expected an object, got 7)",
         [](const PlayerModel& m) {
             ASSERT_THAT(m.LastStats, SizeIs(2));
             // Damage is cut out at the smallest level that holds it: the bare 7 costs one
             // modifier, not the stat or its other reward.
             ASSERT_THAT(*m.LastStats[0]->Modifiers, SizeIs(1)) << "the stat keeps its readable reward";
             const StatModifier& kept = *(*m.LastStats[0]->Modifiers)[0];
             EXPECT_EQ(kept.Name, "Wolf");
             EXPECT_EQ(kept.Value, 0.5f);
             EXPECT_EQ(kept.ModifierType, ModifierType::Flat) << "missing members keep their defaults";
             EXPECT_EQ(m.LastStats[1]->Type, StatType::Damage)
                 << "the missing stat comes after the saved ones";
             EXPECT_EQ(m.LastStats[1]->BaseValue, 0.1);
         }},
        {"a gate record of the wrong shape", SaveSystem::GatesKey,
         R"([{"Key":"North","Unlocked":true},{"Key":3,"Unlocked":false}])",
         R"(SaveSystem: skipped record 1 of "Gates": Key: expected a string, got 3)",
         [](const PlayerModel& m) {
             ASSERT_THAT(m.Gates, SizeIs(1));
             EXPECT_EQ(m.Gates[0].Key, "North");
             // The gates count as loaded although a record was skipped. The flag stays false when
             // the key is absent or its whole text cannot be read.
             EXPECT_TRUE(m.GatesLoaded);
         }},
        {"a position of the wrong shape", SaveSystem::PositionKey, R"({"x":1.0,"y":"up","z":2.0})",
         R"(SaveSystem: skipped "PlayerModelPosition": y: expected a number, got "up")",
         [](const PlayerModel& m) { EXPECT_EQ(m.LastPosition, Vector3(0.0f)) << "the spawn point"; }},
        {"a position that is not a number", SaveSystem::PositionKey, R"({"x":"NaN","y":0.0,"z":2.0})",
         R"(SaveSystem: skipped "PlayerModelPosition": x: "NaN" is not a finite number within +-1000000)",
         [](const PlayerModel& m) { EXPECT_EQ(m.LastPosition, Vector3(0.0f)) << "the spawn point"; }},
        {"a position beyond any level", SaveSystem::PositionKey, R"({"x":1.0,"y":0.0,"z":-2e6})",
         R"(SaveSystem: skipped "PlayerModelPosition": z: -2000000.0 is not a finite number within +-1000000)",
         [](const PlayerModel& m) { EXPECT_EQ(m.LastPosition, Vector3(0.0f)) << "the spawn point"; }},
        {"a position too large for a float", SaveSystem::PositionKey, R"({"x":1e40,"y":0.0,"z":0.0})",
         R"(SaveSystem: skipped "PlayerModelPosition": x:)",
         [](const PlayerModel& m) { EXPECT_EQ(m.LastPosition, Vector3(0.0f)) << "the spawn point"; }},
        {"a duplicated item key", SaveSystem::ItemsKey,
         R"([{"Key":"sword","Level":5},{"Key":"bow","Level":1},{"Key":"sword","Level":2},{"Key":"plate","Level":1}])",
         R"(SaveSystem: repaired record 2 of "PlayerModelItems": item 'sword' is saved twice; it keeps the higher level 5)",
         [this](const PlayerModel& m) {
             ASSERT_THAT(m.Items, SizeIs(3));
             EXPECT_EQ(m.Items[0]->Config, sword);
             // The levels 5 and 2 are not added up: the higher one wins and the second record adds
             // no item, so four records give three items.
             EXPECT_EQ(m.Items[0]->Level, 5) << "not raised by the second record";
             EXPECT_EQ(m.Items[2]->Config, plate);
         }},
        {"a slot holding an item the player does not own", SaveSystem::SlotsKey,
         R"([{"Key":"axe","SlotType":0,"IsUnlocked":true},{"Key":null,"SlotType":0,"IsUnlocked":false},)"
         R"({"Key":"plate","SlotType":1,"IsUnlocked":true}])",
         R"(SaveSystem: repaired record 0 of "PlayerModelItemSlots": item 'axe' is not owned; the slot is left empty)",
         [](const PlayerModel& m) {
             ASSERT_THAT(m.ItemSlots, SizeIs(3));
             EXPECT_EQ(m.ItemSlots[0]->ItemModel, nullptr);
             EXPECT_TRUE(m.ItemSlots[0]->IsUnlocked) << "the slot keeps its lock state";
             EXPECT_EQ(m.ItemSlots[2]->ItemModel, m.Items[2]);
         }},
        {"an armour item in a weapon slot", SaveSystem::SlotsKey,
         R"([{"Key":"plate","SlotType":0,"IsUnlocked":true},{"Key":null,"SlotType":0,"IsUnlocked":false},)"
         R"({"Key":null,"SlotType":1,"IsUnlocked":true}])",
         R"(SaveSystem: repaired record 0 of "PlayerModelItemSlots": item 'plate' is Armor, not Weapon; the slot is left empty)",
         [this](const PlayerModel& m) {
             // The type is checked against the slot's saved SlotType. An item that does not fit
             // costs just its place in the slot, not its place in the bag.
             ASSERT_THAT(m.ItemSlots, SizeIs(3));
             EXPECT_EQ(m.ItemSlots[0]->ItemModel, nullptr);
             ASSERT_THAT(m.Items, SizeIs(3)) << "the plate stays owned";
             EXPECT_EQ(m.Items[2]->Config, plate);
         }},
        {"a slot type outside its enumeration", SaveSystem::SlotsKey,
         R"([{"Key":"sword","SlotType":0,"IsUnlocked":true},{"Key":null,"SlotType":7,"IsUnlocked":true}])",
         R"(SaveSystem: repaired record 1 of "PlayerModelItemSlots": SlotType: 7 is outside 0..1; it is the start slot again (Weapon, locked), empty)",
         [](const PlayerModel& m) {
             ASSERT_THAT(m.ItemSlots, SizeIs(3)) << "slots keep their indices";
             EXPECT_EQ(m.ItemSlots[0]->ItemModel, m.Items[0]);
             // The whole record is replaced by start slot 1, not just its bad field: the saved
             // IsUnlocked was true, yet the slot comes back locked.
             EXPECT_EQ(m.ItemSlots[1]->SlotType, ItemSlotType::Weapon);
             EXPECT_FALSE(m.ItemSlots[1]->IsUnlocked);
             EXPECT_EQ(m.ItemSlots[1]->ItemModel, nullptr);
             EXPECT_EQ(m.ItemSlots[2]->SlotType, ItemSlotType::Armor) << "the missing record's start slot";
             EXPECT_TRUE(m.ItemSlots[2]->IsUnlocked);
             // The plate is owned here but is in no slot. A slot that is taken from the start
             // configuration comes back empty and is not filled with a fitting item.
             EXPECT_EQ(m.ItemSlots[2]->ItemModel, nullptr);
         }},
        {"a slot record that is not an object, between two whole ones", SaveSystem::SlotsKey,
         R"([{"Key":"sword","SlotType":0,"IsUnlocked":true},7,{"Key":"plate","SlotType":1,"IsUnlocked":true}])",
         R"(SaveSystem: repaired record 1 of "PlayerModelItemSlots": the record: expected an object, got 7; it is the start slot again (Weapon, locked), empty)",
         [](const PlayerModel& m) {
             // Dropping the 7 would move the plate's record to index 1, so the bad record is
             // replaced where it stands.
             ASSERT_THAT(m.ItemSlots, SizeIs(3));
             EXPECT_FALSE(m.ItemSlots[1]->IsUnlocked);
             EXPECT_EQ(m.ItemSlots[2]->ItemModel, m.Items[2]) << "the plate stays in the third slot";
         }},
        {"a duplicated gate record that would shut an open gate", SaveSystem::GatesKey,
         R"([{"Key":"South","Unlocked":false},{"Key":"North","Unlocked":true},{"Key":"North","Unlocked":false}])",
         R"(SaveSystem: repaired record 2 of "Gates": gate 'North' is saved twice; it stays open)",
         [](const PlayerModel& m) {
             // Three records give two gates, in the order in which their keys first appear. The
             // later false for North does not overrule the earlier true.
             ASSERT_THAT(m.Gates, SizeIs(2));
             EXPECT_EQ(m.Gates[1].Key, "North");
             EXPECT_TRUE(m.Gates[1].Unlocked);
         }},
        {"a stat base value that is not a number", SaveSystem::StatsKey,
         R"([{"BaseValue":"NaN","StatType":1,"Modifiers":[]},{"BaseValue":0.1,"StatType":3,"Modifiers":[]}])",
         R"(SaveSystem: skipped record 0 of "PlayerModelStats": BaseValue: "NaN" is not a finite number)",
         [](const PlayerModel& m) {
             ASSERT_THAT(m.LastStats, SizeIs(2));
             EXPECT_EQ(m.LastStats[1]->Type, StatType::Health) << "taken from the start configuration";
             EXPECT_EQ(m.LastStats[1]->BaseValue, 100.0);
         }},
        {"a huge stat modifier", SaveSystem::StatsKey,
         R"([{"BaseValue":100.0,"StatType":1,"Modifiers":[{"Name":"x","StatType":1,"ModifierType":2,)"
         R"("Source":0,"Value":3e38}]},{"BaseValue":0.1,"StatType":3,"Modifiers":[]}])",
         R"(SaveSystem: skipped modifier 0 of record 0 of "PlayerModelStats": Value: 3e+38 is not a finite number within +-1000000000)",
         [](const PlayerModel& m) {
             ASSERT_THAT(m.LastStats, SizeIs(2));
             // 3e38 still fits into a float, so a test for finite values alone would let it
             // through. The limit of 1000000000 removes it, and the stat stays at its plain base
             // of 100.
             EXPECT_THAT(*m.LastStats[0]->Modifiers, IsEmpty());
             EXPECT_EQ(m.LastStats[0]->Get(), 100.0);
         }},
        {"an item's modifier in the saved stats", SaveSystem::StatsKey,
         R"([{"BaseValue":100.0,"StatType":1,"Modifiers":[{"Name":"Plate","StatType":1,"ModifierType":0,)"
         R"("Source":1,"Value":50.0},{"Name":"Wolf","StatType":1,"ModifierType":1,"Source":0,"Value":0.1}]},)"
         R"({"BaseValue":0.1,"StatType":3,"Modifiers":[]}])",
         R"(SaveSystem: skipped modifier 0 of record 0 of "PlayerModelStats": the modifier: its source is Item; the equipped items bring their own)",
         [](const PlayerModel& m) {
             // Source 1 is Item. Were this modifier kept, the plate's +50 would count twice once a
             // unit spawns.
             ASSERT_THAT(*m.LastStats[0]->Modifiers, SizeIs(1));
             EXPECT_EQ((*m.LastStats[0]->Modifiers)[0]->Name, "Wolf")
                 << "the plate in its slot brings its own +50 back, once";
         }},
        {"a modifier type outside its enumeration", SaveSystem::StatsKey,
         R"([{"BaseValue":100.0,"StatType":1,"Modifiers":[{"Name":"x","ModifierType":3,"Value":1.0}]}])",
         R"(SaveSystem: skipped modifier 0 of record 0 of "PlayerModelStats": ModifierType: 3 is outside 0..2)",
         [](const PlayerModel& m) { EXPECT_THAT(*m.LastStats[0]->Modifiers, IsEmpty()); }},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        StoreSample();
        store.SetString(row.key, row.text);
        // An existing backup is never replaced, so one left by the row before would hide the text
        // this row expects to find.
        for (const auto& e : SampleSave) {
            store.DeleteKey(Backup(e.key));
        }
        PlayerModel& model = NewModel();
        {
            // This capture has its own scope so that it sees the lines of the load alone. The
            // matcher takes exactly one error, which also rules out follow-up errors, such as one
            // for a slot whose item was lost.
            Log::Capture load;
            EXPECT_NO_THROW(Saves().Load());
            EXPECT_THAT(load.Errors(), ElementsAre(HasSubstr(row.error)));
        }
        row.restored(model);
        if (row.key != SaveSystem::GatesKey) {
            EXPECT_THAT(model.Gates, SizeIs(2)) << "the other keys are restored";
        }
        if (row.key != SaveSystem::PositionKey) {
            EXPECT_EQ(model.LastPosition, SamplePoint) << "the other keys are restored";
        }
        EXPECT_FALSE(store.HasKey(Backup(row.key))) << "nothing is written before the first save";

        // Save() throws without a unit. The spawn stands before the second capture, so its log
        // lines do not mix with those of the save.
        SpawnUnit(model.LastPosition);
        Log::Capture save;
        Saves().Save();
        // The copy must equal the damaged text exactly, including the parts that could not be
        // read.
        EXPECT_EQ(store.GetString(Backup(row.key)), row.text);
        const auto keptUnder = [](std::string_view key) {
            return HasSubstr("its saved text is kept under \"" + Backup(key) + "\"");
        };
        // The slots text was readable, but with its items lost the save is about to overwrite it
        // with empty slots. So it is backed up too, after the items entry.
        if (row.slotsAside) {
            EXPECT_EQ(store.GetString(Backup(SaveSystem::SlotsKey)), SampleSlots);
            EXPECT_THAT(save.Errors(), ElementsAre(keptUnder(row.key), keptUnder(SaveSystem::SlotsKey)));
        } else {
            EXPECT_THAT(save.Errors(), ElementsAre(keptUnder(row.key)));
        }
        EXPECT_NE(store.GetString(row.key), row.text) << "overwritten by the save";
        for (const auto& e : SampleSave) {
            EXPECT_THAT(store.GetString(e.key), Not(HasSubstr("NaN"))) << "never saved back: " << e.key;
            EXPECT_THAT(store.GetString(e.key), Not(HasSubstr("Infinity"))) << "never saved back: " << e.key;
        }
    }
}

// Slot rewards and slot views address slots by index: no damage may shorten or empty the list.
TEST_F(SaveSystemTest, DamagedOrMissingSlotRecordsBecomeTheStartSlotsAtTheirIndices) {
    struct Row {
        const char* what;
        std::string_view slots;
        std::size_t errors;  // error lines of the load
        const char* line;    // the last line of the load
        bool aside;          // kept under its backup key by the first save
        std::size_t count;   // slots restored
    };
    const Row rows[] = {
        {"every record damaged", R"([1,{"SlotType":"x"},null])", 3,
         R"(SaveSystem: repaired record 2 of "PlayerModelItemSlots": the record: expected an object, got null; it is the start slot again (Armor, unlocked), empty)",
         true, 3},
        {"an empty list", "[]", 0,
         "SaveSystem: the save holds 0 slots, the start configuration 3; slots 0..2 come from the start "
         "configuration, empty",
         false, 3},
        {"a damaged record beyond the start slots",
         R"([{"Key":"sword","SlotType":0,"IsUnlocked":true},{"Key":null,"SlotType":0,"IsUnlocked":false},)"
         R"({"Key":"plate","SlotType":1,"IsUnlocked":true},{"SlotType":9},{"Key":"bow","SlotType":0,"IsUnlocked":true}])",
         1, R"(SaveSystem: skipped record 3 of "PlayerModelItemSlots": SlotType: 9 is outside 0..1)", true,
         4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        StoreSample();
        store.SetString(SaveSystem::SlotsKey, row.slots);
        store.DeleteKey(Backup(SaveSystem::SlotsKey));
        PlayerModel& model = NewModel();
        {
            Log::Capture load;
            Saves().Load();
            EXPECT_THAT(load.Errors(), SizeIs(row.errors));
            // Lines() also holds messages that are not errors. The empty list shows why both are
            // checked: it gives no error, yet it must say which slots came from the start
            // configuration.
            ASSERT_THAT(load.Lines(), Not(IsEmpty()));
            EXPECT_EQ(load.Lines().back().text, row.line);
        }
        ASSERT_THAT(model.ItemSlots, SizeIs(row.count));
        // In each row the first three slots must have the type and lock state of the start
        // configuration, whether they were read or replaced.
        for (std::size_t i = 0; i < config->Slots.size(); ++i) {
            EXPECT_EQ(model.ItemSlots[i]->SlotType, config->Slots[i]->SlotType) << i;
            EXPECT_EQ(model.ItemSlots[i]->IsUnlocked, config->Slots[i]->IsUnlocked) << i;
        }
        // Five records give four slots: record 3 has no start slot to stand in for it and is
        // dropped, so the bow's record moves from index 4 to 3. Below the start slots' count such
        // a shift is not allowed.
        if (row.count > config->Slots.size()) {
            EXPECT_EQ(model.ItemSlots.back()->ItemModel, model.Items[1]) << "a whole record beyond is kept";
        }

        SpawnUnit();
        Saves().Save();
        // A text is put aside only when something in it was damaged; the empty list was merely
        // filled up, so it leaves no backup.
        EXPECT_EQ(store.HasKey(Backup(SaveSystem::SlotsKey)), row.aside);
        PlayerModel& again = NewModel();
        Log::Capture reload;
        Saves().Load();
        EXPECT_THAT(again.ItemSlots, SizeIs(row.count)) << "saved back whole";
        EXPECT_THAT(reload.Errors(), IsEmpty());
    }
}

TEST_F(SaveSystemTest, ManyDamagedRecordsOfAKeyAreSummedUpInOneLine) {
    StoreSample();
    std::string slots = "[";
    // Each of these 10000 slots names an item the player does not own. The log shows the first
    // three repairs and sums up the other 10000 - 3 = 9997 in one line.
    for (int i = 0; i < 10000; ++i) {
        slots += R"({"Key":"axe","SlotType":0,"IsUnlocked":true},)";
    }
    slots += R"({"Key":"sword","SlotType":0,"IsUnlocked":true}])";
    store.SetString(SaveSystem::SlotsKey, slots);
    PlayerModel& model = NewModel();
    Log::Capture load;
    Saves().Load();
    EXPECT_THAT(load.Errors(),
                ElementsAre(HasSubstr("repaired record 0 of"), HasSubstr("repaired record 1 of"),
                            HasSubstr("repaired record 2 of"),
                            "SaveSystem: 9997 more damaged parts of \"PlayerModelItemSlots\" were skipped "
                            "or repaired"));
    // The emptied slots stay in the list, although they lie far beyond the three start slots, so
    // the sword's record keeps its index 10000.
    ASSERT_THAT(model.ItemSlots, SizeIs(10001));
    EXPECT_EQ(model.ItemSlots[10000]->ItemModel, model.Items[0]);

    // The count starts afresh for the next key.
    Log::Capture again;
    store.SetString(SaveSystem::GatesKey,
                    R"([{"Key":"North","Unlocked":true},{"Key":"North","Unlocked":true}])");
    NewModel();
    Saves().Load();
    // No save has happened since, so the slots entry is still damaged and gives its four lines
    // again; the fifth is for the gates. It is written out in full because the limit of three
    // counts per key.
    ASSERT_THAT(again.Errors(), SizeIs(5));
    EXPECT_THAT(again.Errors().back(), HasSubstr("repaired record 1 of \"Gates\""));
    SpawnUnit();
    Saves().Save();
    EXPECT_EQ(store.GetString(Backup(SaveSystem::SlotsKey)), slots);
}

TEST_F(SaveSystemTest, ASecondBadStartKeepsTheFirstBackup) {
    StoreSample();
    store.SetString(SaveSystem::GatesKey, "[");
    // Plays the part of a copy made by an earlier bad start. The save must report that the key is
    // taken and leave the copy alone.
    store.SetString(Backup(SaveSystem::GatesKey), "the first backup");
    NewModel();
    Saves().Load();
    SpawnUnit();
    Log::Capture save;
    Saves().Save();
    EXPECT_EQ(store.GetString(Backup(SaveSystem::GatesKey)), "the first backup");
    EXPECT_THAT(save.Errors(), ElementsAre(HasSubstr("\"Gates.bak\" already holds an earlier backup")));

    // Backups are kept once: the next save writes no more of them.
    Log::Capture next;
    Saves().Save();
    EXPECT_THAT(next.Errors(), IsEmpty());
}

TEST_F(SaveSystemTest, KeysAreReadInTheOrderItemsSlotsStatsGatesPosition) {
    // Stored in the reverse of the expected order, so the order of the error lines can only come
    // from the loader. Each text is cut short, which makes every key read leave one line.
    StoreTexts({{SaveSystem::PositionKey, "{"},
                {SaveSystem::GatesKey, "{"},
                {SaveSystem::StatsKey, "{"},
                {SaveSystem::SlotsKey, "{"},
                {SaveSystem::ItemsKey, "{"}});
    PlayerModel& model = NewModel();
    Saves().Load();
    EXPECT_THAT(log.Errors(),
                ElementsAre(HasSubstr("\"PlayerModelItems\""), HasSubstr("\"PlayerModelItemSlots\""),
                            HasSubstr("\"PlayerModelStats\""), HasSubstr("\"Gates\""),
                            HasSubstr("\"PlayerModelPosition\"")));
    EXPECT_EQ(model.LastStats, config->Stats)
        << "a model that restored nothing keeps the start configuration";
    EXPECT_FALSE(model.GatesLoaded);
}

TEST_F(SaveSystemTest, ThePositionRoundTripsAndTheOriginReadsAsNoSavedPosition) {
    // A point with exact fractions, one with a very small and a large coordinate, and the origin.
    // The origin must stay last, since the two checks after the loop look at what the last row
    // left behind.
    const Vector3 rows[] = {SamplePoint, {0.1f, -1e-7f, 123456.789f}, {0.0f, 0.0f, 0.0f}};
    for (const Vector3& p : rows) {
        SCOPED_TRACE(p.x);
        NewModel();
        SpawnOwningUnit(p);
        Saves().Save();
        PlayerModel& restored = NewModel();
        Saves().Load();
        EXPECT_EQ(restored.LastPosition, p);
    }
    EXPECT_EQ(store.GetString(SaveSystem::PositionKey), R"({"x":0.0,"y":0.0,"z":0.0})");
    // The length is squared, so the limit of about 1e-10 stands for a distance of about 0.00001
    // from the origin. A player saved at the origin therefore counts as having no saved position.
    EXPECT_LT(glm::length2(Model().LastPosition), 9.99999944e-11f) << "the player factory's test for none";
}

TEST_F(SaveSystemTest, ASaveThatCannotBeBuiltThrowsAndLeavesTheStoreUntouched) {
    // Each arrange step brings a new model into a state that cannot be saved; the message is
    // matched as a part of the exception's text.
    struct Row {
        const char* what;
        std::function<void()> arrange;
        const char* message;
    };
    const Row rows[] = {
        {"before the unit exists", [] {}, "cannot save the game before the player's unit exists"},
        {"after the unit was destroyed",
         [this] {
             scene.Destroy(SpawnOwningUnit().GetGameObject());
             // The step carries out the destruction. The model had a unit before, so this covers a
             // unit that is gone, not one that never was.
             scene.Step(0.1f);
         },
         "cannot save the game before the player's unit exists"},
        {"an item without configuration",
         [this] {
             SpawnOwningUnit();
             // An item made this way has no configuration, and so no key to save it under. The
             // unit exists in this row, so the save fails while the texts are being built.
             Model().Items.push_back(std::make_shared<ItemModel>());
         },
         "the item model has no item configuration"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        NewModel();
        row.arrange();
        try {
            Saves().Save();
            // Does not end the test as FAIL would, so the remaining rows still run.
            ADD_FAILURE() << "Save did not throw";
        } catch (const std::logic_error& e) {
            EXPECT_THAT(e.what(), HasSubstr(row.message));
        }
        EXPECT_FALSE(store.HasKey(SaveSystem::HasSavedKey));
        // No pending change means that no key was set before the failure: the texts must be
        // complete before the first one goes to the store.
        EXPECT_FALSE(store.HasPendingChanges());
    }
    // Failed attempts are not counted.
    EXPECT_EQ(Saves().SaveCount(), 0);
}

// What is done on a paused world (a screen, an ad) is saved as soon as what is done in play.
TEST_F(SaveSystemTest, TheAutosaveRunsASecondAfterStartThenEveryFiveSecondsAndOneFrameAlsoWhilePaused) {
    SpawnOwningUnit();
    scene.CreateObject("Autosave").AddComponent<Codebase::Player::PlayerSaveSystem>();
    std::vector<int> savedAt;
    for (int frame = 1; frame <= 80; ++frame) {
        // The pause begins between the second and the third save, and the world stays paused to
        // the end, so the last two saves must come from a paused scene.
        if (frame == 31) {
            scene.RequestPause();
        }
        const int before = Saves().SaveCount();
        scene.Step(0.25f);
        if (Saves().SaveCount() != before) {
            savedAt.push_back(frame);
        }
    }
    // At 0.25 s a frame the first save falls on frame 5, the first one past the full second. Five
    // seconds and one frame are 21 frames, so the next come at 26, 47 and 68; the one after would
    // be frame 89, beyond the 80 that are run.
    EXPECT_THAT(savedAt, ElementsAre(5, 26, 47, 68));
    for (const auto& e : SampleSave) {
        EXPECT_TRUE(store.HasKey(e.key)) << e.key;
    }
}

TEST_F(SaveSystemTest, BootRestoresSavedKeysEvenWhenTheMarkerIsLostSayingSoOnce) {
    StoreTexts({{SaveSystem::ItemsKey, SampleItems}});
    // The run without the marker must come first, because the marker set for the second run stays
    // in the store.
    for (const bool marker : {false, true}) {
        SCOPED_TRACE(marker);
        if (marker) {
            store.SetString(SaveSystem::HasSavedKey, "");
        }
        Log::Capture boot;
        Engine::Scene::Scene bootScene;
        // Boot gets its settings inside the build callback, before it does its work. No frame is
        // stepped afterwards: the items must be in the model as soon as the scene has loaded.
        bootScene.Load([this](Engine::Scene::Scene& s) {
            auto& b = s.CreateObject("Boot").AddComponent<Codebase::Core::Boot>();
            b.playerConfig = config;
            b.itemsProvider = catalogue;
        });
        EXPECT_THAT(Model().Items, SizeIs(3)) << "saved progress is never overwritten unread";
        if (marker) {
            EXPECT_THAT(boot.Errors(), IsEmpty());
        } else {
            EXPECT_THAT(boot.Errors(),
                        ElementsAre("SaveSystem: the store has no \"HasSaved\" marker but holds "
                                    "saved keys (\"PlayerModelItems\"); loading them"));
        }
    }
}

TEST_F(SaveSystemTest, AnEntryOfAnotherKindIsKeptAsItIsBeforeTheFirstSaveWritesOverIt) {
    StoreSample();
    // Replaces the sample's items text with an int entry under the same key, so the loader finds
    // the key but no text to parse.
    store.SetInt(SaveSystem::ItemsKey, 7);
    store.Flush();
    NewModel();
    Log::Capture load;
    Saves().Load();
    EXPECT_THAT(load.Errors(),
                ElementsAre("SaveSystem: skipped \"PlayerModelItems\": the entry is not a text"));
    SpawnUnit();
    Saves().Save();
    // The backup is an int again, not the number written as text, while the items key itself
    // becomes a string entry with the save.
    EXPECT_EQ(store.GetInt(Backup(SaveSystem::ItemsKey)), 7);
    EXPECT_TRUE(store.IsString(SaveSystem::ItemsKey));

    // A later bad start keeps the first copy.
    store.SetInt(SaveSystem::ItemsKey, 8);
    NewModel();
    Saves().Load();
    SpawnUnit();
    Saves().Save();
    EXPECT_EQ(store.GetInt(Backup(SaveSystem::ItemsKey)), 7);
}

}  // namespace
