/*
 * Keeps preferences in a map in memory and carries them to and from one SQLite table. Opening
 * loads the table into values_. The getters read that map, and changes go into it while leaving a
 * trace in dirty_ or clearAll_. Save turns those two into a single transaction and resets them
 * only after the commit. A null db_ means the store has memory alone, and Save then goes through
 * RetryOpen unless closed_ is set. A non-empty damage string separates a file to be moved aside
 * from one that is left where it is.
 */
#include "engine/platform/PrefsStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/EngineLog.h"
#include "engine/core/StartupProfile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Stored in the `kind` column; the numbers are part of the file format.
enum class Kind : int { Int = 0, Float = 1, Text = 2 };

// How long SQLite waits for another connection's lock before a call gives up as busy; a save can
// block the caller for that time.
constexpr int kBusyTimeoutMs = 1000;

// The value column has no declared type, so SQLite keeps each value in the storage class it was
// bound with, which Load checks against kind. An existing prefs table is left alone even if its
// columns differ; that shows only when the SELECT is prepared.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "value)";

struct StmtDeleter {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

// Drops the result code: a null Stmt marks failure, and the caller must read the error from the
// connection before making another call on it.
Stmt Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    return Stmt(stmt);
}

// Extended codes carry the primary code in their low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
// Without the mask such variants would not count as damage.
bool IsDamageCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Text bound for the duration of one step: no copy is needed (a null destructor).
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), nullptr);
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    // The text is fetched before its size, because fetching may convert the value and the size
    // must be that of the converted text. Using the size keeps any zero bytes inside the text; SQL
    // NULL gives an empty string.
    const auto* data = sqlite3_column_text(stmt, column);
    const int size = sqlite3_column_bytes(stmt, column);
    if (data == nullptr)
        return {};
    return std::string(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
}

// Finds an unused name beside the file. If the clock gives 100, "prefs.sqlite" becomes
// "prefs.sqlite.damaged-100", then "prefs.sqlite.damaged-100-1" if that is taken. A failing exists
// call returns false, so an error ends the loop.
std::string FreeAsidePath(const std::string& path) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    const std::string base = fmt::format("{}.damaged-{}", path, seconds);
    std::string candidate = base;
    std::error_code ec;
    for (int n = 1; fs::exists(candidate, ec); ++n)
        candidate = fmt::format("{}-{}", base, n);
    return candidate;
}

}  // namespace

PrefsStore::PrefsStore(const std::string& folder, const std::string& fileName)
    : path_((fs::path(folder) / fileName).string()) {
    Open();
}

PrefsStore::~PrefsStore() {
    Close();
}

void PrefsStore::Open() {
    const StartupProfile::Scope phase("prefs open");
    std::error_code ec;
    // The error is not looked at here: without the folder, TryOpen fails and reports it.
    fs::create_directories(fs::path(path_).parent_path(), ec);

    std::string damage;
    if (TryOpen(damage))
        return;
    // Once the damaged file is renamed its path is free, so the second TryOpen creates a new file
    // there. This happens at most once per opening.
    if (!damage.empty() && MoveDamagedAside(damage)) {
        damage.clear();
        if (TryOpen(damage))
            return;
    }
    Debug::LogError(
        fmt::format("Preferences file {} could not be opened; preferences stay in "
                    "memory and will not be saved",
                    path_));
}

// Leaves db_ set on success and null on failure. Success replaces values_ with what the file
// holds, so a caller with values to keep must move them out first.
bool PrefsStore::TryOpen(std::string& damage) {
    // A link in the file's place would have the store write wherever it
    // points, outside the data folder: it is not followed.
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) {
        if (IsDamageCode(rc))
            damage = sqlite3_errstr(rc);
        Debug::LogError(fmt::format("Preferences file {}: {}", path_, sqlite3_errstr(rc)));
        // SQLite usually hands back a connection even when opening fails, and it must still be
        // closed.
        CloseDb();
        return false;
    }
    // SQLite reads the file's content lazily, so a file that is no database often passes the open
    // above and is caught by the first statement in Load.
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    values_.clear();
    if (!Load(damage)) {
        CloseDb();
        return false;
    }
    return true;
}

