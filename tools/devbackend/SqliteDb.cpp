#include "SqliteDb.h"

#include <sqlite3.h>

namespace devbackend {

Statement::Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
        error_ = sqlite3_errmsg(db);
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

Statement& Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's string may go before the
    // statement steps.
    if (stmt_ != nullptr)
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::Bind(int index, std::int64_t number) {
    if (stmt_ != nullptr)
        sqlite3_bind_int64(stmt_, index, number);
    return *this;
}

Statement& Statement::Bind(int index, const std::optional<std::string>& text) {
    if (text)
        return Bind(index, std::string_view(*text));
    if (stmt_ != nullptr)
        sqlite3_bind_null(stmt_, index);
    return *this;
}

bool Statement::Step() {
    if (stmt_ == nullptr)
        return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        error_ = sqlite3_errmsg(db_);
    return false;
}

bool Statement::Run() {
    if (stmt_ == nullptr)
        return false;
    while (Step()) {
    }
    return error_.empty();
}

std::int64_t Statement::Int(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

std::optional<std::string> Statement::Text(int column) const {
    if (sqlite3_column_type(stmt_, column) == SQLITE_NULL)
        return std::nullopt;
    // The text is fetched before its size, because fetching may convert the value and change its
    // byte count.
    const auto* data = sqlite3_column_text(stmt_, column);
    const int size = sqlite3_column_bytes(stmt_, column);
    return std::string(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
}

std::unique_ptr<SqliteDb> SqliteDb::Open(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    // Write-ahead logging with NORMAL sync: a write waits for no fsync of
    // its own, and a crash loses at most the last writes, never the file.
    char* message = nullptr;
    if (sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr,
                     &message) != SQLITE_OK) {
        error = message != nullptr ? message : "cannot set the journal mode";
        sqlite3_free(message);
        sqlite3_close(db);
        return nullptr;
    }
    return std::unique_ptr<SqliteDb>(new SqliteDb(db));
}

SqliteDb::~SqliteDb() {
    sqlite3_close(db_);
}

bool SqliteDb::Execute(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    error = message != nullptr ? message : "unknown SQLite error";
    sqlite3_free(message);
    return false;
}

// Rows changed by the latest INSERT, UPDATE or DELETE; an UPDATE that matches no row gives 0.
std::int64_t SqliteDb::Changes() const {
    return sqlite3_changes64(db_);
}

}  // namespace devbackend
