/*
 * Reads the level tables through the platform's loader and keeps the player save, the settings and
 * the unfinished game as whole files. A change to the save or settings gets its record from
 * loadForChange, edits that copy and hands it to write, which saves at once or queues the text on
 * the SaveWriter; for a queued write, landed finishes the bookkeeping on the writer thread. The
 * known records, shared by both threads under _knownMutex, spare a reread while the file is
 * unchanged. The unfinished game skips the queue and is written directly.
 */
#include "core/ConfigTable.h"

#include <fmt/format.h>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "core/GameMode.h"
#include "core/SaveFile.h"
#include "diagnostics/VKLog.h"
#include "engine/core/LoopWake.h"
#include "framework/TextFile.h"

namespace {

// Holds the platform until the instance is made from it. Once used is set the platform is fixed,
// because the instance has built its paths from it and would not see a new one.
struct Wiring {
    ConfigTable::Platform platform;
    bool used = false;
};

// A function-local static is constructed on first use, so SetPlatform works whatever the order in
// which other static objects are initialised.
Wiring& wiring() {
    static Wiring theWiring;
    return theWiring;
}

// An empty result means there is no data folder, and callers test for it; a bare file name would
// instead resolve against the working directory. A folder of /data gives /data/Volume.json.
std::string inDataFolder(const ConfigTable::Platform& platform, const char* fileName) {
    if (!platform.persistentDataPath)
        return {};
    std::string folder = platform.persistentDataPath();
    if (folder.empty())
        return {};
    return folder + "/" + fileName;
}

// Level numbers are 1-based and the next one must stay representable.
bool isLevelNumber(int levelID) {
    return levelID >= 1 && levelID < std::numeric_limits<int>::max();
}

bool isMode(int gameMoude) {
    return IsMode(gameMoude);
}

}  // namespace

void ConfigTable::SetPlatform(Platform platform) {
    if (wiring().used) {
        VKLog::Warn("ConfigTable already exists; the new platform is ignored");
        return;
    }
    wiring().platform = std::move(platform);
}

ConfigTable& ConfigTable::instance() {
    // Deliberately leaked, like the other managers.
    static ConfigTable* const theInstance = [] {
        wiring().used = true;
        return new ConfigTable(wiring().platform);
    }();
    return *theInstance;
}

ConfigTable::ConfigTable(const Platform& platform)
    : jsonPath(inDataFolder(platform, "localData.json")),
      volumePath(inDataFolder(platform, "Volume.json")),
      resumePath(inDataFolder(platform, "Resume.json")),
      norLevelPath("Config/norLevelData"),
      speLevelPath("Config/speLevelData"),
      hardLevelPath("Config/hardLevelData"),
      _loadText(platform.loadText) {
    // Without this flag _writer stays null, which is what write tests to save on the calling
    // thread and Flush to return at once.
    if (platform.writeInBackground)
        _writer = std::make_unique<SaveWriter>();
    // The three save paths are built from the same folder function, so testing one stands for all
    // three.
    if (jsonPath.empty()) {
        VKLog::Error("ConfigTable has no data folder: the player save and settings are not kept");
        return;
    }
    // A run killed in the middle of a save leaves its unfinished copy behind.
    RemoveLeftoverTemporaries(jsonPath);
    RemoveLeftoverTemporaries(volumePath);
    RemoveLeftoverTemporaries(resumePath);
}

std::string ConfigTable::ReadNorLevelData() const {
    return readTable(norLevelPath);
}
std::string ConfigTable::ReadSpeLevelData() const {
    return readTable(speLevelPath);
}
std::string ConfigTable::ReadHardLevelData() const {
    return readTable(hardLevelPath);
}

std::string ConfigTable::ReadLevelData(int gameMoude) const {
    switch (AsMode(gameMoude)) {
        case GameMode::Simple:
            return ReadSpeLevelData();
        case GameMode::Classic:
            return ReadNorLevelData();
        case GameMode::Hard:
            return ReadHardLevelData();
        default:
            VKLog::ErrorFormat("no level table for mode {0}", gameMoude);
            // This text is no JSON, so BaseLevelData::Parse gives nullopt for it and the caller
            // ends in its ordinary bad-table path.
            return kMissingTable;
    }
}

std::string ConfigTable::readTable(const std::string& name) const {
    // An unset loader counts as a missing table; calling an empty std::function would throw.
    std::optional<std::string> text = _loadText ? _loadText(name) : std::nullopt;
    if (text)
        return *std::move(text);
    VKLog::ErrorFormat("level table {0} is missing", name);
    return kMissingTable;
}

