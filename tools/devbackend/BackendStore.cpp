#include "BackendStore.h"

#include <fmt/format.h>

#include <utility>

namespace devbackend {
namespace {

using nlohmann::json;
using Velkor::Framework::Update::Account;
using Velkor::Framework::Update::InviationCode;
using Velkor::Framework::Update::Team;
using Velkor::Framework::Update::UpdateData;

// Run at every start. IF NOT EXISTS keeps the tables and rows of an earlier run, so a column added
// here does not appear in a database that already has the table. The invitation_code columns hold
// the text of a code, not its id, and no foreign key demands that the code exists. The CHECK
// limits update_record to one row. A negative binds_left means unlimited, as BindAccount reads it.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS invitation_codes (
  id INTEGER PRIMARY KEY,
  code TEXT NOT NULL UNIQUE,
  app_type TEXT, app_id TEXT,
  reward_video_slots TEXT, feed_slots TEXT, inter_slots TEXT, splash_slots TEXT, banner_slots TEXT,
  remark TEXT, channel TEXT,
  lower_limit INTEGER NOT NULL DEFAULT 0,
  upper_limit INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS teams (
  id INTEGER PRIMARY KEY,
  team TEXT NOT NULL UNIQUE,
  channel TEXT NOT NULL DEFAULT '',
  invitation_code TEXT, remark TEXT, realname_auth TEXT, ad_enable TEXT,
  retired INTEGER NOT NULL DEFAULT 0,
  installs INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS accounts (
  id INTEGER PRIMARY KEY,
  account TEXT NOT NULL UNIQUE,
  channel TEXT NOT NULL DEFAULT '',
  invitation_code TEXT,
  state INTEGER NOT NULL DEFAULT 1,
  binds_left INTEGER NOT NULL DEFAULT 1,
  banner_life INTEGER NOT NULL DEFAULT 1800,
  rv_interval INTEGER NOT NULL DEFAULT 90,
  views INTEGER NOT NULL DEFAULT 0,
  failures_20001 INTEGER NOT NULL DEFAULT 0,
  ban_reports INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS update_record (
  id INTEGER PRIMARY KEY CHECK (id = 1),
  sutype INTEGER NOT NULL DEFAULT 0,
  must TEXT, app TEXT, notice TEXT,
  invitation_code TEXT, realname_auth TEXT, ad_enable TEXT,
  approval_version INTEGER NOT NULL DEFAULT 0,
  version TEXT,
  reuse_version INTEGER NOT NULL DEFAULT 0,
  channel TEXT,
  banner_interval INTEGER NOT NULL DEFAULT 0,
  banner_interval_offline INTEGER NOT NULL DEFAULT 0,
  jump_url TEXT, restart_app TEXT, msg TEXT);
)sql";

// One entry of the seed file, read by key with the kind checked; the first
// mistake is kept, naming the entry and key.
class SeedEntry {
public:
    // Keeps a reference to the JSON, so the entry must outlive this object. An entry that is no
    // object records its error at once; later reads then find nothing and return their fallbacks,
    // which lets callers bind all values without checking each one.
    SeedEntry(const json& entry, std::string where) : entry_(entry), where_(std::move(where)) {
        if (!entry_.is_object())
            fail("", "an object");
    }

    // A missing or null key gives nullopt without an error; a value of another kind gives nullopt
    // too, but records the mistake.
    std::optional<std::string> Text(const char* key) {
        const json* value = find(key);
        if (value == nullptr)
            return std::nullopt;
        if (!value->is_string()) {
            fail(key, "text");
            return std::nullopt;
        }
        return value->get<std::string>();
    }
    // The empty text returned after a mistake never reaches the database, because RunSeed refuses
    // the entry first.
    std::string RequiredText(const char* key) {
        std::optional<std::string> text = Text(key);
        if (!text && error_.empty())
            fail(key, "text (required)");
        return text.value_or("");
    }
    std::int64_t Int(const char* key, std::int64_t fallback) {
        const json* value = find(key);
        if (value == nullptr)
            return fallback;
        // A number written with a fraction, such as 90.0, is a float to the parser and is refused.
        if (!value->is_number_integer()) {
            fail(key, "an integer");
            return fallback;
        }
        return value->get<std::int64_t>();
    }
    bool Bool(const char* key, bool fallback) {
        const json* value = find(key);
        if (value == nullptr)
            return fallback;
        if (!value->is_boolean()) {
            fail(key, "true or false");
            return fallback;
        }
        return value->get<bool>();
    }

    bool ok(std::string& error) const {
        if (error_.empty())
            return true;
        error = error_;
        return false;
    }

private:
    const json* find(const char* key) const {
        if (!entry_.is_object())
            return nullptr;
        auto it = entry_.find(key);
        // null counts as absent, so a seed can write it to ask for the fallback.
        return it == entry_.end() || it->is_null() ? nullptr : &*it;
    }
    // Builds messages such as "entry.team must be text". The constructor passes an empty key to
    // name the entry as a whole, giving "entry must be an object".
    void fail(const char* key, const char* kind) {
        if (error_.empty())
            error_ = *key != '\0' ? fmt::format("{}.{} must be {}", where_, key, kind)
                                  : fmt::format("{} must be {}", where_, kind);
    }

    const json& entry_;
    std::string where_;
    std::string error_;
};

// Row ids are integers in the tables and text in the records, so 7 becomes "7".
std::optional<std::string> IdText(std::int64_t id) {
    return std::to_string(id);
}

// One seed row: refused with the entry's own error, else written.
bool RunSeed(const SeedEntry& e, Statement& insert, std::string& error) {
    // By now the Bind calls have read all their keys, so a mistake in any of them stops the row
    // before the insert runs.
    if (!e.ok(error))
        return false;
    if (insert.Run())
        return true;
    error = insert.error();
    return false;
}

}  // namespace

// Gives nullptr, with the reason in error, when the database cannot be opened or the schema fails;
// otherwise the new store owns the connection.
std::unique_ptr<BackendStore> BackendStore::Open(const std::string& path, std::string& error) {
    std::unique_ptr<SqliteDb> db = SqliteDb::Open(path, error);
    if (!db)
        return nullptr;
    if (!db->Execute(kSchema, error))
        return nullptr;
    return std::unique_ptr<BackendStore>(new BackendStore(std::move(db)));
}

// --- seed ------------------------------------------------------------------

bool BackendStore::LoadSeed(const json& seed, std::string& error) {
    if (!seed.is_object()) {
        error = "the seed must be a JSON object";
        return false;
    }
    // Held until commit or rollback, since other calls share this connection and would otherwise
    // run inside the open transaction.
    std::lock_guard lock(mutex_);
    // IMMEDIATE takes the write lock at the start, so a database being written by another process
    // is noticed before any row is touched.
    if (!db_->Execute("BEGIN IMMEDIATE", error))
        return false;
    // Runs one seeding method over the list under key and stops at the first bad entry. A missing
    // list counts as success. The list name and index go in front of the entry's message, for
    // example "teams[2]: entry.team must be text (required)".
    auto each = [&](const char* key, bool (BackendStore::*seedOne)(const json&, std::string&)) {
        auto list = seed.find(key);
        if (list == seed.end())
            return true;
        if (!list->is_array()) {
            error = fmt::format("{} must be a list", key);
            return false;
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            if (!(this->*seedOne)((*list)[i], error)) {
                error = fmt::format("{}[{}]: {}", key, i, error);
                return false;
            }
        }
        return true;
    };
    bool ok = each("invitationCodes", &BackendStore::SeedInvitation) &&
              each("teams", &BackendStore::SeedTeam) &&
              each("accounts", &BackendStore::SeedAccount);
    if (ok) {
        if (auto update = seed.find("update"); update != seed.end())
            ok = SeedUpdate(*update, error);
    }
    // ROLLBACK gets its own string so that the reason for the failure stays in error.
    std::string ignored;
    if (!ok) {
        db_->Execute("ROLLBACK", ignored);
        return false;
    }
    return db_->Execute("COMMIT", error);
}

// A code seeded before is overwritten in place and keeps its id. Keys left out of the entry write
// their fallbacks over the stored values; the old values are not kept.
bool BackendStore::SeedInvitation(const json& entry, std::string& error) {
    SeedEntry e(entry, "entry");
    const std::string code = e.RequiredText("invitationCode");
    Statement insert(db_->handle(), R"sql(
        INSERT INTO invitation_codes (code, app_type, app_id, reward_video_slots, feed_slots,
            inter_slots, splash_slots, banner_slots, remark, channel, lower_limit, upper_limit)
        VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)
        ON CONFLICT (code) DO UPDATE SET app_type = ?2, app_id = ?3, reward_video_slots = ?4,
            feed_slots = ?5, inter_slots = ?6, splash_slots = ?7, banner_slots = ?8,
            remark = ?9, channel = ?10, lower_limit = ?11, upper_limit = ?12)sql");
    insert.Bind(1, code)
        .Bind(2, e.Text("appType"))
        .Bind(3, e.Text("appID"))
        .Bind(4, e.Text("rewardVideoSlots"))
        .Bind(5, e.Text("feedSlots"))
        .Bind(6, e.Text("interSlots"))
        .Bind(7, e.Text("splashSlots"))
        .Bind(8, e.Text("bannerSlots"))
        .Bind(9, e.Text("remark"))
        .Bind(10, e.Text("channel"))
        .Bind(11, e.Int("lowerLimit", 0))
        .Bind(12, e.Int("upperLimit", 0));
    return RunSeed(e, insert, error);
}

bool BackendStore::SeedTeam(const json& entry, std::string& error) {
    SeedEntry e(entry, "entry");
    // installs is not among the columns: a new team starts at the default 0, and seeding an
    // existing one again keeps its count, so the balance that JoinTeam works from survives a
    // restart.
    Statement insert(db_->handle(), R"sql(
        INSERT INTO teams (team, channel, invitation_code, remark, realname_auth, ad_enable, retired)
        VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)
        ON CONFLICT (team) DO UPDATE SET channel = ?2, invitation_code = ?3, remark = ?4,
            realname_auth = ?5, ad_enable = ?6, retired = ?7)sql");
    insert.Bind(1, e.RequiredText("team"))
        .Bind(2, e.Text("channel").value_or(""))
        .Bind(3, e.Text("invitationCode"))
        .Bind(4, e.Text("remark"))
        .Bind(5, e.Text("realnameAuth"))
        .Bind(6, e.Text("adEnable"))
        .Bind(7, std::int64_t{e.Bool("retired", false) ? 1 : 0});
    return RunSeed(e, insert, error);
}

