#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "core/BasePlayerData.h"
#include "core/ResumeRecord.h"
#include "core/SaveFile.h"
#include "core/SaveWriter.h"
#include "core/VolumeSave.h"

// Owner of the game's stored data: the three level tables shipped with the
// game, the player save localData.json and the settings Volume.json in the
// app's persistent data folder. Every change starts from the file on disk
// and writes the whole file back; nothing is cached here, and GameData's
// in-memory save is never touched. Main thread only.
//
// With writeInBackground (the game's own platform) the writes go to a
// SaveWriter thread: a change returns once its text is queued, the next
// change starts from the newest queued record, and the "saved" log line is
// written when the file is whole on disk. Flush waits for what is queued
// (the game flushes at pause, quit and before a scene change).
// The last version of a file a ConfigTable read or wrote; while the file
// is still that version a change starts from the record in memory instead of
// reading and parsing the whole file again. While its write is queued a
// record has no identity yet; it stays the newest until a later change
// replaces it (a later serial). At namespace scope: clang 14 left the members
// of a class template nested in ConfigTable unemitted.
template <typename Record>
struct KnownSave {
    std::optional<SaveFile::Identity> identity;
    Record record;
    std::uint64_t serial = 0;
};

class ConfigTable {
public:
    // Text of a resource of the game build by name ("Config/norLevelData"); nullopt when missing.
    using TextLoader = std::function<std::optional<std::string>(const std::string& resourceName)>;

    // What the table needs from the platform, given once before first use.
    struct Platform {
        std::function<std::string()> persistentDataPath;
        TextLoader loadText;
        bool writeInBackground = false;
    };

    // The text returned in place of a level table that is not in the build.
    static constexpr const char* kMissingTable = "配置文件不存在，请检查配置。";

    // Installs the platform the process-wide instance is created with; only
    // calls before the first instance() count.
    static void SetPlatform(Platform platform);
    static ConfigTable& instance();

    // Paths are fixed here. Without a data folder no file is read or written.
    explicit ConfigTable(const Platform& platform);
    ConfigTable(const ConfigTable&) = delete;
    ConfigTable& operator=(const ConfigTable&) = delete;

    const std::string jsonPath;    // player save
    const std::string volumePath;  // settings
    const std::string resumePath;  // the game in progress, when one was left unfinished
    const std::string norLevelPath;
    const std::string speLevelPath;
    const std::string hardLevelPath;

    // Level table texts of modes 1, 0 and 2, or kMissingTable.
    std::string ReadNorLevelData() const;
    std::string ReadSpeLevelData() const;
    std::string ReadHardLevelData() const;
    std::string ReadLevelData(int gameMoude) const;

    // Text of the player save, made first when there is none usable.
    std::string ReadPlayerLevelJson();
    // Text of the settings, made first when there is none usable.
    std::string ReadVolJson();
    // The same, parsed; a first-start record when the file cannot be used.
    BasePlayerData LoadPlayerData();
    VolumeSave LoadVolume();

    // The changes below return false (logged) when nothing was written.
    //
    // Records level levelID of the mode as completed: the mode's next level
    // becomes levelID + 1, and the level's record is added, or its time
    // improved. time 0 = no time (level skipped).
    bool addLevelData(int levelID, int time, int GameMoude);
    // Improves the time of the level's record (added when missing); the file
    // is written even when nothing changed.
    bool changeLevelData(int levelID, int time, int GameMoude);
    bool SaveScore(int score);
    // bFirst is stored as bNoFirst.
    bool setVol(float music, float sound, bool bFirst);

    // The game left unfinished. nullopt when there is none; a file that
    // holds no record this build can resume is kept aside (logged), one
    // that cannot be read is left where it is. Matching it to the level
    // tables is GameData's.
    std::optional<ResumeRecord> LoadResume();
    // Replaces the record whole; false (logged) when it was not written.
    bool WriteResume(const ResumeRecord& record);
    // The game ended: no record is left to offer.
    void RemoveResume();
    // A record that reads but names no game the tables hold is kept aside.
    void SetResumeAside(std::string_view why);

    // Replaces the file at path whole (UTF-8 with byte-order mark), after
    // what is queued.
    bool WriteFile(const std::string& text, const std::string& path);

    // True while the player save is there but its last load could not read
    // it: play goes on from a first-start record in memory, and no change is
    // written until a load reads the file again (GameData loads again before
    // its next save).
    bool PlayerSaveUnread() const { return _playerUnread; }
    // True once, after the first change of this run that could not be
    // written: the player is told one time that progress is not being kept.
    bool TakeSaveFailureNotice();
    // A store kept beside these files (the preferences) could not be
    // written: it counts towards the same one notice.
    void NoteSaveFailure() { noteWriteFailure(); }

    // Returns once every queued write is on disk or has failed.
    void Flush();

private:
    template <typename Record>
    using Known = KnownSave<Record>;
    template <typename Record>
    std::optional<Record> loadForChange(const std::string& path,
                                        std::optional<Known<Record>>& known,
                                        std::optional<Record> (*fromJson)(const nlohmann::json&));
    template <typename Record>
    bool write(const std::string& path, std::optional<Known<Record>>& known, const Record& data,
               std::string savedLine);
    template <typename Record>
    void landed(std::optional<Known<Record>>& known, const std::string& path, std::uint64_t serial,
                const std::string& line, bool written);

    std::optional<BasePlayerData> loadPlayerForChange();
    std::optional<VolumeSave> loadVolumeForChange();
    bool writePlayer(const BasePlayerData& data);
    bool writeVolume(const VolumeSave& data);
    std::string readTable(const std::string& name) const;
    void noteWriteFailure();

    TextLoader _loadText;
    // Guards the known records against the writer thread's completions.
    std::mutex _knownMutex;
    std::optional<Known<BasePlayerData>> _player;
    std::optional<Known<VolumeSave>> _volume;
    std::uint64_t _serial = 0;
    // A game that ended while its file could not be removed (a read-only
    // folder): that file is not offered again in this run.
    std::optional<SaveFile::Identity> _endedResume;
    bool _playerUnread = false;
    std::atomic<bool> _writeFailed{false};
    bool _writeFailureTold = false;
    // Only when writing in the background. Last: its completions reach the
    // members above, so it goes (flushing) first.
    std::unique_ptr<SaveWriter> _writer;
};