std::string ConfigTable::ReadPlayerLevelJson() {
    Flush();  // the file, not what is still on its way to it
    if (!jsonPath.empty()) {
        SaveFile::Contents contents = SaveFile(jsonPath).Load();
        // Set anew by each load that has a path, so a later successful read lifts the block on
        // saving that loadPlayerForChange applies.
        _playerUnread = contents.state == SaveFile::State::Unreadable;
        if (contents.state == SaveFile::State::Object)
            return std::move(contents.text);
        const BasePlayerData first;
        // Only a missing file is created here. In the other states something is still on disk, and
        // writing a first-start record would replace it.
        if (contents.state == SaveFile::State::Missing)
            writePlayer(first);
        if (_playerUnread)
            VKLog::ErrorFormat(
                "{0} is kept unread: playing from a new record in memory, nothing is saved "
                "until it can be read",
                jsonPath);
        return first.ToJsonText();
    }
    return BasePlayerData().ToJsonText();
}

// Follows the steps of ReadPlayerLevelJson but keeps no unread flag; whether the settings may be
// changed is decided again by loadForChange at the next setVol.
std::string ConfigTable::ReadVolJson() {
    Flush();
    if (!volumePath.empty()) {
        SaveFile::Contents contents = SaveFile(volumePath).Load();
        if (contents.state == SaveFile::State::Object)
            return std::move(contents.text);
        const VolumeSave first;
        if (contents.state == SaveFile::State::Missing)
            writeVolume(first);
        return first.ToJsonText();
    }
    return VolumeSave().ToJsonText();
}

BasePlayerData ConfigTable::LoadPlayerData() {
    return BasePlayerData::Parse(ReadPlayerLevelJson()).value_or(BasePlayerData());
}

VolumeSave ConfigTable::LoadVolume() {
    return VolumeSave::Parse(ReadVolJson()).value_or(VolumeSave());
}

bool ConfigTable::addLevelData(int levelID, int time, int GameMoude) {
    if (!isLevelNumber(levelID) || !isMode(GameMoude)) {
        VKLog::ErrorFormat("addLevelData: no level {0} in mode {1}; nothing recorded", levelID,
                           GameMoude);
        return false;
    }
    // This is a copy of the known record, so the edits below count only once writePlayer takes
    // them.
    std::optional<BasePlayerData> data = loadPlayerForChange();
    if (!data)
        return false;
    // The dereference below relies on the isMode check above, since NowLevelOf returns null for an
    // unknown mode.
    data->headIcon.clear();
    *data->NowLevelOf(GameMoude) = levelID + 1;
    data->RecordLevel(GameMoude, levelID, time);
    return writePlayer(*data);
}

// Leaves the next level alone, unlike addLevelData: with nowLevel at 9, replaying classic level 3
// through here keeps 9, while addLevelData would set it to 4.
bool ConfigTable::changeLevelData(int levelID, int time, int GameMoude) {
    if (!isLevelNumber(levelID) || !isMode(GameMoude)) {
        VKLog::ErrorFormat("changeLevelData: no level {0} in mode {1}; nothing recorded", levelID,
                           GameMoude);
        return false;
    }
    std::optional<BasePlayerData> data = loadPlayerForChange();
    if (!data)
        return false;
    data->RecordLevel(GameMoude, levelID, time);
    return writePlayer(*data);
}

bool ConfigTable::SaveScore(int score) {
    std::optional<BasePlayerData> data = loadPlayerForChange();
    if (!data)
        return false;
    data->score = score;
    return writePlayer(*data);
}

bool ConfigTable::setVol(float music, float sound, bool bFirst) {
    std::optional<VolumeSave> data = loadVolumeForChange();
    if (!data)
        return false;
    data->music = music;
    data->sound = sound;
    data->bNoFirst = bFirst;
    return writeVolume(*data);
}

bool ConfigTable::WriteFile(const std::string& text, const std::string& path) {
    if (path.empty()) {
        VKLog::Error("ConfigTable has no data folder; nothing written");
        return false;
    }
    // Queued writes go first, or an older text for the same path could land after this one and
    // replace it.
    Flush();
    return SaveFile(path).Write(text);
}