// Seeding again resets state and binds_left, but not the counters for views, failures and ban
// reports. An account seeded with bindsLeft 1 and bound once goes from 0 back to 1.
bool BackendStore::SeedAccount(const json& entry, std::string& error) {
    SeedEntry e(entry, "entry");
    Statement insert(db_->handle(), R"sql(
        INSERT INTO accounts (account, channel, invitation_code, state, binds_left, banner_life,
            rv_interval)
        VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)
        ON CONFLICT (account) DO UPDATE SET channel = ?2, invitation_code = ?3, state = ?4,
            binds_left = ?5, banner_life = ?6, rv_interval = ?7)sql");
    // The fallbacks below repeat the column defaults of the schema, because naming a column in the
    // insert bypasses its default. Change both together.
    insert.Bind(1, e.RequiredText("account"))
        .Bind(2, e.Text("channel").value_or(""))
        .Bind(3, e.Text("invitationCode"))
        .Bind(4, e.Int("state", Account::kStateNormal))
        .Bind(5, e.Int("bindsLeft", 1))
        .Bind(6, e.Int("bannerLife", 1800))
        .Bind(7, e.Int("rvInterval", 90));
    return RunSeed(e, insert, error);
}

bool BackendStore::SeedUpdate(const json& entry, std::string& error) {
    SeedEntry e(entry, "update");
    // The id is fixed at 1, so REPLACE swaps out the whole former record and nothing of it carries
    // over. As the id takes no parameter, ?1 belongs to sutype, the second column.
    Statement insert(db_->handle(), R"sql(
        INSERT OR REPLACE INTO update_record (id, sutype, must, app, notice, invitation_code,
            realname_auth, ad_enable, approval_version, version, reuse_version, channel,
            banner_interval, banner_interval_offline, jump_url, restart_app, msg)
        VALUES (1, ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16))sql");
    insert.Bind(1, e.Int("sutype", 0))
        .Bind(2, e.Text("must"))
        .Bind(3, e.Text("app"))
        .Bind(4, e.Text("notice"))
        .Bind(5, e.Text("invitationCode"))
        .Bind(6, e.Text("realnameAuth"))
        .Bind(7, e.Text("adEnable"))
        .Bind(8, e.Int("approvalVersion", 0))
        .Bind(9, e.RequiredText("version"))
        .Bind(10, e.Int("reuseVersion", 0))
        .Bind(11, e.Text("channel"))
        .Bind(12, e.Int("bannerInterval", 0))
        .Bind(13, e.Int("bannerIntervalOffline", 0))
        .Bind(14, e.Text("jumpURL"))
        .Bind(15, e.Text("restartApp"))
        .Bind(16, e.Text("msg"));
    return RunSeed(e, insert, error);
}

