#include "Engine/Storage/KeyValueStore.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <type_traits>
#include <vector>
#if !defined(__EMSCRIPTEN__)
#include <thread>
#endif

#include "Engine/Scene/Log.h"
#include "Engine/Storage/Durability.h"
#include "Engine/Storage/SqliteDb.h"
#include "Engine/Text/Excerpt.h"

namespace Engine::Storage {
namespace {

namespace Sql {
constexpr const char* JournalWal = "PRAGMA journal_mode=WAL";
constexpr const char* SynchronousFull = "PRAGMA synchronous=FULL";
#if defined(__EMSCRIPTEN__)
// In the browser the data dir is copied into IndexedDB a whole file at a time after commits
// (Durability): each commit is checkpointed and the WAL emptied, so a copy carries the small
// database rather than a WAL that only grows. The file ends with the same bytes.
constexpr const char* CheckpointEachCommit = "PRAGMA wal_autocheckpoint=1";
constexpr const char* EmptyWalAfterCheckpoint = "PRAGMA journal_size_limit=0";
#endif
constexpr const char* IntegrityCheck = "PRAGMA integrity_check";
constexpr const char* TableShape = "PRAGMA table_info(prefs)";
// The value column has no type on purpose of storage: SQLite then converts nothing, and an
// integer, a real or a text stays what it was when bound. CheckShape must expect the same columns.
constexpr const char* CreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)";
constexpr const char* SelectAll = "SELECT key, kind, value FROM prefs";
// Replaces the whole row, so the kind changes together with the value when a key is set to another
// kind.
constexpr const char* Upsert = "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)";
constexpr const char* Delete = "DELETE FROM prefs WHERE key = ?1";
// ?1 is the source key and ?2 the new one. The value is copied inside the database, so even one
// that LoadEntries cannot read is kept unaltered. A missing source copies nothing, and an existing
// target row stays.
constexpr const char* CopyRow =
    "INSERT OR IGNORE INTO prefs(key, kind, value) SELECT ?2, kind, value FROM prefs WHERE key = ?1";
// Takes the write lock at once, so a lock held by another connection shows up here and not halfway
// through the changes.
constexpr const char* Begin = "BEGIN IMMEDIATE";
constexpr const char* Commit = "COMMIT";
constexpr const char* Rollback = "ROLLBACK";
}  // namespace Sql

// These words are stored in the file. Changing one would make the rows already saved under it
// unreadable.
constexpr std::string_view IntKind = "int";
constexpr std::string_view FloatKind = "float";
constexpr std::string_view StringKind = "string";

// One column of the prefs table as PRAGMA table_info reports it.
struct Column {
    std::string name;
    std::string type;
    bool notNull;
    bool primaryKey;
    bool operator==(const Column&) const = default;
};

// Why the table is unusable, or nothing when it is exactly prefs(key, kind, value) or absent.
std::optional<std::string> CheckShape(SqliteDb& db, bool& exists) {
    std::vector<Column> columns;
    SqliteDb::Statement info(db, Sql::TableShape);
    while (info.Step()) {
        // The columns of table_info used here are 1 the name, 2 the type, 3 the NOT NULL flag and
        // 5 the position in the primary key, which is 0 for a column outside it.
        columns.push_back(
            {info.ColumnText(1), info.ColumnText(2), info.ColumnInt(3) != 0, info.ColumnInt(5) != 0});
    }
    // table_info returns no rows for a table that does not exist, so no columns means a new store
    // and not a wrong shape.
    exists = !columns.empty();
    if (!exists) {
        return std::nullopt;
    }
    // The order of the columns counts. The key has notNull false because SQLite does not set that
    // flag for a TEXT PRIMARY KEY that lacks an explicit NOT NULL.
    const Column expected[] = {
        {"key", "TEXT", false, true}, {"kind", "TEXT", true, false}, {"value", "", false, false}};
    if (std::equal(columns.begin(), columns.end(), std::begin(expected), std::end(expected))) {
        return std::nullopt;
    }
    std::string shape;
    for (const Column& c : columns) {
        shape += (shape.empty() ? "" : ", ") + c.name + (c.type.empty() ? "" : " " + c.type);
    }
    return "its prefs table is prefs(" + shape +
           "), not prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)";
}

// What the integrity check found, or nothing when it says "ok". Only the first problems are kept:
// they go into one log line.
std::optional<std::string> CheckIntegrity(SqliteDb& db) {
    std::vector<std::string> problems;
    SqliteDb::Statement check(db, Sql::IntegrityCheck);
    while (check.Step()) {
        std::string text = check.ColumnText(0);
        std::size_t begin = 0;
        // One row may hold several lines. When no line break is left, end becomes the text's size
        // and begin moves one past it, which ends the loop.
        while (begin <= text.size()) {
            const std::size_t end = std::min(text.find('\n', begin), text.size());
            const std::string line = text.substr(begin, end - begin);
            if (!line.empty() && line != "ok" && !line.starts_with("***")) {
                problems.push_back(line);
            }
            begin = end + 1;
        }
    }
    if (problems.empty()) {
        return std::nullopt;
    }
    constexpr std::size_t shown = 2;
    std::string summary = "the integrity check found: " + problems[0];
    for (std::size_t i = 1; i < std::min(shown, problems.size()); ++i) {
        summary += "; " + problems[i];
    }
    // Five problems give the first two and "(and 3 more)".
    if (problems.size() > shown) {
        summary += " (and " + std::to_string(problems.size() - shown) + " more)";
    }
    return summary;
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    // The result has 16 characters: eight digits, T, six digits and Z. It has no colons or spaces,
    // as it becomes part of a file name.
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

const char* TypeName(SqliteDb::Statement::Type type) {
    switch (type) {
        case SqliteDb::Statement::Type::Integer:
            return "an integer";
        case SqliteDb::Statement::Type::Float:
            return "a real";
        case SqliteDb::Statement::Type::Text:
            return "a text";
        case SqliteDb::Statement::Type::Blob:
            return "a blob";
        case SqliteDb::Statement::Type::Null:
            // Null leaves the switch, so the return below also covers a value outside the
            // enumeration.
            break;
    }
    return "a null";
}

}  // namespace

// The checked connection and the statements every Flush reuses (prepared once the table exists).
struct KeyValueStore::Connection {
    explicit Connection(std::unique_ptr<SqliteDb> opened)
        : db(std::move(opened)),
          upsert(*db, Sql::Upsert),
          remove(*db, Sql::Delete),
          copy(*db, Sql::CopyRow),
          begin(*db, Sql::Begin),
          commit(*db, Sql::Commit),
          rollback(*db, Sql::Rollback) {}
    // Must stay the first member. The statements are prepared from *db as the members are
    // initialised in this order, and they are destroyed in reverse, before the connection closes.
    std::unique_ptr<SqliteDb> db;
    SqliteDb::Statement upsert;
    SqliteDb::Statement remove;
    SqliteDb::Statement copy;
    SqliteDb::Statement begin;
    SqliteDb::Statement commit;
    SqliteDb::Statement rollback;
};

// The queue between the main thread, which hands batches, and the writer, which commits them in
// order. Everything here is guarded by `mutex`; a batch being committed is in neither list, so the
// writer reads it unlocked. The browser build has no threads: there Flush drains the queue itself.
struct KeyValueStore::Writer {
    // Commits the queued batches in order until none is left or one fails; unlocks while committing.
    void Drain(KeyValueStore& store, std::unique_lock<std::mutex>& lock) {
        while (!queue.empty() && failed.empty()) {
            std::list<Batch> current;
            current.splice(current.begin(), queue, queue.begin());
            busy = true;
            lock.unlock();
            std::optional<std::string> error = store.Commit(current.front());
            lock.lock();
            busy = false;
            if (error) {
                failure = std::move(*error);
                failed.splice(failed.end(), current);
            } else {
                done.splice(done.end(), current);
            }
            settled.notify_all();
        }
    }

#if !defined(__EMSCRIPTEN__)
    // The writer thread: drains what is handed until the store is destroyed, then finishes the
    // queue (unless a commit failed: what follows it must not land without it).
    void Run(KeyValueStore& store) {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || (!queue.empty() && failed.empty()); });
            Drain(store, lock);
            if (stopping) {
                return;
            }
        }
    }
    std::thread thread;