// The record a change starts from: the newest one queued or written while
// the file is still that version, else the file read again.
template <typename Record>
std::optional<Record> ConfigTable::loadForChange(
    const std::string& path, std::optional<Known<Record>>& known,
    std::optional<Record> (*fromJson)(const nlohmann::json&)) {
    // Copied under the lock so that the file lookup below runs without holding the mutex, which
    // landed needs on the writer thread.
    std::optional<Known<Record>> last;
    {
        std::lock_guard<std::mutex> lock(_knownMutex);
        // Without an identity the record is newer than the file, so reading the file now would
        // lose the queued change.
        if (known && !known->identity)
            return known->record;  // still being written
        last = known;
    }
    // Taken before the load on purpose: if the file is replaced between the two steps, the
    // remembered identity is the old one, the next comparison fails and the file is read again.
    const std::optional<SaveFile::Identity> identity = SaveFile::IdentityOf(path);
    // last->identity holds a value here, because a record without one has already returned above.
    if (last && identity && *last->identity == *identity)
        return last->record;
    std::lock_guard<std::mutex> lock(_knownMutex);
    known.reset();
    SaveFile::Contents contents = SaveFile(path).Load();
    switch (contents.state) {
        case SaveFile::State::Object: {
            std::optional<Record> record = fromJson(contents.object);
            // Without an identity there is nothing to compare the file with later, so the record
            // is returned but not remembered.
            if (record && identity)
                known = Known<Record>{*identity, *record, ++_serial};
            return record;
        }
        // With no file there is nothing to overwrite, so the change builds on a first-start
        // record. The two states below refuse the change instead, to keep what is on disk.
        case SaveFile::State::Missing:
            return Record();
        case SaveFile::State::Blocked:
        case SaveFile::State::Unreadable:
            break;
    }
    VKLog::Error(path + " is left untouched; this change is not saved, the next one tries again");
    return std::nullopt;
}

std::optional<BasePlayerData> ConfigTable::loadPlayerForChange() {
    if (jsonPath.empty()) {
        VKLog::Error("ConfigTable has no data folder; the player save is not changed");
        return std::nullopt;
    }
    if (_playerUnread) {
        // The record in play is not the player's: writing it would replace
        // the progress on disk.
        VKLog::ErrorFormat("{0} has not been read yet; this change is kept in memory only",
                           jsonPath);
        noteWriteFailure();
        return std::nullopt;
    }
    std::optional<BasePlayerData> data =
        loadForChange(jsonPath, _player, &BasePlayerData::FromJson);
    // A save that cannot be loaded for a change counts as a failed write, so the player gets the
    // same notice.
    if (!data)
        noteWriteFailure();
    return data;
}

std::optional<VolumeSave> ConfigTable::loadVolumeForChange() {
    if (volumePath.empty()) {
        VKLog::Error("ConfigTable has no data folder; the settings are not changed");
        return std::nullopt;
    }
    std::optional<VolumeSave> data = loadForChange(volumePath, _volume, &VolumeSave::FromJson);
    if (!data)
        noteWriteFailure();
    return data;
}

// Runs on the main thread and, through landed, on the writer thread, which is why the flag is
// atomic. It only sets the flag; the main thread picks it up in TakeSaveFailureNotice.
void ConfigTable::noteWriteFailure() {
    _writeFailed = true;
}

// Two flags are needed because failures can go on after the notice: _writeFailed may be set again,
// while _writeFailureTold stays true and holds back a second notice.
bool ConfigTable::TakeSaveFailureNotice() {
    if (!_writeFailed || _writeFailureTold)
        return false;
    _writeFailureTold = true;
    return true;
}

void ConfigTable::Flush() {
    if (_writer)
        _writer->Flush();
}

// A queued write has finished (on the writer thread).
template <typename Record>
void ConfigTable::landed(std::optional<Known<Record>>& known, const std::string& path,
                         std::uint64_t serial, const std::string& line, bool written) {
    // First: the line says the file is in place, as it now is.
    if (written)
        VKLog::Info(line);
    const std::optional<SaveFile::Identity> identity =
        written ? SaveFile::IdentityOf(path) : std::nullopt;
    {
        std::lock_guard<std::mutex> lock(_knownMutex);
        // The serial shows whether this write is still the newest. If writes 7 and 8 are queued
        // and 7 lands, known carries 8, so the record stays without an identity until 8 lands.
        if (known && known->serial == serial) {
            if (identity)
                known->identity = identity;
            else
                known.reset();  // the next change reads the file again
        }
    }
    if (!written) {
        noteWriteFailure();
        engine::LoopWake::Wake();  // the player is told in a frame
    }
}