bool PrefsStore::Load(std::string& damage) {
    // Reads the connection's latest error, so it has to run before any other call on db_.
    auto fail = [&](int rc) {
        if (IsDamageCode(rc))
            damage = sqlite3_errmsg(db_);
        Debug::LogError(fmt::format("Preferences file {}: {}", path_, sqlite3_errmsg(db_)));
        return false;
    };

    // A sound file gives the single row "ok"; otherwise the rows describe problems, and the first
    // one becomes the damage text.
    Stmt check = Prepare(db_, "PRAGMA integrity_check");
    if (!check)
        return fail(sqlite3_errcode(db_));
    int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW)
        return fail(rc);
    const std::string verdict = ColumnText(check.get(), 0);
    // Stepped only once, the check is still in progress and holds its read lock until it is
    // finalized.
    check.reset();
    if (verdict != "ok") {
        damage = "integrity check: " + verdict;
        Debug::LogError(
            fmt::format("Preferences file {} fails its integrity check: {}", path_, verdict));
        return false;
    }

    // Writes nothing when the table already exists, so a file that can only be read still gets
    // through.
    if (!Exec(kCreateTable)) {
        return fail(sqlite3_errcode(db_));
    }
    Stmt select = Prepare(db_, "SELECT key, kind, value FROM prefs");
    if (!select) {
        // A database of some other shape: not ours to change in place.
        damage = sqlite3_errmsg(db_);
        Debug::LogError(fmt::format("Preferences file {}: {}", path_, damage));
        return false;
    }
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::string key = ColumnText(select.get(), 0);
        const int kind = sqlite3_column_int(select.get(), 1);
        const int type = sqlite3_column_type(select.get(), 2);
        // The kind and the storage class must agree. An integer such as 3000000000 does not fit
        // int32_t, so it falls through to the warning; its key is absent from values_ and counts
        // as not set.
        if (kind == static_cast<int>(Kind::Int) && type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(select.get(), 2);
            if (v >= std::numeric_limits<int32_t>::min() &&
                v <= std::numeric_limits<int32_t>::max()) {
                values_.emplace(std::move(key), static_cast<int32_t>(v));
                continue;
            }
        } else if (kind == static_cast<int>(Kind::Float) &&
                   (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            values_.emplace(std::move(key),
                            static_cast<float>(sqlite3_column_double(select.get(), 2)));
            continue;
        } else if (kind == static_cast<int>(Kind::Float) && type == SQLITE_NULL) {
            // SQLite stores a NaN as NULL.
            values_.emplace(std::move(key), std::numeric_limits<float>::quiet_NaN());
            continue;
        } else if (kind == static_cast<int>(Kind::Text) && type != SQLITE_NULL) {
            values_.emplace(std::move(key), ColumnText(select.get(), 2));
            continue;
        }
        Debug::LogWarning(
            fmt::format("Preferences file {}: entry \"{}\" has no readable value; ignored", path_,
                        ColumnText(select.get(), 0)));
    }
    // Reading stopped on an error, so the rows gathered so far are dropped rather than passed off
    // as the whole store.
    if (rc != SQLITE_DONE) {
        values_.clear();
        return fail(rc);
    }
    return true;
}

