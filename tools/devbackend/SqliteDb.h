#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace devbackend {

// One prepared statement; values are bound by position (from 1), never
// written into the SQL text.
class Statement {
public:
    Statement(sqlite3* db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }

    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, const std::string& text) {
        return Bind(index, std::string_view(text));
    }
    Statement& Bind(int index, std::int64_t number);
    Statement& Bind(int index, const std::optional<std::string>& text);  // absent: NULL
    // Next row: true while there is one. Done and errors give false; see error().
    bool Step();
    // Runs to the end; false on an error.
    bool Run();
    // The error of the last Step or Run, empty when none.
    const std::string& error() const { return error_; }

    std::int64_t Int(int column) const;
    std::optional<std::string> Text(int column) const;  // NULL: absent

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    std::string error_;
};

// The backend's database file, opened (and made when missing) for reading
// and writing. One connection; the caller serialises its use.
class SqliteDb {
public:
    // nullptr, with the reason in `error`, when the file cannot be opened.
    static std::unique_ptr<SqliteDb> Open(const std::string& path, std::string& error);
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    sqlite3* handle() const { return db_; }
    // Runs constant SQL (schema, transactions); false with `error` set on failure.
    bool Execute(const char* sql, std::string& error);
    std::int64_t Changes() const;

private:
    explicit SqliteDb(sqlite3* db) : db_(db) {}
    sqlite3* db_;
};

}  // namespace devbackend
