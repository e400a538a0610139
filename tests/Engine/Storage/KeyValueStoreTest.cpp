/*
 * Tests the SQLite-backed KeyValueStore from outside: one store writes, then a second store or a
 * plain SQLite connection looks at what reached the file. Changes sit in memory until a flush;
 * Flush hands them to a writer and FlushAndWait returns once they are committed, so tests that
 * read the file while the store is open wait first. Other tests kill a child process around a
 * commit, lock the file from another connection, damage it, or plant entries the store cannot
 * read. Error lines are caught with Log::Capture, and files the store moved aside are found
 * through the fixture.
 */
#include "Engine/Storage/KeyValueStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Scene/Log.h"

using Engine::Scene::Log;
using Engine::Storage::KeyValueStore;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

// A fresh folder per test for store files.
class KeyValueStoreFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // A parameterised test's name holds a '/': one folder per case, not a folder inside another.
        std::string name = info->name();
        std::replace(name.begin(), name.end(), '/', '-');
        // The process id keeps test runs going on at the same time apart; what an earlier run with
        // the same id left behind is removed next.
        dir = fs::temp_directory_path() / ("tendril-kv-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "prefs.sqlite3").string();
    }
    // Runs after the test body has ended, when the stores local to it are closed.
    void TearDown() override { fs::remove_all(dir); }

    // Files in the folder other than the live store and its journals.
    std::vector<fs::path> MovedFiles() const {
        std::vector<fs::path> moved;
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            if (name != "prefs.sqlite3" && name != "prefs.sqlite3-wal" && name != "prefs.sqlite3-shm") {
                moved.push_back(entry.path());
            }
        }
        return moved;
    }

    fs::path dir;
    std::string path;
};

// Runs statements on the file with a plain SQLite connection, as any other client would.
void ExecuteRaw(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // ASSERT_EQ leaves only this function, not the test that called it.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // Copied before the SQLite buffer is freed. The result is asserted only after the connection
    // is closed, so a failed statement does not leave it open.
    const std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Returns one text per row, as key|kind|storage type|value, ordered by key. It sees only what has
// been committed. The checks are EXPECT because ASSERT cannot be used in a function that returns a
// value.
std::vector<std::string> RawRows(const std::string& path) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, kind, typeof(value), value FROM prefs ORDER BY key", -1,
                                 &stmt, nullptr),
              SQLITE_OK);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < 4; ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            // The value is read as a C string, which ends at its first zero byte: the blob x'00'
            // shows as an empty text. SQL NULL has no text at all and is spelled out.
            row += (c > 0 ? "|" : "") + std::string(text != nullptr ? text : "NULL");
        }
        rows.push_back(row);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

TEST_F(KeyValueStoreFileTest, TypedEntriesRoundTripThroughAReopenedFile) {
    {
        // This store is closed at the end of the block, so the values checked below come from the
        // file and not from its memory.
        KeyValueStore store(path);
        store.SetInt("int", -7);
        store.SetInt("max", std::numeric_limits<std::int32_t>::max());
        store.SetFloat("float", 0.1f);
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("inf", -std::numeric_limits<float>::infinity());
        store.SetString("text", "a \"quoted\" line\nwith ünïcode");
        store.SetString("empty", "");
        store.SetString("kind changes", "first a string");
        store.SetInt("kind changes", 3);
        store.SetInt("deleted", 1);
        store.Flush();
        // The key is already flushed, so this deletion has to remove a row from the file and not
        // merely drop a pending write.
        store.DeleteKey("deleted");
        store.Flush();
    }
    KeyValueStore store(path);
    EXPECT_EQ(store.GetInt("int"), -7);
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store.GetFloat("float"), 0.1f);
    // NaN does not equal itself, so it cannot be compared with EXPECT_EQ.
    EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
    EXPECT_EQ(store.GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.GetString("text"), "a \"quoted\" line\nwith ünïcode");
    EXPECT_TRUE(store.HasKey("empty"));
    // An empty string is a stored value, so the default must not replace it.
    EXPECT_EQ(store.GetString("empty", "default"), "");
    EXPECT_EQ(store.GetInt("kind changes"), 3);
    EXPECT_FALSE(store.HasKey("deleted"));
    EXPECT_FALSE(store.HasKey("never written"));
}

