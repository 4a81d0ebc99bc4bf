#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "SqliteDb.h"
#include "backend/Account.h"
#include "backend/InviationCode.h"
#include "backend/Team.h"
#include "backend/UpdateData.h"

namespace devbackend {

// An account as the backend keeps it: the record it answers with and the
// numbers around it.
struct AccountRow {
    Velkor::Framework::Update::Account account;
    std::int32_t bannerLife = 0;
    std::int32_t rvInterval = 0;
    std::int64_t bindsLeft = 0;  // negative: no limit
};

// Teams, accounts, invitation codes and the update record in one SQLite
// file, made with its tables on first use. Safe to call from the server's
// threads: one connection, one call at a time.
class BackendStore {
public:
    enum class Binding { Bound, NoBindsLeft, Unknown, Failed };

    static std::unique_ptr<BackendStore> Open(const std::string& path, std::string& error);

    // Writes the seed's rows in one transaction: each entry replaces the
    // stored row of the same key (counters such as installs and views stay).
    // Nothing changes when the seed has an error; `error` names the entry.
    bool LoadSeed(const nlohmann::json& seed, std::string& error);

    // The stored update record (its `code` left at 0); nullopt when none.
    std::optional<Velkor::Framework::Update::UpdateData> Update();
    // A new installation joins the active team of the channel (or of every
    // channel) that has the fewest; nullopt when there is none.
    std::optional<Velkor::Framework::Update::Team> JoinTeam(const std::string& channel);
    // The team of that id while it is active.
    std::optional<Velkor::Framework::Update::Team> ActiveTeam(const std::string& teamId);
    std::optional<AccountRow> FindAccount(const std::string& name);
    // Uses one bind of the account.
    Binding BindAccount(const std::string& name);
    // Counters of the account's reports; false when the account is unknown.
    bool MarkBanned(const std::string& name, std::int64_t reports);
    bool AddViews(const std::string& name, std::int64_t views);
    bool Add20001(const std::string& name, std::int64_t failures);

private:
    explicit BackendStore(std::unique_ptr<SqliteDb> db) : db_(std::move(db)) {}

    bool SeedInvitation(const nlohmann::json& entry, std::string& error);
    bool SeedTeam(const nlohmann::json& entry, std::string& error);
    bool SeedAccount(const nlohmann::json& entry, std::string& error);
    bool SeedUpdate(const nlohmann::json& entry, std::string& error);
    std::optional<Velkor::Framework::Update::InviationCode> Invitation(
        const std::optional<std::string>& code);
    std::optional<Velkor::Framework::Update::Team> TeamWhere(Statement& query);
    bool Count(const char* sql, const std::string& name, std::int64_t amount);

    std::mutex mutex_;
    std::unique_ptr<SqliteDb> db_;
};

}  // namespace devbackend
