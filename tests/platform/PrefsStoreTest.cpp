/*
 * Checks a key-value store kept in a SQLite file inside a folder. Writes go to memory first and
 * reach the file at Save, Close or destruction, so most tests write through one store and read
 * back through a new one on the same folder. The later tests make things go wrong: the process is
 * killed, the file is damaged, it cannot be opened, or a link stands in its place. They check both
 * the values and what is left on disk, and a log capture shows whether the store complained.
 */
#include "engine/platform/PrefsStore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/TempFolder.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefsStore;
using platform_test::TempFolder;
using testing_support::LogCapture;

// Has to match the name the store gives its file, since the tests place damaged files and links
// under it.
constexpr const char* kFile = "prefs.sqlite";

// Finds the files a store has set aside; each keeps the original name with "damaged-" and a
// further ending after it.
std::vector<fs::path> DamagedCopies(const TempFolder& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        if (entry.path().filename().string().starts_with("prefs.sqlite.damaged-")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// Returns void because the ASSERT macros need it. A failed ASSERT leaves this helper only, and the
// calling test goes on.
void ExecSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class PrefsStoreTest : public ::testing::Test {
protected:
    // Each call makes a separate store on the same folder, so a test can have two open at once.
    std::unique_ptr<PrefsStore> open() { return std::make_unique<PrefsStore>(dir.str()); }

    TempFolder dir;
};

TEST_F(PrefsStoreTest, ValuesOfEachKindSurviveSaveAndReopen) {
    // The length is given because a plain C string would end at the NUL and leave just "a".
    const std::string withNul("a\0b", 3);
    const std::string longText(100'000, 'x');
    {
        auto store = open();
        store->SetInt("int.max", std::numeric_limits<int32_t>::max());
        store->SetInt("int.min", std::numeric_limits<int32_t>::min());
        store->SetInt("int.zero", 0);
        store->SetFloat("float.tenth", 0.1f);
        store->SetFloat("float.negzero", -0.0f);
        store->SetFloat("float.inf", std::numeric_limits<float>::infinity());
        store->SetFloat("float.nan", std::numeric_limits<float>::quiet_NaN());
        store->SetFloat("float.tiny", std::numeric_limits<float>::denorm_min());
        store->SetString("text.chinese", "经典 简单 困难");
        store->SetString("text.empty", "");
        store->SetString("text.nul", withNul);
        store->SetString("text.long", longText);
        store->SetString("text.json", R"({"a":"b\"c","n":null})");
        ASSERT_TRUE(store->Save());
    }
    // Set up before the store is opened, so that it catches what opening logs.
    LogCapture log;
    auto store = open();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(store->GetInt("int.max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store->GetInt("int.min"), std::numeric_limits<int32_t>::min());
    EXPECT_TRUE(store->HasKey("int.zero"));
    // The default differs from the stored 0, so a lost key would show up as 9.
    EXPECT_EQ(store->GetInt("int.zero", 9), 0);
    EXPECT_EQ(store->GetFloat("float.tenth"), 0.1f);
    // Compares the sign bit because -0.0 == 0.0 would hide a lost sign.
    EXPECT_TRUE(std::signbit(store->GetFloat("float.negzero", 1.0f)));
    EXPECT_EQ(store->GetFloat("float.inf"), std::numeric_limits<float>::infinity());
    // NaN is not equal even to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(store->GetFloat("float.nan")));
    EXPECT_EQ(store->GetFloat("float.tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store->GetString("text.chinese"), "经典 简单 困难");
    EXPECT_TRUE(store->HasKey("text.empty"));
    // A stored empty string is a value and must not be taken for an absent key.
    EXPECT_EQ(store->GetString("text.empty", "default"), "");
    EXPECT_EQ(store->GetString("text.nul"), withNul);
    EXPECT_EQ(store->GetString("text.long"), longText);
    EXPECT_EQ(store->GetString("text.json"), R"({"a":"b\"c","n":null})");
}

TEST_F(PrefsStoreTest, AbsentKeysAndOtherKindsReadAsTheDefault) {
    auto store = open();
    EXPECT_FALSE(store->HasKey("missing"));
    EXPECT_EQ(store->GetInt("missing", -1), -1);
    EXPECT_EQ(store->GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("missing", "none"), "none");

    store->SetInt("k", 5);
    // The stored int is not converted: 5 read as a float gives the default 1.5, not 5.0.
    EXPECT_EQ(store->GetFloat("k", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("k", "d"), "d");

    // A write of another kind replaces the value, also on disk.
    store->SetString("k", "text");
    ASSERT_TRUE(store->Save());
    // Closes the first store before the next one opens; assigning open() directly would have both
    // open for a moment.
    store.reset();
    store = open();
    EXPECT_TRUE(store->HasKey("k"));
    EXPECT_EQ(store->GetInt("k", -7), -7);
    EXPECT_EQ(store->GetString("k"), "text");
}

TEST_F(PrefsStoreTest, WritesReachTheFileOnlyAtSaveOrClose) {
    auto writer = open();
    writer->SetInt("a", 1);
    // A second store on the same folder sees only what is in the file, so the pending write is not
    // there yet.
    EXPECT_FALSE(PrefsStore(dir.str()).HasKey("a"));

    ASSERT_TRUE(writer->Save());
    EXPECT_EQ(PrefsStore(dir.str()).GetInt("a"), 1);

    writer->SetInt("a", 2);
    // Close writes what is pending, here a = 2, and the values stay readable from memory.
    writer->Close();
    EXPECT_FALSE(writer->isOpen());
    EXPECT_EQ(writer->GetInt("a"), 2);
    EXPECT_EQ(PrefsStore(dir.str()).GetInt("a"), 2);

    LogCapture log;
    writer->SetInt("a", 3);
    // Once closed, the store still takes a write into memory but cannot save it, and says so with
    // a single error.
    EXPECT_FALSE(writer->Save());
    EXPECT_EQ(log.messages(engine::LogType::Error).size(), 1u);
    writer.reset();
    // The destructor does not write the late 3 either, so the file still holds 2 from Close.
    EXPECT_EQ(PrefsStore(dir.str()).GetInt("a"), 2);
}

TEST_F(PrefsStoreTest, DestructorSavesPendingWrites) {
    // The temporary store is destroyed at the end of this statement, and that alone has to save
    // the write.
    open()->SetString("quit", "saved at quit");
    EXPECT_EQ(open()->GetString("quit"), "saved at quit");
}

TEST_F(PrefsStoreTest, DeleteKeyAndDeleteAllAreSavedToo) {
    {
        auto store = open();
        for (const char* key : {"a", "b", "c"})
            store->SetInt(key, 1);
        ASSERT_TRUE(store->Save());
        store->DeleteKey("a");
        // Deleting a key that does not exist is allowed and must not disturb the deletion before
        // it.
        store->DeleteKey("never-there");
        EXPECT_FALSE(store->HasKey("a"));
    }
    {
        auto store = open();
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_TRUE(store->HasKey("b"));
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("b"));
        // Written after DeleteAll and saved with it by the destructor, so the file must end up
        // without the old keys but with this one.
        store->SetInt("after", 2);
    }
    auto store = open();
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("c"));
    EXPECT_EQ(store->GetInt("after"), 2);
}

TEST_F(PrefsStoreTest, KeysAndValuesHoldingSqlAreStoredAsText) {
    const std::vector<std::string> texts = {
        "it's", "\"quoted\"", "'); DROP TABLE prefs; --", "x' OR '1'='1",
        "%_*?", "",           "NewAppBindAccountData",    "；中文键",
    };
    {
        auto store = open();
        // Would be lost if one of the texts below ran as SQL and dropped the table.
        store->SetInt("guard", 77);
        for (const std::string& t : texts)
            store->SetString(t, t + "|value");
        ASSERT_TRUE(store->Save());
        // Pasted into a DELETE statement, this key would match each row. The other texts must
        // still be there after reopening.
        store->DeleteKey("x' OR '1'='1");
        ASSERT_TRUE(store->Save());
    }
    auto store = open();
    EXPECT_EQ(store->GetInt("guard"), 77);
    for (const std::string& t : texts) {
        if (t == "x' OR '1'='1") {
            EXPECT_FALSE(store->HasKey(t));
        } else {
            EXPECT_EQ(store->GetString(t), t + "|value") << t;
        }
    }
}

// Runs `body` in a child process that then dies by SIGKILL, either by its own
// hand when the body returns or from the parent after `killAfter`. True when
// the child did die that way.
template <class Body>
bool RunChildThenKill(Body body, std::optional<std::chrono::milliseconds> killAfter) {
    // The child gets a copy of this process and runs the body; the parent skips that branch and
    // waits for it.
    const pid_t pid = ::fork();
    if (pid == 0) {
        body();
        ::kill(::getpid(), SIGKILL);
        ::_exit(0);  // not reached
    }
    // With a delay, the parent kills the child wherever the body happens to be, so the body may
    // loop forever. Without one, the child kills itself once the body has returned.
    if (killAfter) {
        std::this_thread::sleep_for(*killAfter);
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Tells death by SIGKILL from a normal exit or another signal such as a crash in the body.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST_F(PrefsStoreTest, SavedWritesSurviveAKilledProcess) {
    const std::string folder = dir.str();
    const bool killed = RunChildThenKill(
        [&] {
            PrefsStore store(folder);
            store.SetInt("NewAutoLogin", 1);
            store.SetString("NewAppData", R"({"version":3})");
            store.Save();
            store.SetInt("unsaved", 5);
        },
        std::nullopt);
    ASSERT_TRUE(killed);

    LogCapture log;
    auto store = open();
    EXPECT_TRUE(store->isOpen());
    EXPECT_TRUE(log.lines().empty());
    // The file was opened as it stood, not set aside and replaced.
    EXPECT_TRUE(DamagedCopies(dir).empty());
    EXPECT_EQ(store->GetInt("NewAutoLogin"), 1);
    EXPECT_EQ(store->GetString("NewAppData"), R"({"version":3})");
    // The unsaved write may be lost; the store is sound either way.
    EXPECT_EQ(store->GetInt("unsaved", 5), 5);
}

TEST_F(PrefsStoreTest, AKillDuringSavesLeavesOneWholeSave) {
    const std::string folder = dir.str();
    // The kills come after 30, 50 and 70 ms, to hit different moments of the save loop. The rounds
    // share one file, so each also starts from what the last kill left behind.
    for (int round = 0; round < 3; ++round) {
        const bool killed = RunChildThenKill(
            [&] {
                PrefsStore store(folder);
                for (int i = 1;; ++i) {
                    // Both keys get the same number before each Save, so a half-written save would
                    // show as two different numbers.
                    store.SetInt("a", i);
                    store.SetString("b", std::to_string(i));
                    store.Save();
                }
            },
            std::chrono::milliseconds(30 + 20 * round));
        ASSERT_TRUE(killed);

        LogCapture log;
        auto store = open();
        EXPECT_TRUE(log.lines().empty());
        EXPECT_TRUE(DamagedCopies(dir).empty());
        // Both keys come from the same save.
        EXPECT_EQ(std::to_string(store->GetInt("a")), store->GetString("b", "0"));
    }
}

TEST_F(PrefsStoreTest, DamagedFileIsKeptAsideAndReplacedByAnEmptyStore) {
    struct Case {
        const char* name;
        // Gets the full path of the store's file and has to create that file itself, as the folder
        // is new and empty.
        std::function<void(const std::string& path)> damage;
    };
    const std::vector<Case> cases = {
        {"not a database",
         [](const std::string& path) {
             std::ofstream(path, std::ios::binary) << "this is not a SQLite file, just text\n";
         }},
        {"pages overwritten",
         [](const std::string& path) {
             {
                 // The 400 values of 200 bytes make the file at least 80,000 bytes long, well
                 // beyond the part overwritten below.
                 PrefsStore store(fs::path(path).parent_path().string());
                 for (int i = 0; i < 400; ++i) {
                     store.SetString("key" + std::to_string(i), std::string(200, 'v'));
                 }
             }
             // Opening for both reading and writing keeps the old contents; writing alone would
             // truncate the file.
             std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
             // Bytes 4104 to 7103 are overwritten. The SQLite header at the front stays intact, so
             // the damage lies in the content and not in the file type.
             file.seekp(4096 + 8);
             const std::string junk(3000, '\xA5');
             file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
         }},
        {"another program's table",
         [](const std::string& path) {
             // A sound SQLite file whose prefs table has other columns. The store cannot use it
             // and treats it like a damaged one.
             ExecSql(path,
                     "CREATE TABLE prefs (name TEXT, data BLOB); "
                     "INSERT INTO prefs VALUES ('x', 'y');");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so that exactly one set-aside copy is expected below.
        TempFolder folder;
        const std::string path = folder.file(kFile);
        c.damage(path);
        // Read before the store sees the file, to check later that the copy set aside is the same
        // byte for byte.
        const std::string damagedBytes = folder.read(kFile);

        LogCapture log;
        {
            PrefsStore store(folder.str());
            EXPECT_TRUE(store.isOpen());
            // One of the keys written in the "pages overwritten" case; the replacement store
            // starts empty and does not salvage it.
            EXPECT_FALSE(store.HasKey("key1"));
            store.SetInt("fresh", 1);
            EXPECT_TRUE(store.Save());
        }
        EXPECT_TRUE(log.contains("damaged"));
        EXPECT_FALSE(log.messages(engine::LogType::Error).empty());

        std::vector<fs::path> aside = DamagedCopies(folder);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(folder.read(aside[0].filename().string()), damagedBytes);

        log.clear();
        // Opens the replacement file, which must load without a complaint and hold the new value.
        EXPECT_EQ(PrefsStore(folder.str()).GetInt("fresh"), 1);
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST_F(PrefsStoreTest, UnopenableFileRunsInMemoryAndLeavesTheFileAlone) {
    // The data folder's name is taken by a plain file.
    dir.write("blocked", "keep me");
    LogCapture log;
    PrefsStore store(dir.file("blocked"));
    EXPECT_FALSE(store.isOpen());
    EXPECT_FALSE(log.messages(engine::LogType::Error).empty());

    store.SetInt("k", 3);
    EXPECT_EQ(store.GetInt("k"), 3);
    // With no file behind it the store works from memory, but Save must report that nothing was
    // kept.
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(dir.read("blocked"), "keep me");
}

// Too many open files at start: the store is kept as it is and play goes
// on from memory; the next save opens it and keeps both its values and the
// changes made meanwhile.
TEST_F(PrefsStoreTest, AFileThatCouldNotBeOpenedIsOpenedAgainAtTheNextSave) {
    {
        auto store = open();
        store->SetInt("kept", 5);
        store->SetInt("changed", 1);
        ASSERT_TRUE(store->Save());
    }
    LogCapture log;
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    // open returns the lowest free descriptor number, so this finds it, and the descriptor is
    // closed again at once.
    const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    rlimit tight = limit;
    // The limit is one above the highest number allowed. If 5 is the lowest free one, a limit of 5
    // allows 0 to 4, all taken, so the next open fails. Only the soft limit changes, so it can be
    // raised again.
    tight.rlim_cur = static_cast<rlim_t>(lowestFree);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    auto store = open();
    ::setrlimit(RLIMIT_NOFILE, &limit);
    ASSERT_FALSE(store->isOpen());
    // The file was not read, so its 5 is unknown for now and the default comes back.
    EXPECT_EQ(store->GetInt("kept", -1), -1);
    store->SetInt("changed", 2);
    store->SetInt("new", 3);

    // This Save opens the file and merges. What was written meanwhile wins over the file, so
    // changed goes from 1 to 2, while the untouched kept comes back as 5.
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(store->GetInt("kept", -1), 5) << "the file's values are back";
    store.reset();
    auto reopened = open();
    EXPECT_EQ(reopened->GetInt("kept", -1), 5);
    EXPECT_EQ(reopened->GetInt("changed", -1), 2);
    EXPECT_EQ(reopened->GetInt("new", -1), 3);
    // Failing to open a file is not damage, so nothing may be set aside.
    EXPECT_TRUE(DamagedCopies(dir).empty());
}

TEST_F(PrefsStoreTest, ALinkInTheFilesPlaceIsNotFollowed) {
    TempFolder outside;
    {
        PrefsStore target(outside.str());
        target.SetInt("theirs", 1);
        ASSERT_TRUE(target.Save());
    }
    const fs::path targetFile = outside.path() / kFile;
    // Taken after the target store has closed, so any later change would come from the store under
    // test.
    const auto before = fs::last_write_time(targetFile);
    const auto sizeBefore = fs::file_size(targetFile);
    fs::create_symlink(targetFile, dir.path() / kFile);
    LogCapture log;
    {
        auto store = open();
        // Refused although the link leads to a sound store that would open under its own path.
        EXPECT_FALSE(store->isOpen());
        EXPECT_EQ(store->GetInt("theirs", -1), -1);
        store->SetInt("mine", 2);
        // Unlike after a shortage of descriptors, a later Save does not open the file, because the
        // link is still there.
        EXPECT_FALSE(store->Save());
    }
    // The link itself is neither replaced by a new file nor moved aside.
    EXPECT_TRUE(fs::is_symlink(dir.path() / kFile));
    EXPECT_EQ(fs::last_write_time(targetFile), before);
    EXPECT_EQ(fs::file_size(targetFile), sizeBefore);
    PrefsStore target(outside.str());
    EXPECT_FALSE(target.HasKey("mine"));
}

}  // namespace
