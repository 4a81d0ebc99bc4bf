#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace engine {

// The key/value preferences store: integers, floats and texts under one key
// space, kept in a SQLite file in the app's data folder.
//
// Like the engine the game was written for, a key holds one value of one
// kind: setting a value of another kind replaces it, and reading a key with
// the getter of another kind gives the caller's default (HasKey is true for
// every kind).
//
// Reads and writes work on a copy in memory; nothing touches the disk until
// Save (or Close, or the destructor), which writes every change since the last
// save in one transaction. So a crash loses at most the unsaved changes, and
// the file is never left half-written. Save waits for the disk (a few
// milliseconds), so call it at the moments that matter (pause, quit, after a
// write that must survive a crash), not every frame. There is no per-frame
// work: the store needs no Poll, and the game clock (stopped or not) does not
// matter to it.
//
// A file that is not a SQLite database, or fails its integrity check, is moved
// aside (renamed with the suffix ".damaged-<unix time>"), logged as an engine
// error, and an empty store takes its place. When the file cannot be opened at
// all (a locked or unwritable folder) it is left untouched and the store runs
// in memory only, and each Save tries to open it again (its values then come
// back under the changes made meanwhile). A symbolic link in the file's place
// is not followed: the store runs in memory. A file that can be read but
// not written (a read-only or full folder) gives its values; each Save fails
// with a log line and keeps the changes until one succeeds.
//
// Main thread only.
class PrefsStore {
public:
    static constexpr const char* kDefaultFileName = "prefs.sqlite";

    // Opens (creating folder and file as needed) `folder`/`fileName`.
    explicit PrefsStore(const std::string& folder, const std::string& fileName = kDefaultFileName);
    // Saves pending changes, then closes.
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // Makes every change since the last save durable, in one transaction.
    // False (and an error line) when it could not be written; the changes are
    // then kept and the next Save tries again.
    bool Save();
    // Saves and closes the file. The store still answers reads afterwards;
    // later writes stay in memory and Save refuses them.
    void Close();

    const std::string& path() const { return path_; }
    // False when running in memory only (the file could not be opened) and after Close.
    bool isOpen() const { return db_ != nullptr; }

private:
    using Value = std::variant<int32_t, float, std::string>;

    void Open();
    // On failure, `damage` names what is wrong with the file when it is
    // damaged, and stays empty when it merely could not be opened.
    bool TryOpen(std::string& damage);
    bool Load(std::string& damage);
    bool MoveDamagedAside(const std::string& damage);
    bool ReopenForWriting();
    bool RetryOpen();
    void CloseDb();
    void Put(std::string_view key, Value value);
    bool WriteChanges();
    bool Exec(const char* sql);

    std::string path_;
    sqlite3* db_ = nullptr;
    std::map<std::string, Value, std::less<>> values_;
    // Keys changed since the last save; a changed key missing from values_ was deleted.
    std::set<std::string, std::less<>> dirty_;
    bool clearAll_ = false;
    bool closed_ = false;
};

}  // namespace engine
