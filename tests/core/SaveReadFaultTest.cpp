// The stored files under failing reads, out-of-range values and files far
// too big: progress on disk is never replaced by a stand-in record.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/BasePlayerData.h"
#include "core/ConfigTable.h"
#include "core/GameData.h"
#include "core/SaveFile.h"
#include "core/VolumeSave.h"
#include "framework/TextFile.h"
#include "tests/core/StorageFixture.h"
#include "tests/support/LogCapture.h"

namespace fs = std::filesystem;
using testing_support::LogCapture;

namespace {

using storage_testing::kBom;

// Fails opens or reads of files whose name ends in `target` with `error`,
// `times` times (or until lifted when times is negative); counts the opens.
struct ReadFault {
    // An empty target matches no path, so until `arm` is called each open and read goes straight
    // to the system.
    static inline std::string target;
    static inline bool onOpen = true;
    static inline int error = 0;
    static inline int times = 0;
    static inline int opens = 0;
    // Descriptors that came from opens of the target. A read gets only a descriptor, no path, so
    // this list is how `read` knows the file.
    static inline std::vector<int> targetFds;

    // Compares the end of the path. `arm` puts a slash before the name, so "/x/localData.json"
    // matches while "/x/old-localData.json" does not.
    static bool hits(const char* path) {
        const std::string name(path);
        return !target.empty() && name.size() >= target.size() &&
               name.compare(name.size() - target.size(), target.size(), target) == 0;
    }
    // Uses up one fault. With times at 3, three calls fail and the fourth goes through; a negative
    // count is never lowered, so it fails until `lift`. errno is set only when a fault is due, for
    // the caller to read after the -1.
    static bool due() {
        if (times == 0)
            return false;
        if (times > 0)
            --times;
        errno = error;
        return true;
    }
    // An open that is made to fail is counted too. When reads are to fail, `onOpen` is false and
    // `due` is not called here, so opening spends none of the faults meant for reads.
    static int open(const char* path, int flags) {
        if (!hits(path))
            return ::open(path, flags);
        ++opens;
        if (onOpen && due())
            return -1;
        const int fd = ::open(path, flags);
        targetFds.push_back(fd);
        return fd;
    }
    // The descriptor is looked up before `due` is called, so reads of other files never use up a
    // fault.
    static ssize_t read(int fd, void* buffer, std::size_t size) {
        if (!onOpen && std::find(targetFds.begin(), targetFds.end(), fd) != targetFds.end() &&
            due())
            return -1;
        return ::read(fd, buffer, size);
    }
    static constexpr TextFileCalls kCalls{&ReadFault::open, &ReadFault::read};
};

class SaveReadFaultTest : public storage_testing::StorageFixture {
protected:
    // ReadFault's state is static and outlives a test, so it is cleared before the calls are
    // installed. `onOpen` and `error` may stay stale, as they have no effect while times is 0.
    SaveReadFaultTest() {
        ReadFault::target.clear();
        ReadFault::times = 0;
        ReadFault::opens = 0;
        ReadFault::targetFds.clear();
        SetTextFileCallsForTest(&ReadFault::kCalls);
    }
    ~SaveReadFaultTest() override { SetTextFileCallsForTest(nullptr); }

    // Leaves `opens` and `targetFds` as they are, so a count begun before arming carries on.
    static void arm(const std::string& file, bool onOpen, int error, int times) {
        ReadFault::target = "/" + file;
        ReadFault::onOpen = onOpen;
        ReadFault::error = error;
        ReadFault::times = times;
    }
    // The target stays set, so its opens are still counted after the faults end.
    static void lift() { ReadFault::times = 0; }

    // The temporary stream closes at the end of the statement, so the content is in the file
    // before the next line runs. Binary mode keeps the bytes as given, and the stream does not
    // pass through ReadFault.
    static void put(const fs::path& path, const std::string& content) {
        std::ofstream(path, std::ios::binary) << content;
    }
    bool anyAside() const {
        for (const auto& entry : fs::directory_iterator(folder_)) {
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
                return true;
        }
        return false;
    }