#endif

    std::mutex mutex;
    // For the writer: something was handed, or the store is going.
    std::condition_variable wake;
    // For FlushAndWait: a batch was committed or failed.
    std::condition_variable settled;
    // Handed and not yet begun, oldest first.
    std::list<Batch> queue;
    // Committed, for the main thread to take back.
    std::list<Batch> done;
    // The batch whose commit failed, with why; the writer begins nothing until it is taken back.
    std::list<Batch> failed;
    std::string failure;
    bool busy = false;
    bool stopping = false;
};

KeyValueStore::KeyValueStore(std::string path) : path_(std::move(path)) {
    if (const std::optional<std::string> damage = TryOpen()) {
        MoveAside(*damage);
        if (const std::optional<std::string> again = TryOpen()) {
            throw std::runtime_error("cannot start a new key-value store at " + path_ + ": " + *again);
        }
    }
    // The connection is the writer's from here on: the main thread reads only the entries.
    writer_ = std::make_unique<Writer>();
#if !defined(__EMSCRIPTEN__)
    Writer& writer = *writer_;
    writer.thread = std::thread([this, &writer] { writer.Run(*this); });
#endif
}

KeyValueStore::~KeyValueStore() {
    if (!writer_) {
        return;
    }
#if !defined(__EMSCRIPTEN__)
    {
        const std::lock_guard lock(writer_->mutex);
        writer_->stopping = true;
    }
    writer_->wake.notify_one();
    writer_->thread.join();
#endif
    if (!writer_->failed.empty()) {
        Scene::Log::Error("cannot flush the key-value store " + path_ + ": " + writer_->failure +
                          "; its last flushed changes are lost");
    }
}