TEST(KeyValueStore, ReadingAnEntryAsAnotherKindGivesTheDefault) {
    // SQLite's name for a database kept in memory, so this test needs no folder.
    KeyValueStore store(":memory:");
    store.SetInt("int", 5);
    store.SetFloat("float", 2.5f);
    store.SetString("string", "7");

    // The defaults differ from what a conversion would give: the text \"7\" must come back as -1,
    // not 7.
    EXPECT_EQ(store.GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("int", "default"), "default");
    EXPECT_EQ(store.GetInt("float", -1), -1);
    EXPECT_EQ(store.GetString("float", "default"), "default");
    EXPECT_EQ(store.GetInt("string", -1), -1);
    EXPECT_EQ(store.GetFloat("string", -1.0f), -1.0f);
    EXPECT_TRUE(store.HasKey("int") && store.HasKey("float") && store.HasKey("string"));
    EXPECT_EQ(store.KindOf("int"), KeyValueStore::Kind::Int);
    EXPECT_EQ(store.KindOf("float"), KeyValueStore::Kind::Float);
    EXPECT_EQ(store.KindOf("string"), KeyValueStore::Kind::String);
    EXPECT_EQ(store.KindOf("missing"), std::nullopt);
}

TEST_F(KeyValueStoreFileTest, WritesAreReadAtOnceButReachTheFileOnlyAtFlushInOneTransaction) {
    KeyValueStore store(path);
    store.SetInt("a", 1);
    store.SetString("b", "two");
    // Deleting a key that was never there is allowed and leaves no row behind.
    store.DeleteKey("c");
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_TRUE(store.HasPendingChanges());
    // The table itself already exists, or the query in RawRows would not prepare; only the rows
    // are missing.
    EXPECT_TRUE(RawRows(path).empty());

    // Waits, because the raw read below would otherwise race with the writer.
    store.FlushAndWait();
    EXPECT_EQ(store.FlushCount(), 1u);
    EXPECT_EQ(store.CommitCount(), 1u);
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_THAT(RawRows(path), ::testing::ElementsAre("a|int|integer|1", "b|string|text|two"));

    // Nothing pending: counted as a flush, but no transaction.
    store.Flush();
    EXPECT_EQ(store.FlushCount(), 2u);
    EXPECT_EQ(store.CommitCount(), 1u);
}

// Flushed changes keep their records for reuse; each later write and delete must still reach
// the file as itself, whatever the record held before.
TEST_F(KeyValueStoreFileTest, RewritingAndDeletingFlushedKeysReachTheFileEveryTime) {
    KeyValueStore store(path);
    struct Step {
        std::function<void()> change;
        std::vector<std::string> rows;
    };
    // Each step lists the whole table as it should be afterwards. Together they go from a long
    // text to a short one, to another kind, to a deletion and back to a text, so anything left
    // over from the previous record would show.
    const std::vector<Step> steps = {
        {[&] { store.SetString("s", "a long first text that needs the heap"); },
         {"s|string|text|a long first text that needs the heap"}},
        {[&] { store.SetString("s", "short"); }, {"s|string|text|short"}},
        {[&] { store.SetInt("s", 7); }, {"s|int|integer|7"}},
        {[&] { store.DeleteKey("s"); }, {}},
        {[&] { store.SetString("s", "back"); }, {"s|string|text|back"}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].change();
        store.FlushAndWait();
        EXPECT_EQ(RawRows(path), steps[i].rows) << "step " << i;
        EXPECT_FALSE(store.HasPendingChanges()) << "step " << i;
    }
    // One commit per step: no change was skipped and none was written twice.
    EXPECT_EQ(store.CommitCount(), steps.size());
}