// --- reading ---------------------------------------------------------------

std::optional<InviationCode> BackendStore::Invitation(const std::optional<std::string>& code) {
    // A row may name no code at all; a code without a row of its own gives the same nullopt. No
    // lock is taken here, because the callers already hold it.
    if (!code)
        return std::nullopt;
    Statement query(db_->handle(), R"sql(
        SELECT id, code, app_type, app_id, reward_video_slots, feed_slots, inter_slots,
            splash_slots, banner_slots, remark, channel, lower_limit, upper_limit
        FROM invitation_codes WHERE code = ?1)sql");
    query.Bind(1, *code);
    if (!query.Step())
        return std::nullopt;
    InviationCode row;
    row.id = IdText(query.Int(0));
    row.invitationCode = query.Text(1);
    row.appType = query.Text(2);
    row.appID = query.Text(3);
    row.rewardVideoSlots = query.Text(4);
    row.feedSlots = query.Text(5);
    row.interSlots = query.Text(6);
    row.splashSlots = query.Text(7);
    row.bannerSlots = query.Text(8);
    row.remark = query.Text(9);
    row.channel = query.Text(10);
    row.lowerLimit = static_cast<std::int32_t>(query.Int(11));
    row.upperLimit = static_cast<std::int32_t>(query.Int(12));
    return row;
}