    static BasePlayerData progress() {
        BasePlayerData data;
        data.score = 480;
        data.nowLevel = 3;
        data.speNowLevel = 2;
        data.levelData = BasePlayerData::LevelList{{1, 40}, {2, 55}};
        return data;
    }
};

struct Fault {
    const char* name;
    bool onOpen;
    int error;
};

// EINTR is not listed: it is retried rather than reported, and has its own test above.
const Fault kFaults[] = {
    {"OpenEIO", true, EIO},       {"OpenEMFILE", true, EMFILE}, {"OpenENOMEM", true, ENOMEM},
    {"OpenEACCES", true, EACCES}, {"ReadEIO", false, EIO},      {"ReadENOMEM", false, ENOMEM},
};

TEST_F(SaveReadFaultTest, InterruptedOpensAndReadsAreRetried) {
    const std::string text = kBom + progress().ToJsonText();
    for (bool onOpen : {true, false}) {
        put(save(), text);
        // Three interruptions and then success: the load must try at least four times.
        arm("localData.json", onOpen, EINTR, 3);
        EXPECT_EQ(table().LoadPlayerData(), progress()) << (onOpen ? "open" : "read");
        EXPECT_FALSE(table().PlayerSaveUnread());
        EXPECT_EQ(bytes(save()), text);
    }
}

// A save that cannot be read is kept where it is, play goes on from memory
// without writing, and the next save after the fault has passed goes on
// from the stored progress.
TEST_F(SaveReadFaultTest, AnUnreadableSaveIsKeptAndPlayResumesFromItOnceItReads) {
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        const std::string text = kBom + progress().ToJsonText();
        put(save(), text);
        // Drops the table of the previous round, so no fault starts with a record already in
        // memory.
        table_.reset();
        GameData game(table());
        LogCapture log;

        arm("localData.json", fault.onOpen, fault.error, -1);
        game.GetGameData();
        EXPECT_EQ((*game._baseData), BasePlayerData()) << "plays on from a new record";
        EXPECT_TRUE(log.contains(std::strerror(fault.error)));
        // The fault still holds here, so this change must stay off the disk.
        game.AddScore(-10);
        EXPECT_EQ(bytes(save()), text) << "nothing written over the unread save";
        EXPECT_FALSE(anyAside());
        EXPECT_TRUE(table().TakeSaveFailureNotice());
        EXPECT_FALSE(table().TakeSaveFailureNotice()) << "told once";

        lift();
        game.AddScore(-10);
        EXPECT_EQ((*game._baseData).nowLevel, 3);
        BasePlayerData expected = progress();
        expected.score -= 10;
        // `substr(3)` skips the three bytes of `kBom` in front of the JSON.
        EXPECT_EQ(BasePlayerData::Parse(bytes(save()).substr(3)), expected);
    }
}

// A read that fails during a change loses that change only: the file
// stays, and the next change writes the progress in memory.
TEST_F(SaveReadFaultTest, AFailedReadAtAChangeKeepsTheFileAndTheNextChangeSaves) {
    put(save(), kBom + progress().ToJsonText());
    LogCapture log;
    ASSERT_EQ(table().LoadPlayerData(), progress());
    // The added blank changes the bytes but not the parsed record, so the table cannot take the
    // file for the one it knows and has to read it.
    put(save(), kBom + progress().ToJsonText() + " ");  // another version on disk
    arm("localData.json", false, EIO, -1);
    EXPECT_FALSE(table().SaveScore(470));
    EXPECT_EQ(BasePlayerData::Parse(bytes(save()).substr(3)), progress());
    EXPECT_FALSE(anyAside());
    lift();
    EXPECT_TRUE(table().addLevelData(3, 60, 1));
    const BasePlayerData after = *BasePlayerData::Parse(bytes(save()).substr(3));
    // Recording level 3 moves the next level from 3 to 4. The 2 below comes from `progress()`,
    // which shows that the record in memory survived the failed read.
    EXPECT_EQ(after.nowLevel, 4);
    EXPECT_EQ(after.speNowLevel, 2);
}

TEST_F(SaveReadFaultTest, UnreadableSettingsAreKeptAndNotReplacedByDefaults) {
    const std::string text = R"({"music":0.0,"sound":0.5,"bNoFirst":true})";
    put(volume(), text);
    LogCapture log;
    arm("Volume.json", true, EIO, -1);
    EXPECT_EQ(table().LoadVolume(), VolumeSave());
    EXPECT_FALSE(table().setVol(1.0f, 1.0f, false));
    EXPECT_EQ(bytes(volume()), text);
    EXPECT_FALSE(anyAside());
    lift();
    EXPECT_EQ(table().LoadVolume(), (VolumeSave{0.0f, 0.5f, true}));
}

