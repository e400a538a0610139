#pragma once
// A thin owner of one SQLite connection and its prepared statements. SQL text is always a named
// constant; values go in through bound parameters, never through string building.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine::Storage {

// A failure reported by SQLite, saying what was being done (callers add which file). `Code()` is SQLite's
// primary result code, so callers can tell a damaged file from a busy or unwritable one.
class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    int Code() const { return code_; }
    // True for the codes that mean the file itself is damaged or is not a database.
    bool IsDamage() const;

private:
    int code_;
};

class SqliteDb {
public:
    class Statement;

    // Opens (creating if missing) the database at `path`; ":memory:" gives a private in-memory one.
    explicit SqliteDb(const std::string& path);
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    // Runs a statement that takes no parameters, discarding any rows.
    void Execute(const char* sql);
    // Keeps a damaged database file as it is on close, instead of folding its journal into it.
    void KeepFileOnClose();

    const std::string& Path() const { return path_; }
    sqlite3* Handle() const { return db_; }

private:
    std::string path_;
    sqlite3* db_ = nullptr;
};

// One prepared statement. Bind parameters (1-based), then Step until it returns false.
class SqliteDb::Statement {
public:
    Statement(SqliteDb& db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, double value);
    Statement& Bind(int index, std::string_view value);

    // Advances to the next row: true when a row is ready, false when the statement is done.
    bool Step();
    // Runs the statement to completion, then makes it ready for new bindings.
    void Run();
    // Makes the statement ready to run again and clears its bindings.
    void Reset();

    enum class Type { Integer, Float, Text, Blob, Null };
    Type ColumnType(int column) const;
    std::int64_t ColumnInt(int column) const;
    double ColumnDouble(int column) const;
    std::string ColumnText(int column) const;

private:
    std::string Message(const char* what) const;
    [[noreturn]] void Fail(int code, const char* what) const;
    SqliteDb& db_;
    const char* sql_;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace Engine::Storage