// Both callers come here after a failed TryOpen, which has already closed the connection to the
// file being renamed.
bool PrefsStore::MoveDamagedAside(const std::string& damage) {
    const std::string aside = FreeAsidePath(path_);
    std::error_code ec;
    fs::rename(path_, aside, ec);
    if (ec) {
        Debug::LogError(
            fmt::format("Preferences file {} is damaged ({}) and could not be moved "
                        "aside: {}",
                        path_, damage, ec.message()));
        return false;
    }
    // A journal left beside the damaged file belongs to it, not to the new one.
    for (const char* companion : {"-journal", "-wal", "-shm"}) {
        // The suffix goes after the new name, as in "prefs.sqlite.damaged-100-wal", so that SQLite
        // still finds the companion beside the moved database.
        const std::string from = path_ + companion;
        if (fs::exists(from, ec))
            fs::rename(from, aside + companion, ec);
    }
    Debug::LogError(fmt::format(
        "Preferences file {} is damaged ({}); kept as {} and replaced by an empty store", path_,
        damage, aside));
    return true;
}

// SQLite opens a file it may not write read-only, and such a connection
// never writes, even once the folder takes writes again. So a save first
// tries a connection that can write; the values in memory stay as they are.
bool PrefsStore::ReopenForWriting() {
    if (sqlite3_db_readonly(db_, "main") != 1)
        return true;
    sqlite3* writable = nullptr;
    // There is no CREATE flag, so a file that has vanished is not made anew here. Success alone is
    // not enough, since SQLite may fall back to a read-only connection; hence the second test.
    if (sqlite3_open_v2(path_.c_str(), &writable, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW,
                        nullptr) != SQLITE_OK ||
        sqlite3_db_readonly(writable, "main") != 0) {
        sqlite3_close_v2(writable);
        return false;
    }
    // The old connection is given up only now that its replacement is known to be writable.
    CloseDb();
    db_ = writable;
    // Both settings belong to a connection, not to the file, so the new one needs them again.
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    return Exec(kCreateTable);
}

// The file could not be opened at start (too many open files, an I/O
// error): it was kept as it was and play went on from memory. Once it opens,
// its values come back, with the changes made since on top.
bool PrefsStore::RetryOpen() {
    // TryOpen clears and refills values_, so the values in memory are set aside first and put back
    // if the file still does not open.
    std::map<std::string, Value, std::less<>> inMemory = std::move(values_);
    std::string damage;
    bool opened = TryOpen(damage);
    if (!opened && !damage.empty() && MoveDamagedAside(damage)) {
        damage.clear();
        opened = TryOpen(damage);
    }
    if (!opened) {
        values_ = std::move(inMemory);
        return false;
    }
    // With a=1 and b=2 in the file and b set to 5 meanwhile, the result is a=1 and b=5. After a
    // DeleteAll followed by that same set, only b=5 remains. Both marks stay up, so the Save that
    // called this still writes the changes.
    if (clearAll_)
        values_.clear();
    for (const std::string& key : dirty_) {
        auto it = inMemory.find(key);
        if (it == inMemory.end())
            values_.erase(key);
        else
            values_.insert_or_assign(key, std::move(it->second));
    }
    Debug::Log(fmt::format("Preferences file {} opened on a later try", path_));
    return true;
}

void PrefsStore::CloseDb() {
    if (db_ != nullptr)
        sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool PrefsStore::HasKey(std::string_view key) const {
    return values_.contains(key);
}

void PrefsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end())
        return;
    values_.erase(it);
    dirty_.emplace(key);
}

// Earlier marks are dropped because the clear covers them; keys set afterwards enter dirty_ again
// and are written after the table is emptied.
void PrefsStore::DeleteAll() {
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

int32_t PrefsStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    const auto* v = std::get_if<int32_t>(&it->second);
    return v != nullptr ? *v : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    const auto* v = std::get_if<float>(&it->second);
    return v != nullptr ? *v : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return std::string(defaultValue);
    const auto* v = std::get_if<std::string>(&it->second);
    return v != nullptr ? *v : std::string(defaultValue);
}

void PrefsStore::SetInt(std::string_view key, int32_t value) {
    Put(key, value);
}
void PrefsStore::SetFloat(std::string_view key, float value) {
    Put(key, value);
}
void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