TEST_F(SaveReadFaultTest, ASaveInAFolderPlaceIsKeptNotMovedAside) {
    // The save's own path becomes a folder, and one with content, so no ReadFault is needed to
    // make reading it fail.
    fs::create_directories(save() / "inside");
    LogCapture log;
    EXPECT_EQ(table().LoadPlayerData(), BasePlayerData());
    EXPECT_FALSE(table().SaveScore(5));
    EXPECT_TRUE(fs::is_directory(save() / "inside"));
    EXPECT_FALSE(anyAside());
}

// Out-of-range values get the field's default (logged), as wrong types do.
TEST_F(SaveReadFaultTest, OutOfRangeValuesReadAsTheirDefaults) {
    struct Case {
        const char* json;
        int nowLevel, speNowLevel, hardNowLevel;
        BasePlayerData::LevelList classic;
    };
    // In the first case 0 and -3 become 1 while 4 is kept. In the second both int limits become 1,
    // so there is an upper bound too. In the third the entries with IDs 0 and -4 are dropped, and
    // the time -30 becomes 0.
    const Case cases[] = {
        {R"({"nowLevel":0,"speNowLevel":4,"hardNowLevel":-3})", 1, 4, 1, {}},
        {R"({"nowLevel":-2147483648,"speNowLevel":2147483647,"hardNowLevel":7})", 1, 1, 7, {}},
        {R"({"nowLevel":5,"levelData":[{"levelID":0,"time":9},{"levelID":-4,"time":9},
            {"levelID":2,"time":-30},{"levelID":3,"time":12}]})",
         5,
         1,
         1,
         {{2, 0}, {3, 12}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        LogCapture log;
        const BasePlayerData data = *BasePlayerData::Parse(c.json);
        EXPECT_EQ(data.nowLevel, c.nowLevel);
        EXPECT_EQ(data.speNowLevel, c.speNowLevel);
        EXPECT_EQ(data.hardNowLevel, c.hardNowLevel);
        // A missing list and an empty one count as the same here.
        EXPECT_EQ(data.levelData.value_or(BasePlayerData::LevelList{}), c.classic);
        // Each case holds at least one bad value, so each must warn.
        EXPECT_FALSE(log.messages(engine::LogType::Warning).empty());
    }
    LogCapture log;
    // 7 and -0.5 lie outside 0 to 1 and both read as 1. The next check shows that the ends 0 and 1
    // themselves are accepted, also when written as whole numbers.
    EXPECT_EQ(VolumeSave::Parse(R"({"music":7,"sound":-0.5,"bNoFirst":true})"),
              (VolumeSave{1.0f, 1.0f, true}));
    EXPECT_EQ(VolumeSave::Parse(R"({"music":0,"sound":1,"bNoFirst":false})"),
              (VolumeSave{0.0f, 1.0f, false}));
}

TEST_F(SaveReadFaultTest, ASavePastTheCapIsKeptAsideUnparsed) {
    // Valid JSON, padded past the cap with blanks.
    const std::string huge = "{\"score\":7" + std::string(SaveFile::kMaxBytes, ' ') + "}";
    put(save(), huge);
    LogCapture log;
    EXPECT_EQ(table().LoadPlayerData(), BasePlayerData());
    EXPECT_TRUE(anyAside());
    EXPECT_EQ(table().LoadPlayerData(), BasePlayerData()) << "a new save took its place";
}

// Each digit saves the score: the file is written, not read and parsed
// again, while it is the version this table wrote; a change made to the
// file by anything else is read before the next save.
TEST_F(SaveReadFaultTest, ScoreSavesDoNotReadTheFileTheyWroteButSeeOtherChanges) {
    put(save(), kBom + progress().ToJsonText());
    // Zero times means no fault at all; arming only sets the target so that opens of the save are
    // counted.
    arm("localData.json", true, 0, 0);
    ASSERT_EQ(table().LoadPlayerData(), progress());
    const int opensAtStart = ReadFault::opens;
    // Seven saves, from 470 down to 410, share the single open allowed below.
    for (int score = 470; score > 400; score -= 10)
        ASSERT_TRUE(table().SaveScore(score));
    EXPECT_LE(ReadFault::opens - opensAtStart, 1) << "at most the first change reads";

    BasePlayerData edited = progress();
    edited.hardNowLevel = 9;
    put(save(), kBom + edited.ToJsonText());
    // The result must hold both the 9 written from outside and the new score 5. Saving from memory
    // alone would lose the 9.
    ASSERT_TRUE(table().SaveScore(5));
    const BasePlayerData after = *BasePlayerData::Parse(bytes(save()).substr(3));
    EXPECT_EQ(after.hardNowLevel, 9);
    EXPECT_EQ(after.score, 5);
}

}  // namespace
