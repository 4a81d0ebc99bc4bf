/*
 * Compares what a killed game left on disk with what its log says it had saved. SaveLog::Parse
 * turns the log text into the last completed state of each store, and DiskState::Read turns the
 * data folder into the state a new start would find. CheckPlayer and CheckVolume then accept the
 * disk state only if it equals the logged one or lies exactly one possible save further on. Faults
 * met while reading are collected as text in a problems list, so one bad store does not keep the
 * others from being read.
 */
#include "tests/crash/SavedState.h"

#include <sqlite3.h>

#include <filesystem>
#include <regex>
#include <string_view>

#include <fmt/format.h>

#include "core/BasePlayerData.h"
#include "core/VolumeSave.h"
#include "engine/platform/PrefsStore.h"
#include "framework/TextFile.h"
#include "framework/device/PrefsDefine.h"
#include "tests/support/LogCapture.h"

namespace crash_test {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The order is simple, classic, hard, as in PlayerState::next, so speNowLevel comes before
// nowLevel. SaveLog::Parse has to fill the same order, or CheckPlayer would compare different
// modes.
PlayerState summaryOf(const BasePlayerData& data) {
    return {data.score, {data.speNowLevel, data.nowLevel, data.hardNowLevel}};
}

// Volumes are reduced to on or off: any value but zero counts as on, here as in SaveLog::Parse, so
// the two sides stay comparable.
VolumeState summaryOf(const VolumeSave& data) {
    return {data.music != 0, data.sound != 0, data.bNoFirst};
}

// A store file must be exactly what the game writes: a byte-order mark and
// the record's compact text. Anything else is a torn or foreign file.
template <class Record>
std::optional<Record> readWhole(const fs::path& file, std::vector<std::string>& problems) {
    std::error_code error;
    if (!fs::exists(file, error))
        return std::nullopt;
    // Stays empty when the file cannot be read; the checks below then run on an empty text.
    std::string bytes;
    if (std::optional<std::string> text = ReadTextFile(file.string()); text)
        bytes = *text;
    const std::uintmax_t size = fs::file_size(file, error);
    std::optional<Record> record = Record::Parse(bytes);
    // Writing the parsed record again must give the same bytes, which also catches text that
    // parses but is laid out differently. The size check covers the three bytes of the mark, which
    // the text read must not contain: a text of 40 bytes needs a file of 43. If file_size fails it
    // returns the largest value of its type, which does not match either.
    if (!record || record->ToJsonText() != bytes || size != bytes.size() + kBom.size()) {
        problems.push_back(fmt::format("{} is not a whole save ({} bytes): {}",
                                       file.filename().string(), size, bytes.substr(0, 200)));
        return std::nullopt;
    }
    return record;
}

std::size_t countKeys(const fs::path& file, std::vector<std::string>& problems) {
    sqlite3* db = nullptr;
    std::size_t keys = 0;
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            keys = static_cast<std::size_t>(sqlite3_column_int64(stmt, 0));
        } else {
            // The message has to be fetched before the statement is finalized and the connection
            // closed, since both can change or end it.
            problems.push_back(fmt::format("preferences: {}", sqlite3_errmsg(db)));
        }
        sqlite3_finalize(stmt);
    }
    // SQLite usually hands out a handle even when opening fails, so it is closed on both paths;
    // closing a null handle does nothing.
    sqlite3_close_v2(db);
    return keys;
}

// Opens a copy of the preferences with the game's own store, as the next
// start would (a journal left by the kill is rolled back), and counts the keys.
std::size_t readPrefs(const fs::path& folder, const fs::path& scratch, bool& autoLogin,
                      std::vector<std::string>& problems) {
    const fs::path store = folder / engine::PrefsStore::kDefaultFileName;
    std::error_code error;
    // Without a store the count is 0 and autoLogin keeps the value the caller gave it.
    if (!fs::exists(store, error))
        return 0;
    // Empties the scratch folder first, so that a journal from an earlier check cannot be applied
    // to the new copy. Everything in that folder is lost.
    fs::remove_all(scratch, error);
    fs::create_directories(scratch, error);
    // The empty suffix is the database itself. SQLite looks for the other files beside it under
    // these names, so recovery works on the copy only if they come along.
    for (const char* companion : {"", "-journal", "-wal", "-shm"}) {
        const fs::path from = store.string() + companion;
        if (fs::exists(from, error))
            fs::copy_file(from, scratch / from.filename(), error);
    }
    {
        // The capture has to exist before the store is opened, to catch errors logged while
        // opening. The block destroys the store before countKeys opens the same copy through
        // SQLite directly.
        testing_support::LogCapture log;
        engine::PrefsStore prefs(scratch.string());
        for (const std::string& line : log.messages(engine::LogType::Error))
            problems.push_back("preferences: " + line);
        if (!prefs.isOpen())
            problems.push_back("preferences do not open");
        autoLogin = prefs.GetInt(Velkor::Framework::Device::PrefsDefine::AutoLogin) == 1;
    }
    return countKeys(scratch / engine::PrefsStore::kDefaultFileName, problems);
}

bool under(std::string_view name, std::string_view marker) {
    return name.find(marker) != std::string_view::npos;
}

}  // namespace

std::string Describe(const std::optional<PlayerState>& state) {
    if (!state)
        return "no save";
    return fmt::format("score {}, next levels {}/{}/{} (simple/classic/hard)", state->score,
                       state->next[0], state->next[1], state->next[2]);
}

