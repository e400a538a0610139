/*
 * Tests a value that is bound to one key of the key-value store. Constructing it reads the entry
 * once, or takes the given default when the entry is absent or unreadable; assigning it writes the
 * entry and flushes at once. The tests therefore write with one object and read with a new one
 * under the same key. An unreadable entry costs one error line, never an exception or a write, and
 * the captured log is checked for that. The value can also be observed, by a subscription or from
 * a computed value.
 */
#include "Codebase/Core/DataVar.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Engine/Reactive/Computed.h"
#include "Engine/Reactive/ScopedLifetime.h"
#include "Engine/Scene/Log.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Engine/Text/Excerpt.h"
#include "Engine/Text/NumberCulture.h"

using Engine::Scene::Log;
using Engine::Storage::KeyValueStore;
using Game::Core::DataVar;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using StringList = std::vector<std::string>;

namespace {

// The store is installed as the current one for the length of a test, which lets a DataVar be made
// from a key alone. The member order matters: the store must exist before it is installed and must
// outlast the installation.
class DataVarTest : public ::testing::Test {
protected:
    KeyValueStore store{":memory:"};
    KeyValueStore::ScopedInstance installed{store};
    Log::Capture log;
};

TEST_F(DataVarTest, EachValueTypeIsStoredInItsFormatAndReadBack) {
    // A comma as decimal separator shows which formats follow the device culture: the double
    // becomes the text "2,5", and it must be read back under the same separator. The float is not
    // affected, as it is stored as a float entry.
    Engine::Text::NumberCulture::ScopedSeparator comma(',');
    DataVar<std::int32_t>("int", 0).SetValue(-3);
    DataVar<float>("float", 0).SetValue(0.25f);
    DataVar<bool>("bool", false).SetValue(true);
    DataVar<std::string>("string", "").SetValue("a \"b\"");
    DataVar<double>("double", 0).SetValue(2.5);
    DataVar<StringList>("list", {}).SetValue({"a", "b \"c\""});

    EXPECT_EQ(store.GetInt("int"), -3);
    EXPECT_EQ(store.GetFloat("float"), 0.25f);
    EXPECT_EQ(store.GetString("bool"), "True");
    EXPECT_EQ(store.GetString("string"), "a \"b\"");
    EXPECT_EQ(store.GetString("double"), "2,5") << "the device culture's number text";
    EXPECT_EQ(store.GetString("list"), R"({"Data":["a","b \"c\""]})");

    // New objects under the same keys, so the values can only come from the store. The defaults
    // differ from what was stored, which makes a silent fall back to the default fail the check.
    EXPECT_EQ(DataVar<std::int32_t>("int", 0).Value(), -3);
    EXPECT_EQ(DataVar<float>("float", 0).Value(), 0.25f);
    EXPECT_EQ(DataVar<bool>("bool", false).Value(), true);
    EXPECT_EQ(DataVar<std::string>("string", "").Value(), "a \"b\"");
    EXPECT_EQ(DataVar<double>("double", 0).Value(), 2.5);
    EXPECT_THAT(DataVar<StringList>("list", {}).Value(), ElementsAre("a", "b \"c\""));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(DataVarTest, BooleanWordsAreReadInAnyCase) {
    const std::pair<const char*, bool> rows[] = {
        {"True", true}, {"False", false}, {"false", false}, {"TRUE", true}, {" fAlSe ", false}};
    for (const auto& [text, expected] : rows) {
        store.SetString("sound_enabled", text);
        // The default is the opposite of the expected value, so a word that is not understood
        // cannot pass by luck.
        EXPECT_EQ(DataVar<bool>("sound_enabled", !expected).Value(), expected) << text;
    }
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(DataVarTest, AFreshInstallHoldsTheDefaultsAndWritesNothing) {
    DataVar<std::int32_t> minutes("playtime_minutes", 0);
    DataVar<bool> sound("sound_enabled", true);
    DataVar<float> revenue("ad_revenue", 0);
    DataVar<StringList> names("names", {"x"});

    EXPECT_EQ(minutes.Value(), 0);
    EXPECT_TRUE(sound.Value());
    EXPECT_THAT(names.Value(), ElementsAre("x"));
    EXPECT_FALSE(store.HasKey("playtime_minutes") || store.HasKey("sound_enabled") ||
                 store.HasKey("ad_revenue") || store.HasKey("names"));
    // Neither construction nor reading may touch the store: there is no key, no pending change and
    // no flush.
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_EQ(store.FlushCount(), 0u);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(DataVarTest, EveryAssignmentWritesAndFlushesAlsoWhenTheValueIsUnchanged) {
    DataVar<std::int32_t> watched("rewarded_watch_times", 0);
    Engine::Reactive::ScopedLifetime scope;
    std::vector<int> changes;
    watched.Cell().Subscribe(scope.GetLifetime(), [&](const int& v) { changes.push_back(v); });

    // The second assignment changes nothing yet is written again, giving two flushes and two
    // commits. The subscriber hears 1 once, and the initial 0 is not replayed to it on
    // subscribing.
    watched.SetValue(1);
    watched.SetValue(1);
    EXPECT_EQ(store.FlushCount(), 2u);
    EXPECT_EQ(store.CommitCount(), 2u);
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_THAT(changes, ElementsAre(1)) << "the cell itself only reports changes";
}

TEST_F(DataVarTest, TheStoreIsReadOnlyOnceAtConstruction) {
    store.SetInt("gpm_index", 2);
    DataVar<std::int32_t> gpm("gpm_index", 0);
    // A write that goes past the object is not noticed: it keeps the 2 it read when it was
    // constructed.
    store.SetInt("gpm_index", 5);
    EXPECT_EQ(gpm.Value(), 2);
}

// Writes the entry a row reads under "key".
using Put = std::function<void(KeyValueStore&)>;

// The text is moved into the closure, so a row owns its bytes, the mebibyte one included.
Put Text(std::string text) {
    return [text = std::move(text)](KeyValueStore& s) { s.SetString("key", text); };
}

// One bad entry with its expected outcome. The test runs put first and load afterwards, both on
// the installed store, and load makes its own DataVar because reading happens in the constructor.
struct UnreadableRow {
    const char* name;
    Put put;
    std::function<void()> load;  // creates a value from the bad entry, checking it holds the default
    std::string shown;           // what its error line says of the entry
};

TEST_F(DataVarTest, AStoredEntryThatCannotBeReadLogsOneErrorAndKeepsTheDefaultWithoutWriting) {
    // 1 << 20 is 1048576 digits; with the "x" that spoils the number the entry has the 1048577
    // bytes named in the expected error line.
    const std::string vast(1 << 20, '7');
    const UnreadableRow rows[] = {
        {"boolean", Text("maybe"), [] { EXPECT_TRUE(DataVar<bool>("key", true).Value()); }, "\"maybe\""},
        {"empty boolean", Text(""), [] { EXPECT_FALSE(DataVar<bool>("key", false).Value()); }, "\"\""},
        {"number", Text("1.5x"), [] { EXPECT_EQ(DataVar<double>("key", 1.5).Value(), 1.5); }, "\"1.5x\""},
        {"list", Text("{\"Data\":["),
         [] { EXPECT_THAT(DataVar<StringList>("key", {"d"}).Value(), ElementsAre("d")); }, "\"{\"Data\":[\""},
        {"list of numbers", Text("{\"Data\":[1]}"),
         [] { EXPECT_TRUE(DataVar<StringList>("key", {}).Value().empty()); }, "\"{\"Data\":[1]}\""},
        {"list without Data", Text("{}"), [] { EXPECT_TRUE(DataVar<StringList>("key", {}).Value().empty()); },
         "\"{}\""},
        {"a mebibyte of digits, quoted by its start and length", Text(vast + "x"),
         [] { EXPECT_EQ(DataVar<double>("key", 1.5).Value(), 1.5); },
         "\"" + vast.substr(0, Engine::Text::Excerpt::ShownBytes) + "...\" (1048577 bytes)"},
        {"NaN float", [](KeyValueStore& s) { s.SetFloat("key", std::numeric_limits<float>::quiet_NaN()); },
         [] { EXPECT_EQ(DataVar<float>("key", 0.25f).Value(), 0.25f); }, "NaN is not a finite number"},
        {"infinite float",
         [](KeyValueStore& s) { s.SetFloat("key", -std::numeric_limits<float>::infinity()); },
         [] { EXPECT_EQ(DataVar<float>("key", 0.25f).Value(), 0.25f); }, "-Infinity is not a finite number"},
        {"int under a boolean", [](KeyValueStore& s) { s.SetInt("key", 0); },
         [] { EXPECT_TRUE(DataVar<bool>("key", true).Value()); }, "holds an int entry, not a string one"},
        {"int under a string", [](KeyValueStore& s) { s.SetInt("key", 120); },
         [] { EXPECT_EQ(DataVar<std::string>("key", "100").Value(), "100"); },
         "holds an int entry, not a string one"},
        {"float under an int", [](KeyValueStore& s) { s.SetFloat("key", 3.0f); },
         [] { EXPECT_EQ(DataVar<std::int32_t>("key", 1).Value(), 1); },
         "holds a float entry, not an int one"},
        {"string under a float", Text("0.5"), [] { EXPECT_EQ(DataVar<float>("key", 0.25f).Value(), 0.25f); },
         "holds a string entry, not a float one"},
    };
    for (const UnreadableRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows put string, int and float entries under the same key, so the entry of the row
        // before is removed first.
        store.DeleteKey("key");
        row.put(store);
        // Flushed before the count is taken, so that a pending change or a further flush seen
        // below can only come from the load.
        store.Flush();
        const auto flushes = store.FlushCount();
        Log::Capture capture;

        EXPECT_NO_THROW(row.load());

        ASSERT_EQ(capture.Errors().size(), 1u);
        EXPECT_THAT(capture.Errors()[0], HasSubstr("\"key\""));
        EXPECT_THAT(capture.Errors()[0], HasSubstr(row.shown));
        // Holds for the mebibyte entry too, so the error line must quote an excerpt and not the
        // whole text.
        EXPECT_LT(capture.Errors()[0].size(), 500u);
        EXPECT_TRUE(store.HasKey("key"));
        EXPECT_EQ(store.FlushCount(), flushes);
        EXPECT_FALSE(store.HasPendingChanges());
    }
}

TEST_F(DataVarTest, AnEmptyListTextOrATypeWithNoStoreFormatLogsUnsupportedType) {
    store.SetString("list", "");
    EXPECT_THAT(DataVar<StringList>("list", {"kept"}).Value(), ElementsAre("kept"));

    // No entry exists yet, so this holds the default 7. After the write the store has "5", but a
    // new object still gives 7, and one error line for the type is expected from all these steps
    // together.
    DataVar<std::int64_t> wide("wide", 7);
    wide.SetValue(5);
    EXPECT_EQ(store.GetString("wide"), "5") << "written as its text form";
    EXPECT_EQ(DataVar<std::int64_t>("wide", 7).Value(), 7) << "but never read back";

    EXPECT_THAT(log.Errors(),
                ElementsAre("Unsupported type: std::vector<std::string>", "Unsupported type: long"));
}

TEST_F(DataVarTest, AComputedValueThatReadsItFollowsItsAssignments) {
    DataVar<std::int32_t> pool("pool_index", 0);
    // The computed value reads the cell through Value(), and that read is what ties it to the
    // pool. The threshold is inclusive: 0 >= 2 is false, 2 >= 2 is true.
    Engine::Reactive::Computed<bool> highTier([&] { return pool.Value() >= 2; });
    EXPECT_FALSE(highTier.Value());
    pool.SetValue(2);
    EXPECT_TRUE(highTier.Value());
}

TEST(DataVar, NeedsAnInstalledStoreOrAnExplicitOne) {
    // A store left installed by another test would let the next construction succeed, so that is
    // ruled out before the throw is tested.
    ASSERT_FALSE(KeyValueStore::HasInstance());
    EXPECT_THROW(DataVar<std::int32_t>("key", 0), std::logic_error);
    KeyValueStore store(":memory:");
    DataVar<std::int32_t> value(store, "key", 0);
    value.SetValue(4);
    EXPECT_EQ(store.GetInt("key"), 4);
}

}  // namespace