// The line after a completed save says what the file now holds, so a log
// shows the last state a crash or a full disk could have cost. In the
// background it is written on the writer thread, once the file is whole.
template <typename Record>
bool ConfigTable::write(const std::string& path, std::optional<Known<Record>>& known,
                        const Record& data, std::string savedLine) {
    if (path.empty()) {
        VKLog::Error("ConfigTable has no data folder; nothing written");
        return false;
    }
    if (!_writer) {
        {
            std::lock_guard<std::mutex> lock(_knownMutex);
            // Forgotten before the write, so a failed attempt cannot leave a record that claims to
            // match the file.
            known.reset();
        }
        if (!WriteFile(data.ToJsonText(), path)) {
            noteWriteFailure();
            return false;
        }
        // If the identity cannot be read, known stays empty and the next change loads the file,
        // though the save itself succeeded.
        if (std::optional<SaveFile::Identity> identity = SaveFile::IdentityOf(path)) {
            std::lock_guard<std::mutex> lock(_knownMutex);
            known = Known<Record>{*identity, data, ++_serial};
        }
        VKLog::Info(savedLine);
        return true;
    }
    std::uint64_t serial = 0;
    {
        // The record and its serial must be in place before Put, since the completion can run on
        // the writer thread before Put returns and looks for this serial.
        std::lock_guard<std::mutex> lock(_knownMutex);
        serial = ++_serial;
        known = Known<Record>{std::nullopt, data, serial};
    }
    // The completion outlives this call, so path and the log line go in as copies. known is
    // captured by reference and refers to _player or _volume, which last as long as the table.
    _writer->Put(path, data.ToJsonText(),
                 [this, &known, path, serial, line = std::move(savedLine)](bool written) {
                     landed(known, path, serial, line, written);
                 });
    // True means queued here, not on disk: a later failure shows only through landed and
    // TakeSaveFailureNotice.
    return true;
}

bool ConfigTable::writePlayer(const BasePlayerData& data) {
    return write(
        jsonPath, _player, data,
        fmt::format("{0} saved: score {1}, next levels {2}/{3}/{4} (classic/simple/hard)", jsonPath,
                    data.score, data.nowLevel, data.speNowLevel, data.hardNowLevel));
}

bool ConfigTable::writeVolume(const VolumeSave& data) {
    return write(volumePath, _volume, data,
                 fmt::format("{0} saved: music {1}, sound {2}, agreed {3}", volumePath, data.music,
                             data.sound, data.bNoFirst));
}

// --- the game in progress ------------------------------------------------------

std::optional<ResumeRecord> ConfigTable::LoadResume() {
    if (resumePath.empty())
        return std::nullopt;
    // A file RemoveResume could not delete is recognised by its identity. Once another file takes
    // its place the identities differ and the record is offered again.
    if (_endedResume && SaveFile::IdentityOf(resumePath) == _endedResume)
        return std::nullopt;
    const SaveFile file(resumePath);
    SaveFile::Contents contents = file.Load();
    if (contents.state != SaveFile::State::Object)
        return std::nullopt;
    std::optional<ResumeRecord> record = ResumeRecord::FromJson(contents.object);
    if (!record)
        file.SetAside("it holds no game this build can resume");
    return record;
}

// Writes on the calling thread even when a writer exists, so true means the file is in place,
// whereas writePlayer may only have queued its text.
bool ConfigTable::WriteResume(const ResumeRecord& record) {
    if (resumePath.empty())
        return false;
    if (!SaveFile(resumePath).Write(record.ToJsonText()))
        return false;
    // The file now holds a new game, so the mark RemoveResume left on the ended one no longer
    // applies.
    _endedResume.reset();
    // Said once the file is whole: a kill after this line keeps this state.
    VKLog::InfoFormat("{0} saved: {1}", resumePath, record.Summary());
    return true;
}

void ConfigTable::RemoveResume() {
    if (resumePath.empty())
        return;
    std::error_code error;
    // remove returns false with no error when there was no file, so a game that was never stored
    // ends without a log line.
    if (std::filesystem::remove(resumePath, error))
        VKLog::InfoFormat("{0} removed: no game to resume", resumePath);
    else if (error) {
        VKLog::ErrorFormat("{0} could not be removed ({1}); it is not offered again in this run",
                           resumePath, error.message());
        _endedResume = SaveFile::IdentityOf(resumePath);
    }
}

void ConfigTable::SetResumeAside(std::string_view why) {
    if (!resumePath.empty())
        SaveFile(resumePath).SetAside(why);
}