std::string Describe(const std::optional<VolumeState>& state) {
    if (!state)
        return "no settings";
    return fmt::format("music {}, sound {}, agreed {}", state->music, state->sound, state->agreed);
}

// From on/on (music/sound) the round goes off/on, off/off, on/off and back to on/on. The agreed
// flag is carried over unchanged.
VolumeState NextVolume(const VolumeState& state) {
    VolumeState next = state;
    if (state.music == state.sound)
        next.music = !state.music;
    else
        next.sound = !state.sound;
    return next;
}

// Later lines overwrite earlier ones, so the last completed save of each store remains, while
// saves counts them all. In a log without a newline, rfind gives npos and adding 1 wraps to 0, so
// nothing is parsed.
SaveLog SaveLog::Parse(const std::string& log) {
    static const std::regex player(
        R"(localData\.json saved: score (-?\d+), next levels (\d+)/(\d+)/(\d+) \(classic/simple/hard\))");
    static const std::regex volume(
        R"(Volume\.json saved: music ([-\d.e]+), sound ([-\d.e]+), agreed (true|false))");
    static const std::regex prefs(R"(Preferences saved to .* \((\d+) keys\))");
    SaveLog saved;
    // A line cut off by the kill tells nothing.
    const std::string whole = log.substr(0, log.rfind('\n') + 1);
    std::size_t start = 0;
    for (std::size_t end; (end = whole.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = whole.substr(start, end - start);
        std::smatch m;
        if (std::regex_search(line, m, player)) {
            // The log names classic before simple, so groups 2 and 3 are swapped: "next levels
            // 5/2/1" becomes {2, 5, 1}.
            saved.player =
                PlayerState{std::stoi(m[1]), {std::stoi(m[3]), std::stoi(m[2]), std::stoi(m[4])}};
            ++saved.saves;
        } else if (std::regex_search(line, m, volume)) {
            saved.volume = VolumeState{std::stof(m[1]) != 0, std::stof(m[2]) != 0, m[3] == "true"};
            ++saved.saves;
        } else if (std::regex_search(line, m, prefs)) {
            saved.prefsKeys = static_cast<std::size_t>(std::stoul(m[1]));
            ++saved.saves;
        }
    }
    return saved;
}

DiskState DiskState::Read(const std::string& folder, const std::string& scratch) {
    DiskState disk;
    const fs::path root(folder);
    if (auto data = readWhole<BasePlayerData>(root / "localData.json", disk.problems))
        disk.player = summaryOf(*data);
    if (auto data = readWhole<VolumeSave>(root / "Volume.json", disk.problems))
        disk.volume = summaryOf(*data);
    disk.prefsKeys = readPrefs(root, scratch, disk.autoLogin, disk.problems);
    std::error_code error;
    // If the folder cannot be listed, the error overload yields an end iterator and the loop does
    // nothing.
    for (const fs::directory_entry& entry : fs::directory_iterator(root, error)) {
        const std::string name = entry.path().filename().string();
        // The game moves a store it cannot read aside under these names.
        if (under(name, ".corrupt-") || under(name, ".damaged-"))
            disk.problems.push_back(name + " was found damaged and moved aside");
    }
    return disk;
}

std::string CheckPlayer(const std::optional<PlayerState>& last,
                        const std::optional<PlayerState>& disk) {
    // Two empty optionals are equal, so a start that neither logged nor stored a save passes.
    if (disk == last)
        return {};
    if (!disk)
        return "localData.json is gone; the last save held " + Describe(last);
    // A first save can reach the disk before its log line does, but only one holding the default
    // record is accepted here.
    if (!last) {
        const PlayerState first = summaryOf(BasePlayerData());
        return *disk == first
                   ? std::string()
                   : "localData.json holds " + Describe(disk) + " where no save was made";
    }
    // The save after the last logged one: an entry or a hint (10 points), or
    // a win or skip (one mode's next level).
    int levelsUp = 0, levelsOther = 0;
    // Sorts the changes by mode: from {3, 5, 2} to {3, 6, 2} is one level up and passes as a win,
    // while {3, 7, 2} counts in levelsOther and fails.
    for (std::size_t mode = 0; mode < 3; ++mode) {
        const int step = disk->next[mode] - last->next[mode];
        levelsUp += step == 1 ? 1 : 0;
        levelsOther += step != 0 && step != 1 ? 1 : 0;
    }
    // The score must have dropped by exactly 10 with all levels unchanged, such as 120 to 110. A
    // drop together with a new level would be two saves and fails.
    const bool entry = disk->next == last->next && disk->score == last->score - 10;
    const bool win = disk->score == last->score && levelsUp == 1 && levelsOther == 0;
    if (entry || win)
        return {};
    return "localData.json holds " + Describe(disk) + "; the last completed save was " +
           Describe(last);
}

std::string CheckVolume(const std::optional<VolumeState>& last,
                        const std::optional<VolumeState>& disk) {
    if (disk == last)
        return {};
    if (!disk)
        return "Volume.json is gone; the last save held " + Describe(last);
    if (!last) {
        return *disk == summaryOf(VolumeSave())
                   ? std::string()
                   : "Volume.json holds " + Describe(disk) + " where no save was made";
    }
    // Besides a toggle, the save under way may have been the one that sets only the agreed flag.
    // If it was set already, this equals the last state, which was accepted above.
    VolumeState agreed = *last;
    agreed.agreed = true;
    if (*disk == NextVolume(*last) || *disk == agreed)
        return {};
    return "Volume.json holds " + Describe(disk) + "; the last completed save was " +
           Describe(last);
}

}  // namespace crash_test
