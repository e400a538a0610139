#pragma once
// The device's key-value preferences store: typed entries under text keys, kept in one SQLite file
// so that a crash never leaves a half-written save.
//
// Contract:
// - Writes and deletes land in memory at once (reads see them at once) and reach the file only
//   through a flush. Flush hands every pending change, as one transaction, to the store's writer
//   thread and returns at once; the writer commits the transactions in the order they were handed,
//   each made durable (WAL journal, synchronous=FULL) before the next begins, so the main thread
//   never waits for the disk. FlushAndWait also waits until every transaction handed so far is
//   durable. After a crash the file holds exactly the changes of the flushes that returned from
//   FlushAndWait, and of the later ones a prefix in handing order, each whole or not at all (in the
//   browser, where there is no writer thread and both commit in the call, of those that Durability
//   has since copied to the browser's storage). Destroying the store lets the writer finish what
//   was handed; changes never flushed are dropped as if the process had died.
// - Every entry has one kind, the kind of its last write: int (32-bit), float (32-bit) or string.
//   Reading an entry as another kind than it was written returns the default, exactly as if the
//   key were missing; HasKey is true whatever the kind.
// - On disk it is the table prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value) with kind one of
//   'int', 'float', 'string'; value holds an INTEGER, a REAL (NULL for a float NaN) or TEXT, so any
//   SQLite client can read a player's store.
// - A file that is damaged (not a database, failing the integrity check, or holding a prefs table
//   of another shape) is renamed aside with a time-stamp suffix, together with its -wal and -shm
//   files, one error line names the moved file, and a new empty store is started in its place.
// - A row that cannot be read as its kind (an unknown kind, a blob, an int beyond 32 bits) is
//   logged once and kept: HasKey is true for it, every Get returns the default, IsString is false,
//   and KeepAside can copy it, as it is in the file, before anything is written over it.
//   Other failures to open (a missing folder, no permission, a locked file) throw and touch nothing.
// Main thread only (the writer thread is the store's own and touches only the file).
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "Engine/Service/Installed.h"

namespace Engine::Storage {

// The store of this run is installed for the process (KeyValueStore::Instance(), ScopedInstance):
// the launcher installs the one in the data dir before the scene loads; tests install their own.
// Instance() throws when none is installed.
class KeyValueStore : public Service::Installed<KeyValueStore> {
public:
    // What an entry holds; Unreadable is a row of the file that reads as no kind (logged at open).
    enum class Kind { Int, Float, String, Unreadable };

    // Opens the store at `path` (created when missing); ":memory:" gives a private store that no
    // other connection sees, for tests. Throws std::runtime_error naming the path when the store
    // can neither be opened nor started anew.
    explicit KeyValueStore(std::string path);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool HasKey(std::string_view key) const;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    // SetString, except that an entry already holding exactly `value` is left alone (and nothing
    // becomes pending for it): the file's content ends the same. Returns whether it wrote.
    bool SetStringIfChanged(std::string_view key, std::string_view value);
    // Whether the entry is there and holds a string.
    bool IsString(std::string_view key) const;
    // The kind of the entry, or nothing when the key is missing.
    std::optional<Kind> KindOf(std::string_view key) const;
    // At the next Flush, before its other changes, copies the row of `key` exactly as the file
    // holds it (kind and value, readable or not) to `asideKey`, unless `asideKey` is already there.
    // Reads of `asideKey` see the copy at once.
    void KeepAside(std::string_view key, std::string_view asideKey);
    // Removes the entry (a missing key is fine); the file forgets it at the next Flush.
    void DeleteKey(std::string_view key);

    // Hands every pending write and delete, as one transaction, to the writer thread; with
    // nothing pending it hands nothing. Throws std::runtime_error naming the path when a commit
    // handed earlier failed: its changes, and those handed after it, are then pending again (under
    // any newer write of the same keys), for the next flush to retry.
    void Flush();
    // Flush, then waits until every transaction handed so far is in the file and durable: for
    // quit, focus loss and whoever must know the change survives a kill. Throws as Flush does,
    // and also when one of those commits fails.
    void FlushAndWait();

    // Calls of Flush (and FlushAndWait) so far, and of those the ones that handed a transaction
    // that has not failed.
    std::size_t FlushCount() const { return flushCount_; }
    std::size_t CommitCount() const { return commitCount_; }
    bool HasPendingChanges() const { return !pending_.empty() || !pendingCopies_.empty(); }
    const std::string& Path() const { return path_; }

private:
    struct Connection;
    struct Writer;
    // A row of the file that reads as no kind; only KeepAside copies it.
    struct Unreadable {};
    using Entry = std::variant<std::int32_t, float, std::string, Unreadable>;

    using Changes = std::map<std::string, std::optional<Entry>, std::less<>>;
    using Copies = std::vector<std::pair<std::string, std::string>>;
    // One transaction: the KeepAside copies, run first, then the changes (an empty optional is a
    // delete).
    struct Batch {
        Copies copies;
        Changes changes;
    };

    // Opens the file; returns why it is damaged, or nothing when it is ready for use.
    std::optional<std::string> TryOpen();
    void LoadEntries();
    void MoveAside(const std::string& reason);
    void Write(std::string_view key, Entry entry);
    // Records the change of `key` (`value` null for a delete) for the next Flush, reusing a spare
    // record of the key and its text buffer when there is one.
    void MarkPending(std::string_view key, const Entry* value);
    // Writes one batch in one transaction; returns why it failed, or nothing. Writer thread only
    // (in the browser, the main thread).
    std::optional<std::string> Commit(const Batch& batch);
    // Takes back the batches the writer has committed, keeping their records for reuse.
    void TakeBackCommitted();
    // TakeBackCommitted; then, when a commit failed, makes its changes and those handed after it
    // pending again and throws.
    void Reclaim();

    std::string path_;
    std::unique_ptr<Connection> connection_;
    std::map<std::string, Entry, std::less<>> entries_;
    // Changes since the last Flush; an empty optional is a delete.
    Changes pending_;
    // Records of committed changes, kept so that writing the same keys again allocates nothing;
    // a key has as many as were ever on their way to the file at once.
    std::multimap<std::string, std::optional<Entry>, std::less<>> spare_;
    // KeepAside requests since the last Flush: (key, asideKey), run first in its transaction.
    Copies pendingCopies_;
    // Emptied batches, kept so that handing one allocates nothing.
    std::list<Batch> freeBatches_;
    // Declared last: the writer thread is stopped before anything it uses goes.
    std::unique_ptr<Writer> writer_;
    std::size_t flushCount_ = 0;
    std::size_t commitCount_ = 0;
};

}  // namespace Engine::Storage