std::optional<UpdateData> BackendStore::Update() {
    std::lock_guard lock(mutex_);
    Statement query(db_->handle(), R"sql(
        SELECT sutype, must, app, notice, invitation_code, realname_auth, ad_enable,
            approval_version, version, reuse_version, channel, banner_interval,
            banner_interval_offline, jump_url, restart_app, msg
        FROM update_record WHERE id = 1)sql");
    if (!query.Step())
        return std::nullopt;
    UpdateData record;
    record.id = IdText(1);
    record.sutype = static_cast<std::int32_t>(query.Int(0));
    record.must = query.Text(1);
    record.app = query.Text(2);
    record.notice = query.Text(3);
    const std::optional<std::string> code = query.Text(4);
    record.realnameAuth = query.Text(5);
    record.adEnable = query.Text(6);
    record.approvalVersion = static_cast<std::int32_t>(query.Int(7));
    record.version = query.Text(8);
    record.reuseVersion = static_cast<std::int32_t>(query.Int(9));
    record.channel = query.Text(10);
    record.bannerInterval = static_cast<std::int32_t>(query.Int(11));
    record.bannerIntervalOffline = static_cast<std::int32_t>(query.Int(12));
    record.jumpURL = query.Text(13);
    record.restartApp = query.Text(14);
    record.msg = query.Text(15);
    record.invitationCode = Invitation(code);
    return record;
}

// Runs a query that is already bound and reads its first row by position, so both callers must
// select the same seven columns in the same order, from id to ad_enable.
std::optional<Team> BackendStore::TeamWhere(Statement& query) {
    if (!query.Step())
        return std::nullopt;
    Team team;
    team.id = IdText(query.Int(0));
    team.team = query.Text(1);
    team.channel = query.Text(2);
    const std::optional<std::string> code = query.Text(3);
    team.remark = query.Text(4);
    team.realnameAuth = query.Text(5);
    team.adEnable = query.Text(6);
    team.invitationCode = Invitation(code);
    return team;
}

