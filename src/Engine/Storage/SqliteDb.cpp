/*
 * Runs SQL over one SQLite connection and turns failing result codes from opening, preparing,
 * binding and stepping into SqliteError exceptions. A Statement is prepared by its constructor,
 * then bound and stepped, and finalized by its destructor. It borrows the connection and the SQL
 * text, so both must outlive it.
 */
#include "Engine/Storage/SqliteDb.h"

#include <sqlite3.h>

namespace Engine::Storage {

bool SqliteError::IsDamage() const {
    // With extended result codes the low byte still holds the primary code: 267
    // (SQLITE_CORRUPT_VTAB) & 0xff is 11, SQLITE_CORRUPT.
    switch (code_ & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return true;
        default:
            return false;
    }
}

SqliteDb::SqliteDb(const std::string& path) : path_(path) {
    const int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. The message is copied before
        // the close frees it, and the close happens here because a throwing constructor gets no
        // destructor call.
        const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqliteError(rc, "cannot open the file: " + message);
    }
    sqlite3_extended_result_codes(db_, 1);
}

SqliteDb::~SqliteDb() {
    // sqlite3_close refuses while a statement is still unfinalized, so every Statement has to be
    // gone by now.
    sqlite3_close(db_);
}

void SqliteDb::Execute(const char* sql) {
    Statement statement(*this, sql);
    statement.Run();
}

void SqliteDb::KeepFileOnClose() {
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

SqliteDb::Statement::Statement(SqliteDb& db, const char* sql) : db_(db), sql_(sql) {
    // The length -1 reads up to the terminating zero. SQLite compiles just the first statement of
    // the text, and leaves stmt_ null on an error, so the throw leaks nothing.
    const int rc = sqlite3_prepare_v2(db.db_, sql, -1, &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        Fail(rc, "prepare");
    }
}

SqliteDb::Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

SqliteDb::Statement& SqliteDb::Statement::Bind(int index, std::int64_t value) {
    const int rc = sqlite3_bind_int64(stmt_, index, value);
    if (rc != SQLITE_OK) {
        Fail(rc, "bind");
    }
    return *this;
}

SqliteDb::Statement& SqliteDb::Statement::Bind(int index, double value) {
    const int rc = sqlite3_bind_double(stmt_, index, value);
    if (rc != SQLITE_OK) {
        Fail(rc, "bind");
    }
    return *this;
}

SqliteDb::Statement& SqliteDb::Statement::Bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may go away before Step.
    // The explicit size means it needs no terminating zero.
    const int rc =
        sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc != SQLITE_OK) {
        Fail(rc, "bind");
    }
    return *this;
}

bool SqliteDb::Statement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    // Build the message before the reset, which may replace SQLite's error text.
    SqliteError error(rc, Message("run"));
    sqlite3_reset(stmt_);
    throw error;
}

void SqliteDb::Statement::Run() {
    while (Step()) {
    }
    Reset();
}

void SqliteDb::Statement::Reset() {
    // sqlite3_reset keeps the old bindings, so they are cleared separately; a parameter not bound
    // again is then NULL.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

SqliteDb::Statement::Type SqliteDb::Statement::ColumnType(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
        case SQLITE_INTEGER:
            return Type::Integer;
        case SQLITE_FLOAT:
            return Type::Float;
        case SQLITE_TEXT:
            return Type::Text;
        case SQLITE_BLOB:
            return Type::Blob;
        default:
            return Type::Null;
    }
}

std::int64_t SqliteDb::Statement::ColumnInt(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double SqliteDb::Statement::ColumnDouble(int column) const {
    return sqlite3_column_double(stmt_, column);
}

std::string SqliteDb::Statement::ColumnText(int column) const {
    // The text is fetched before its size because fetching may convert the value, and the size
    // must be that of the converted text. A NULL column gives an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    const int size = sqlite3_column_bytes(stmt_, column);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

std::string SqliteDb::Statement::Message(const char* what) const {
    return std::string("cannot ") + what + " \"" + sql_ + "\": " + sqlite3_errmsg(db_.db_);
}

void SqliteDb::Statement::Fail(int code, const char* what) const {
    throw SqliteError(code, Message(what));
}

}  // namespace Engine::Storage