std::optional<std::string> KeyValueStore::TryOpen() {
    std::unique_ptr<SqliteDb> db;
    try {
        db = std::make_unique<SqliteDb>(path_);
        db->Execute(Sql::JournalWal);
        db->Execute(Sql::SynchronousFull);
#if defined(__EMSCRIPTEN__)
        db->Execute(Sql::CheckpointEachCommit);
        db->Execute(Sql::EmptyWalAfterCheckpoint);
#endif

        if (std::optional<std::string> problems = CheckIntegrity(*db)) {
            db->KeepFileOnClose();
            return problems;
        }

        bool exists = false;
        if (std::optional<std::string> wrongShape = CheckShape(*db, exists)) {
            db->KeepFileOnClose();
            return wrongShape;
        }
        if (!exists) {
            db->Execute(Sql::CreateTable);
        }
        connection_ = std::make_unique<Connection>(std::move(db));
        LoadEntries();
    } catch (const SqliteError& e) {
        // Leave a damaged file exactly as found for whoever looks at the moved copy.
        if (connection_) {
            connection_->db->KeepFileOnClose();
            connection_.reset();
        }
        if (db) {
            db->KeepFileOnClose();
            db.reset();
        }
        if (e.IsDamage()) {
            return e.what();
        }
        throw std::runtime_error("cannot open the key-value store " + path_ + ": " + e.what());
    }
    return std::nullopt;
}

void KeyValueStore::LoadEntries() {
    entries_.clear();
    SqliteDb::Statement rows(*connection_->db, Sql::SelectAll);
    while (rows.Step()) {
        const std::string key = rows.ColumnText(0);
        const std::string kind = rows.ColumnText(1);
        const SqliteDb::Statement::Type type = rows.ColumnType(2);
        using Type = SqliteDb::Statement::Type;
        if (kind == IntKind && type == Type::Integer) {
            const std::int64_t value = rows.ColumnInt(2);
            if (value >= std::numeric_limits<std::int32_t>::min() &&
                value <= std::numeric_limits<std::int32_t>::max()) {
                entries_.emplace(key, static_cast<std::int32_t>(value));
                continue;
            }
        } else if (kind == FloatKind && (type == Type::Float || type == Type::Integer)) {
            entries_.emplace(key, static_cast<float>(rows.ColumnDouble(2)));
            continue;
        } else if (kind == FloatKind && type == Type::Null) {
            // SQLite keeps a NaN as NULL.
            entries_.emplace(key, std::numeric_limits<float>::quiet_NaN());
            continue;
        } else if (kind == StringKind && type == Type::Text) {
            entries_.emplace(key, rows.ColumnText(2));
            continue;
        }
        Scene::Log::Error("key-value store " + path_ + ": the entry " + Text::Excerpt::Quoted(key) +
                          " of kind " + Text::Excerpt::Quoted(kind) + " holds " + TypeName(type) +
                          " value that is out of range or not of its kind; it reads as missing and "
                          "is kept as it is");
        entries_.emplace(key, Unreadable{});
    }
}