// Picks the active team with the fewest installs, the lowest id on a tie, among those of this
// channel and those with an empty channel, which are open to all, then counts the install. With
// installs 3, 2 and 2 for ids 1, 2 and 3, the first call takes id 2, which then has 3, and the
// next call takes id 3.
std::optional<Team> BackendStore::JoinTeam(const std::string& channel) {
    // Covers both the choice and the count, so two threads cannot choose by the same old count.
    std::lock_guard lock(mutex_);
    Statement query(db_->handle(), R"sql(
        SELECT id, team, channel, invitation_code, remark, realname_auth, ad_enable
        FROM teams WHERE retired = 0 AND (channel = '' OR channel = ?1)
        ORDER BY installs, id LIMIT 1)sql");
    query.Bind(1, channel);
    std::optional<Team> team = TeamWhere(query);
    if (team) {
        Statement count(db_->handle(), "UPDATE teams SET installs = installs + 1 WHERE team = ?1");
        count.Bind(1, team->team).Run();
    }
    return team;
}

// A retired team and an unknown one look the same to the caller: both give nullopt.
std::optional<Team> BackendStore::ActiveTeam(const std::string& teamId) {
    std::lock_guard lock(mutex_);
    Statement query(db_->handle(), R"sql(
        SELECT id, team, channel, invitation_code, remark, realname_auth, ad_enable
        FROM teams WHERE retired = 0 AND team = ?1)sql");
    query.Bind(1, teamId);
    return TeamWhere(query);
}

std::optional<AccountRow> BackendStore::FindAccount(const std::string& name) {
    std::lock_guard lock(mutex_);
    Statement query(db_->handle(), R"sql(
        SELECT id, channel, account, invitation_code, state, banner_life, rv_interval, binds_left
        FROM accounts WHERE account = ?1)sql");
    query.Bind(1, name);
    if (!query.Step())
        return std::nullopt;
    AccountRow row;
    row.account.id = IdText(query.Int(0));
    row.account.channel = query.Text(1);
    row.account.account = query.Text(2);
    const std::optional<std::string> code = query.Text(3);
    row.account.state = static_cast<std::int32_t>(query.Int(4));
    row.bannerLife = static_cast<std::int32_t>(query.Int(5));
    row.rvInterval = static_cast<std::int32_t>(query.Int(6));
    row.bindsLeft = query.Int(7);
    row.account.invitationCode = Invitation(code);
    return row;
}

// --- writing ---------------------------------------------------------------

BackendStore::Binding BackendStore::BindAccount(const std::string& name) {
    std::lock_guard lock(mutex_);
    // One statement, so two installations can never take the same last bind.
    Statement use(db_->handle(), R"sql(
        UPDATE accounts SET binds_left = binds_left - 1
        WHERE account = ?1 AND binds_left > 0)sql");
    if (!use.Bind(1, name).Run())
        return Binding::Failed;  // SQLite's own log has the reason
    if (db_->Changes() == 1)
        return Binding::Bound;
    Statement query(db_->handle(), "SELECT binds_left FROM accounts WHERE account = ?1");
    query.Bind(1, name);
    if (!query.Step())
        return query.error().empty() ? Binding::Unknown : Binding::Failed;
    return query.Int(0) < 0 ? Binding::Bound : Binding::NoBindsLeft;
}

// The statement must take the account as ?1 and the amount as ?2. Account names are unique, so one
// changed row means the account was found; false means it is unknown or the statement failed.
bool BackendStore::Count(const char* sql, const std::string& name, std::int64_t amount) {
    std::lock_guard lock(mutex_);
    Statement update(db_->handle(), sql);
    return update.Bind(1, name).Bind(2, amount).Run() && db_->Changes() == 1;
}

// State 2 stays until the account is seeded again, as no other statement here changes that column.
bool BackendStore::MarkBanned(const std::string& name, std::int64_t reports) {
    return Count("UPDATE accounts SET state = 2, ban_reports = ban_reports + ?2 WHERE account = ?1",
                 name, reports);
}

bool BackendStore::AddViews(const std::string& name, std::int64_t views) {
    return Count("UPDATE accounts SET views = views + ?2 WHERE account = ?1", name, views);
}

bool BackendStore::Add20001(const std::string& name, std::int64_t failures) {
    return Count("UPDATE accounts SET failures_20001 = failures_20001 + ?2 WHERE account = ?1",
                 name, failures);
}

}  // namespace devbackend