TEST_F(KeyValueStoreFileTest, SetStringIfChangedLeavesAnEqualTextAloneAndWritesEveryOtherChange) {
    KeyValueStore store(path);
    EXPECT_TRUE(store.SetStringIfChanged("s", "one")) << "a missing key";
    store.Flush();
    // The text is compared with the entry already flushed, so an equal one does not even become
    // pending.
    EXPECT_FALSE(store.SetStringIfChanged("s", "one"));
    EXPECT_FALSE(store.HasPendingChanges());
    store.Flush();
    EXPECT_EQ(store.CommitCount(), 1u) << "nothing to commit";

    EXPECT_TRUE(store.SetStringIfChanged("s", "two"));
    // Not flushed as an integer: the text \"1\" replaces it while it is pending, and only the
    // string row reaches the file.
    store.SetInt("n", 1);
    EXPECT_TRUE(store.SetStringIfChanged("n", "1")) << "an entry of another kind";
    store.FlushAndWait();
    EXPECT_THAT(RawRows(path), ::testing::ElementsAre("n|string|text|1", "s|string|text|two"));
}

TEST_F(KeyValueStoreFileTest, AnySqliteClientCanReadTheTable) {
    {
        KeyValueStore store(path);
        store.SetInt("minutes", 3);
        store.SetFloat("revenue", 0.5f);
        store.SetString("Gates", "[]");
        // There is no wait here, so the store has to finish the commit it was handed before it is
        // gone; the raw read follows at once.
        store.Flush();
    }
    // Capitals sort before small letters in SQLite's default order. 0.5 is exact in binary, so the
    // float prints without extra digits.
    EXPECT_THAT(RawRows(path), ::testing::ElementsAre("Gates|string|text|[]", "minutes|int|integer|3",
                                                      "revenue|float|real|0.5"));
}