void KeyValueStore::MoveAside(const std::string& reason) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // With no file there is nothing to move, and a new attempt would meet the same trouble, so the
    // reason is thrown.
    if (!fs::exists(path_, ec)) {
        throw std::runtime_error("cannot open the key-value store " + path_ + ": " + reason);
    }
    const std::string base = path_ + ".damaged-" + TimeStamp();
    std::string moved = base;
    // Tries the base name, then base-2, base-3 and so on. A name whose "-wal" file exists is
    // passed over too, as SQLite would take that log for part of the moved database.
    for (int n = 2; fs::exists(moved, ec) || fs::exists(moved + "-wal", ec); ++n) {
        moved = base + "-" + std::to_string(n);
    }
    // The database goes first: if this fails, nothing has been moved yet and the store is not
    // replaced.
    fs::rename(path_, moved, ec);
    if (ec) {
        throw std::runtime_error("the key-value store " + path_ + " is damaged (" + reason +
                                 ") and cannot be moved to " + moved + ": " + ec.message());
    }
    // The journal files travel with the database so the moved copy opens as it was.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(path_ + suffix, ec)) {
            fs::rename(path_ + suffix, moved + suffix, ec);
            if (ec) {
                // A journal that cannot be moved is removed, because the new database takes the
                // same path and a log left there belongs to the old one.
                fs::remove(path_ + suffix, ec);
            }
        }
    }
    Scene::Log::Error("the key-value store " + path_ + " is damaged (" + reason + "); moved it to " + moved +
                      " and started a new store");
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto it = entries_.find(key);
    // Kinds are not converted: a key set as a float or a text gives the default here, even if its
    // value is a whole number.
    const auto* value = it != entries_.end() ? std::get_if<std::int32_t>(&it->second) : nullptr;
    return value != nullptr ? *value : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = entries_.find(key);
    const auto* value = it != entries_.end() ? std::get_if<float>(&it->second) : nullptr;
    return value != nullptr ? *value : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = entries_.find(key);
    const auto* value = it != entries_.end() ? std::get_if<std::string>(&it->second) : nullptr;
    return value != nullptr ? *value : std::string(defaultValue);
}

void KeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    Write(key, value);
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    Write(key, value);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    const auto it = entries_.find(key);
    auto* text = it != entries_.end() ? std::get_if<std::string>(&it->second) : nullptr;
    if (text == nullptr) {
        Write(key, std::string(value));
        return;
    }
    // In place, so an entry rewritten with a text of the same size allocates nothing.
    text->assign(value);
    MarkPending(it->first, &it->second);
}

bool KeyValueStore::SetStringIfChanged(std::string_view key, std::string_view value) {
    const auto it = entries_.find(key);
    const auto* text = it != entries_.end() ? std::get_if<std::string>(&it->second) : nullptr;
    // An equal text leaves pending_ alone, so it causes no write at the next Flush, whereas
    // SetString marks the key even when the text is the same.
    if (text != nullptr && *text == value) {
        return false;
    }
    SetString(key, value);
    return true;
}

void KeyValueStore::Write(std::string_view key, Entry entry) {
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        // Assigning the whole entry lets a key change its kind, and also replaces an unreadable
        // one.
        it->second = std::move(entry);
    } else {
        it = entries_.emplace(std::string(key), std::move(entry)).first;
    }
    MarkPending(it->first, &it->second);
}

void KeyValueStore::MarkPending(std::string_view key, const Entry* value) {
    auto it = pending_.find(key);
    if (it == pending_.end()) {
        auto spare = spare_.find(key);
        if (spare == spare_.end()) {
            // The key's record may be in a batch the writer has committed since the last flush.
            TakeBackCommitted();
            spare = spare_.find(key);
        }
        if (spare != spare_.end()) {
            it = pending_.insert(spare_.extract(spare)).position;
        } else {
            it = pending_.emplace(std::string(key), std::nullopt).first;
        }
    }
    if (value == nullptr) {
        it->second.reset();
    } else {
        // Assigns into a record that holds a value, so a spare text keeps its buffer.
        it->second = *value;
    }
}

bool KeyValueStore::IsString(std::string_view key) const {
    const auto it = entries_.find(key);
    return it != entries_.end() && std::holds_alternative<std::string>(it->second);
}

std::optional<KeyValueStore::Kind> KeyValueStore::KindOf(std::string_view key) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) {
        return std::nullopt;
    }
    // The entry's alternatives are in the order of Kind.
    static_assert(
        std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(Kind::Float), Entry>, float> &&
        std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(Kind::Unreadable), Entry>,
                       Unreadable>);
    return static_cast<Kind>(it->second.index());
}

void KeyValueStore::KeepAside(std::string_view key, std::string_view asideKey) {
    const auto it = entries_.find(key);
    // A key already kept aside is left alone, so calling this again does not replace the first
    // copy.
    if (it == entries_.end() || HasKey(asideKey)) {
        return;
    }
    entries_.emplace(std::string(asideKey), it->second);
    // The file's copy is made at Flush from the row stored there, while entries_ takes the value
    // in memory. The two agree if the key has no unflushed change, so call this before writing its
    // new value.
    pendingCopies_.emplace_back(std::string(key), std::string(asideKey));
}