// Marks the key even when the value is unchanged. The variant's alternative decides which kind is
// saved.
void PrefsStore::Put(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    dirty_.emplace(key);
}

bool PrefsStore::Save() {
    const StartupProfile::Scope phase("prefs save");
    // With nothing to write this succeeds even when the file is closed or never opened.
    if (!clearAll_ && dirty_.empty())
        return true;
    // After Close the file is not opened again; the next test then reports it as closed.
    if (db_ == nullptr && !closed_ && !RetryOpen()) {
        Debug::LogError(fmt::format("Preferences not saved: {} is not open", path_));
        return false;
    }
    if (db_ == nullptr) {
        Debug::LogError(fmt::format("Preferences not saved: {} is closed", path_));
        return false;
    }
    if (!ReopenForWriting()) {
        Debug::LogError(fmt::format("Preferences not saved: {} can only be read", path_));
        return false;
    }
    if (!WriteChanges()) {
        // The message is read before ROLLBACK, which would replace it. If BEGIN itself failed
        // there is no transaction, and the rollback's own failure is ignored.
        Debug::LogError(fmt::format("Preferences not saved to {}: {}", path_, sqlite3_errmsg(db_)));
        Exec("ROLLBACK");
        return false;
    }
    dirty_.clear();
    clearAll_ = false;
    // After the commit: the log's last such line is the state a crash keeps.
    Debug::Log(fmt::format("Preferences saved to {} ({} keys)", path_, values_.size()));
    return true;
}

// Any false return may leave the transaction open; Save rolls it back.
bool PrefsStore::WriteChanges() {
    // IMMEDIATE takes the write lock at once, so a file locked by another writer fails here,
    // before any change is made.
    if (!Exec("BEGIN IMMEDIATE"))
        return false;
    if (clearAll_ && !Exec("DELETE FROM prefs"))
        return false;

    Stmt upsert =
        Prepare(db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
    Stmt remove = Prepare(db_, "DELETE FROM prefs WHERE key = ?1");
    if (!upsert || !remove)
        return false;

    for (const std::string& key : dirty_) {
        auto it = values_.find(key);
        // With a and b dirty but only b in values_, a's row is removed and b's is replaced or
        // inserted.
        sqlite3_stmt* stmt = it != values_.end() ? upsert.get() : remove.get();
        // A statement that has been stepped must be reset before it takes new bindings, and a
        // reset alone keeps the old ones.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        // The texts are bound without copying; they live in dirty_ and values_, which must not
        // change before the step below.
        BindText(stmt, 1, key);
        if (it != values_.end()) {
            const Value& value = it->second;
            if (const auto* i = std::get_if<int32_t>(&value)) {
                sqlite3_bind_int(stmt, 2, static_cast<int>(Kind::Int));
                sqlite3_bind_int(stmt, 3, *i);
            } else if (const auto* f = std::get_if<float>(&value)) {
                sqlite3_bind_int(stmt, 2, static_cast<int>(Kind::Float));
                // Each float fits a double exactly, so Load's cast back gives the same number.
                sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
            } else {
                sqlite3_bind_int(stmt, 2, static_cast<int>(Kind::Text));
                BindText(stmt, 3, std::get<std::string>(value));
            }
        }
        if (sqlite3_step(stmt) != SQLITE_DONE)
            return false;
    }
    upsert.reset();
    remove.reset();
    // COMMIT can fail too, and then the caller keeps its marks for another try.
    return Exec("COMMIT");
}

bool PrefsStore::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void PrefsStore::Close() {
    if (closed_)
        return;
    // Set before saving, so a second call, such as the destructor's after an explicit Close, does
    // nothing.
    closed_ = true;
    // A store running in memory only ends here without another try at opening the file.
    if (db_ == nullptr)
        return;
    // The result is not checked: the connection is closed either way, while values_ stays
    // readable.
    Save();
    CloseDb();
}

}  // namespace engine