// In a child process: writes and flushes the first batch, writes a second batch without flushing,
// runs `beforeKill`, then dies by SIGKILL. The parent checks the death.
void FlushOnceThenDie(const std::string& path, const std::function<void(KeyValueStore&)>& beforeKill) {
#if GTEST_HAS_DEATH_TEST
    // The statement runs in a child process. SIGKILL cannot be caught and runs no destructors, so
    // the store gets no chance to flush the second batch on its way out.
    EXPECT_EXIT(
        {
            KeyValueStore store(path);
            store.SetInt("first.int", 1);
            store.SetString("first.text", "first");
            store.FlushAndWait();
            store.SetInt("first.int", 2);
            store.SetString("second.text", "second");
            store.DeleteKey("first.text");
            beforeKill(store);
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
#else
    // Keeps the unused parameters from causing warnings on platforms without death tests.
    static_cast<void>(path);
    static_cast<void>(beforeKill);
    GTEST_FAIL() << "needs death tests, which this platform's GoogleTest lacks";
#endif
}

TEST_F(KeyValueStoreFileTest, AProcessKilledBetweenTwoFlushesKeepsTheFirstAndNoneOfTheSecond) {
    FlushOnceThenDie(path, [](KeyValueStore&) {});

    // Starts before the store opens, so that errors logged while opening are caught too.
    Log::Capture capture;
    KeyValueStore store(path);
    // 1 and not 2, and first.text is still there: the overwrite and the deletion were only pending
    // when the process died.
    EXPECT_EQ(store.GetInt("first.int"), 1);
    EXPECT_EQ(store.GetString("first.text"), "first");
    EXPECT_FALSE(store.HasKey("second.text"));
    EXPECT_TRUE(capture.Errors().empty());
    EXPECT_TRUE(MovedFiles().empty());
}

TEST_F(KeyValueStoreFileTest, AProcessKilledInTheMiddleOfACommitLosesThatWholeCommit) {
    FlushOnceThenDie(path, [this](KeyValueStore& store) {
        // Makes the second batch durable first, so the transaction cut short below is the only
        // thing left to lose.
        store.FlushAndWait();
        // A commit cut short: a transaction whose pages already spilled into the journal.
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // A cache of one page makes SQLite write changed pages out before the commit. IMMEDIATE
        // takes the write lock at once. No COMMIT follows, so a later reader must disregard all of
        // it, including the deletion of first.int.
        sqlite3_exec(db, "PRAGMA cache_size=1; BEGIN IMMEDIATE; DELETE FROM prefs WHERE key = 'first.int';",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO prefs VALUES(?1, 'string', ?2)", -1, &insert, nullptr);
        const std::string filler(500, 'z');
        // 500 rows of 500 characters come to about 250000 bytes, well over the 100000 checked
        // below.
        for (int i = 0; i < 500; ++i) {
            const std::string key = "half." + std::to_string(i);
            // SQLITE_TRANSIENT makes SQLite take its own copy of the text, so the binding does not
            // depend on key, which ends with each round.
            sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, filler.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(insert);
            // A statement that has been stepped must be reset before new values can be bound to
            // it.
            sqlite3_reset(insert);
        }
        // Leaving with code 3 is not a death by SIGKILL, so the parent's check fails instead of
        // passing without a real test.
        if (fs::file_size(path + "-wal") < 100000) {
            std::_Exit(3);  // the uncommitted pages never reached the journal: nothing was tested
        }
    });

    Log::Capture capture;
    KeyValueStore store(path);
    // The second batch is there as a whole, and nothing of the transaction that was cut short:
    // first.int survived its deletion.
    EXPECT_EQ(store.GetInt("first.int"), 2);
    EXPECT_FALSE(store.HasKey("first.text"));
    EXPECT_EQ(store.GetString("second.text"), "second");
    EXPECT_FALSE(store.HasKey("half.0"));
    EXPECT_TRUE(capture.Errors().empty());
    EXPECT_TRUE(MovedFiles().empty());
}

// The kill lands at several moments after a large commit is handed: before the writer begins it,
// while its pages reach the journal, after it is durable. Each time the file must hold one whole
// version.
TEST_F(KeyValueStoreFileTest, AKillAfterAnUnwaitedFlushLeavesTheOldOrTheNewContentWhole) {
#if !GTEST_HAS_DEATH_TEST
    GTEST_FAIL() << "needs death tests, which this platform's GoogleTest lacks";
#else
    constexpr int keys = 300;
    // Each value carries its version, its own index and a long tail, so a value that is mixed,
    // misplaced or cut short does not match.
    const auto fill = [](KeyValueStore& store, const std::string& version) {
        for (int i = 0; i < keys; ++i) {
            store.SetString("key" + std::to_string(i), version + std::to_string(i) + std::string(100, 'x'));
        }
    };
    // The rounds share one file. The child first commits \"old\" and waits for it, so what the
    // previous round left behind does not matter.
    for (const int delayMicroseconds : {0, 100, 300, 1000, 3000, 10000, 50000}) {
        SCOPED_TRACE("killed " + std::to_string(delayMicroseconds) + " us after the flush");
        EXPECT_EXIT(
            {
                KeyValueStore store(path);
                fill(store, "old");
                store.FlushAndWait();
                fill(store, "new");
                store.Flush();
                ::usleep(delayMicroseconds);
                std::raise(SIGKILL);
            },
            ::testing::KilledBySignal(SIGKILL), "");

        Log::Capture capture;
        KeyValueStore store(path);
        // Both versions have three letters. The first key decides which one the file holds, and
        // the others must agree with it: key7 has to read \"new7\" and its tail if key0 starts
        // with \"new\".
        const std::string version = store.GetString("key0").substr(0, 3);
        ASSERT_TRUE(version == "old" || version == "new") << store.GetString("key0");
        for (int i = 0; i < keys; ++i) {
            const std::string key = "key" + std::to_string(i);
            ASSERT_EQ(store.GetString(key), version + std::to_string(i) + std::string(100, 'x')) << key;
        }
        EXPECT_TRUE(capture.Errors().empty());
        EXPECT_TRUE(MovedFiles().empty());
    }
#endif
}

// The writer finds the file locked by another connection: the failure surfaces at a later flush,
// the failed commit and the one queued behind it are pending again under the newer writes, and
// nothing of them reached the file until a flush succeeds.
TEST_F(KeyValueStoreFileTest, AFailedCommitIsReportedByALaterFlushAndItsChangesArePendingAgain) {
    KeyValueStore store(path);
    store.SetInt("kept", 1);
    store.FlushAndWait();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // Holds the write lock through another connection, so the store's commits cannot go through
    // until it ends.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    // On the desktop a flush only hands its commit, so it throws only when an earlier one has
    // already failed; in the browser the commit runs in the call and the flush reports it itself.
    const auto flush = [&store] {
        try {
            store.Flush();
        } catch (const std::runtime_error&) {
        }
    };
    // Two commits are built up: a=1 and b=1 in the first, a=2 and the deletion of kept in the
    // second. Put back together with the newer change winning, they leave a=2, b=1 and no kept.
    store.SetInt("a", 1);
    store.SetInt("b", 1);
#if defined(__EMSCRIPTEN__)
    flush();
#else
    EXPECT_NO_THROW(store.Flush()) << "handed, not yet committed";
#endif
    store.SetInt("a", 2);
    store.DeleteKey("kept");
    // Whether this one throws depends on how far the writer has got, so the helper accepts both
    // outcomes.
    flush();
    try {
        // By the end of the wait the commit has failed for certain, so here the exception is
        // required.
        store.FlushAndWait();
        ADD_FAILURE() << "expected the failed commit to be reported";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("cannot flush the key-value store " + path + ": "));
    }
    EXPECT_TRUE(store.HasPendingChanges());
    EXPECT_EQ(store.CommitCount(), 1u) << "only the first commit landed";
    // Reads still give the newest value although its commit failed; the older a=1 must not come
    // back over it.
    EXPECT_EQ(store.GetInt("a"), 2);

    // Ends the lock without having changed anything, so the raw read shows the file as the first
    // commit left it.
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_THAT(RawRows(path), ::testing::ElementsAre("kept|int|integer|1"));
    // The same store retries with nothing set again: the changes put back are enough to bring the
    // file up to date.
    store.FlushAndWait();
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_THAT(RawRows(path), ::testing::ElementsAre("a|int|integer|2", "b|int|integer|1"));
}

// One way of spoiling a closed store file; apply gets its path. GoogleTest finds PrintTo by itself
// and shows the name in its messages instead of the raw bytes of the struct.
struct Damage {
    const char* name;
    std::function<void(const std::string& path)> apply;
    friend void PrintTo(const Damage& d, std::ostream* out) { *out << d.name; }
};

class DamagedStoreTest : public KeyValueStoreFileTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreTest, IsMovedAsideWithItsJournalsAndAFreshStoreStarts) {
    {
        // Closed before the damage is done, so the store cannot write over it afterwards.
        KeyValueStore store(path);
        // Enough entries to span several pages, so a damaged middle page is found.
        for (int i = 0; i < 400; ++i) {
            store.SetString("key" + std::to_string(i), std::string(100, 'x'));
        }
        store.Flush();
    }
    GetParam().apply(path);
    // Append mode creates the journal if it is absent and leaves an existing one unchanged, so
    // there is a journal file to be moved.
    std::ofstream(path + "-wal", std::ios::binary | std::ios::app).flush();
    // Taken after the damage, since that is the state the moved file must keep.
    const auto originalSize = fs::file_size(path);

    Log::Capture capture;
    {
        // Opening finds the damage, moves the file aside and starts empty, without an exception.
        KeyValueStore store(path);
        EXPECT_FALSE(store.HasKey("key1"));
        store.SetInt("fresh", 1);
        store.Flush();
    }
    // An assertion, because the lines below index the first error.
    ASSERT_EQ(capture.Errors().size(), 1u);
    fs::path movedStore;
    // Looks for the single moved store and passes over its journals, which are checked by name
    // further down.
    for (const fs::path& file : MovedFiles()) {
        if (!file.string().ends_with("-wal") && !file.string().ends_with("-shm")) {
            EXPECT_TRUE(movedStore.empty()) << "one moved store, found " << movedStore << " and " << file;
            movedStore = file;
        }
    }
    EXPECT_THAT(movedStore.filename().string(), HasSubstr("prefs.sqlite3.damaged-"));
    EXPECT_THAT(capture.Errors()[0], HasSubstr("moved it to " + movedStore.string()));
    EXPECT_EQ(fs::file_size(movedStore), originalSize) << "the moved file is kept as it was";
    EXPECT_TRUE(fs::exists(movedStore.string() + "-wal")) << "its journal travels with it";
    // Journals must carry the moved store's whole name as their beginning, because SQLite finds
    // them by that name.
    for (const fs::path& file : MovedFiles()) {
        EXPECT_TRUE(file.string().starts_with(movedStore.string())) << file;
    }

    // The replacement is an ordinary store: what was written to it survives being closed and
    // opened again.
    KeyValueStore reopened(path);
    EXPECT_EQ(reopened.GetInt("fresh"), 1);
}

// The last argument names each case after its Damage. GoogleTest allows only letters, digits and
// underscores there, and joins the name to the test's with the slash that SetUp replaces.
INSTANTIATE_TEST_SUITE_P(
    KeyValueStore, DamagedStoreTest,
    ::testing::Values(Damage{"NotADatabase",
                             [](const std::string& path) {
                                 // Opening without append empties the file first, so nothing of
                                 // the database is left, not even its header.
                                 std::ofstream(path, std::ios::binary) << std::string(9000, '?');
                             }},
                      Damage{"MiddlePageOverwritten",
                             [](const std::string& path) {
                                 // Opening for both reading and writing keeps the rest of the
                                 // file, which writing alone would truncate.
                                 std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
                                 // Byte 12388, 100 bytes into the fourth page of 4096. The 2000
                                 // bytes end at 14388, inside the same page, so the header and the
                                 // pages around it stay whole.
                                 file.seekp(4096 * 3 + 100);
                                 file << std::string(2000, '\x7f');
                             }},
                      Damage{"TableOfAnotherShape",
                             [](const std::string& path) {
                                 // Leaves a sound database whose prefs table has no kind column,
                                 // so the file has to be refused for its shape alone.
                                 fs::remove(path);
                                 ExecuteRaw(path, "CREATE TABLE prefs(key TEXT, value TEXT)");
                             }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST_F(KeyValueStoreFileTest, AStoreThatCannotBeCreatedThrowsNamingThePathAndMovesNothing) {
    // SQLite creates a missing file but not a missing folder. That is an error of the path and not
    // damage, so it throws and no file is moved.
    const std::string missingFolder = (dir / "no such folder" / "prefs.sqlite3").string();
    try {
        KeyValueStore store(missingFolder);
        FAIL() << "expected an exception";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("cannot open the key-value store " + missingFolder));
    }
    EXPECT_TRUE(MovedFiles().empty());
}

TEST_F(KeyValueStoreFileTest, UnreadableEntriesReadAsMissingButAreKeptAndCanBeCopiedAsideAsTheyAre) {
    {
        // Opened first so that the table exists for the raw insert.
        KeyValueStore store(path);
        store.SetInt("good", 1);
        store.Flush();
    }
    // odd has a kind the store does not write, wide holds a number above the 32-bit limit of
    // 2147483647, and vast has a kind of a million characters.
    ExecuteRaw(path,
               "INSERT INTO prefs VALUES('odd', 'blob', x'00'), ('wide', 'int', 5000000000), "
               "('vast', printf('%.*c', 1000000, 'k'), 1)");
    Log::Capture capture;
    KeyValueStore store(path);
    EXPECT_EQ(store.GetInt("good"), 1);
    for (const char* key : {"odd", "wide", "vast"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(store.HasKey(key)) << "so nothing takes the key for free";
        EXPECT_FALSE(store.IsString(key));
        EXPECT_EQ(store.KindOf(key), KeyValueStore::Kind::Unreadable);
        EXPECT_EQ(store.GetInt(key, -1), -1);
    }
    // One error per unreadable entry, although each was asked about four times above.
    ASSERT_EQ(capture.Errors().size(), 3u);
    EXPECT_THAT(capture.Errors()[0], HasSubstr("\"odd\""));
    EXPECT_THAT(capture.Errors()[2], HasSubstr("\"vast\" of kind \"kkk"));
    EXPECT_THAT(capture.Errors()[2], HasSubstr("...\" (1000000 bytes)"));
    EXPECT_LT(capture.Errors()[2].size(), 1000u) << "a million-character kind is not quoted whole";

    // Copied aside before being written over, in the same transaction; an existing copy stays.
    store.SetString("wide.aside", "an earlier copy");
    // The copy has to be raw, kind and bytes together, because the store cannot interpret the
    // value.
    store.KeepAside("odd", "odd.aside");
    store.KeepAside("wide", "wide.aside");
    store.KeepAside("good", "good.aside");
    store.SetString("odd", "new");
    store.SetString("good", "new");
    // The copy holds the value from when KeepAside was called, not the \"new\" written to good
    // afterwards.
    EXPECT_EQ(store.GetInt("good.aside"), 1) << "a readable copy reads at once";
    // Copies and overwrites go to the file together. odd.aside keeps its blob, shown as an empty
    // text because it is a zero byte, while wide and vast, which were not overwritten, remain as
    // they were.
    store.FlushAndWait();
    EXPECT_THAT(RawRows(path), ::testing::ElementsAre(
                                   "good|string|text|new", "good.aside|int|integer|1", "odd|string|text|new",
                                   "odd.aside|blob|blob|", ::testing::StartsWith("vast|kkk"),
                                   "wide|int|integer|5000000000", "wide.aside|string|text|an earlier copy"));
}

TEST(KeyValueStore, InstanceIsTheInstalledStoreAndNamesTheFixWhenThereIsNone) {
    // The instance is shared by the whole process, so this holds only if earlier tests have taken
    // theirs away again.
    ASSERT_FALSE(KeyValueStore::HasInstance());
    // The inner handler checks the message and throws the exception on, so that the outer check
    // still sees its type.
    EXPECT_THROW(
        {
            try {
                KeyValueStore::Instance();
            } catch (const std::logic_error& e) {
                EXPECT_THAT(e.what(), HasSubstr("call KeyValueStore::SetInstance"));
                throw;
            }
        },
        std::logic_error);
    KeyValueStore outer(":memory:");
    KeyValueStore inner(":memory:");
    {
        // Installs a store until the end of its block and then puts the previous one back: inner
        // gives way to outer, and outer to none.
        KeyValueStore::ScopedInstance a(outer);
        {
            KeyValueStore::ScopedInstance b(inner);
            EXPECT_EQ(&KeyValueStore::Instance(), &inner);
        }
        EXPECT_EQ(&KeyValueStore::Instance(), &outer);
    }
    EXPECT_FALSE(KeyValueStore::HasInstance());
}

}  // namespace