void KeyValueStore::DeleteKey(std::string_view key) {
    const auto it = entries_.find(key);
    if (it != entries_.end()) {
        entries_.erase(it);
    }
    // Marked even when entries_ lacks the key. Deleting a row that is not there changes nothing,
    // and a set that was still pending is replaced by the deletion.
    MarkPending(key, nullptr);
}

void KeyValueStore::Flush() {
    ++flushCount_;
    Reclaim();
    if (pending_.empty() && pendingCopies_.empty()) {
        return;
    }
    if (freeBatches_.empty()) {
        freeBatches_.emplace_back();
    }
    Batch& batch = freeBatches_.front();
    batch.changes.swap(pending_);
    batch.copies.swap(pendingCopies_);
    ++commitCount_;
    Writer& writer = *writer_;
    std::unique_lock lock(writer.mutex);
    writer.queue.splice(writer.queue.end(), freeBatches_, freeBatches_.begin());
#if defined(__EMSCRIPTEN__)
    writer.Drain(*this, lock);
    const bool committed = writer.failed.empty();
    lock.unlock();
    if (committed) {
        Durability::AfterCommit();
    }
    Reclaim();
#else
    lock.unlock();
    writer.wake.notify_one();
#endif
}

void KeyValueStore::FlushAndWait() {
    Flush();
#if !defined(__EMSCRIPTEN__)
    {
        Writer& writer = *writer_;
        std::unique_lock lock(writer.mutex);
        writer.settled.wait(
            lock, [&writer] { return (writer.queue.empty() && !writer.busy) || !writer.failed.empty(); });
    }
    Reclaim();
#endif
}

void KeyValueStore::TakeBackCommitted() {
    std::list<Batch> done;
    {
        const std::lock_guard lock(writer_->mutex);
        done.splice(done.end(), writer_->done);
    }
    for (Batch& batch : done) {
        spare_.merge(batch.changes);
        batch.copies.clear();
    }
    freeBatches_.splice(freeBatches_.end(), done);
}

void KeyValueStore::Reclaim() {
    TakeBackCommitted();
    std::list<Batch> failed;
    std::string failure;
    {
        Writer& writer = *writer_;
        const std::lock_guard lock(writer.mutex);
        if (writer.failed.empty()) {
            return;
        }
        failed.splice(failed.end(), writer.failed);
        failed.splice(failed.end(), writer.queue);
        failure = std::move(writer.failure);
    }
    // Newest first: a key keeps its newest change, and the older ones become spare records.
    for (auto batch = failed.rbegin(); batch != failed.rend(); ++batch) {
        pending_.merge(batch->changes);
        spare_.merge(batch->changes);
    }
    Copies copies;
    for (Batch& batch : failed) {
        copies.insert(copies.end(), std::make_move_iterator(batch.copies.begin()),
                      std::make_move_iterator(batch.copies.end()));
        batch.copies.clear();
    }
    copies.insert(copies.end(), std::make_move_iterator(pendingCopies_.begin()),
                  std::make_move_iterator(pendingCopies_.end()));
    pendingCopies_.swap(copies);
    commitCount_ -= failed.size();
    freeBatches_.splice(freeBatches_.end(), failed);
    throw std::runtime_error("cannot flush the key-value store " + path_ + ": " + failure);
}

std::optional<std::string> KeyValueStore::Commit(const Batch& batch) {
    Connection& c = *connection_;
    try {
        c.begin.Run();
        // Copies first: they keep what the file held before this transaction writes over it.
        for (const auto& [key, asideKey] : batch.copies) {
            c.copy.Bind(1, key).Bind(2, asideKey).Run();
        }
        for (const auto& [key, change] : batch.changes) {
            if (!change) {
                c.remove.Bind(1, key).Run();
                continue;
            }
            c.upsert.Bind(1, key);
            if (const auto* i = std::get_if<std::int32_t>(&*change)) {
                c.upsert.Bind(2, IntKind).Bind(3, static_cast<std::int64_t>(*i));
            } else if (const auto* f = std::get_if<float>(&*change)) {
                c.upsert.Bind(2, FloatKind).Bind(3, static_cast<double>(*f));
            } else {
                c.upsert.Bind(2, StringKind).Bind(3, std::string_view(std::get<std::string>(*change)));
            }
            c.upsert.Run();
        }
        c.commit.Run();
    } catch (const SqliteError& e) {
        c.upsert.Reset();
        c.remove.Reset();
        c.copy.Reset();
        try {
            c.rollback.Run();
        } catch (const SqliteError&) {
            // A failed COMMIT may already have ended the transaction; nothing is left to undo.
        }
        return e.what();
    }
    return std::nullopt;
}

}  // namespace Engine::Storage
