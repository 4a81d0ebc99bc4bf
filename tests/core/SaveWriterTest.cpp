// Saves written on the writer thread: every change starts from the one
// before it even while that one is still on its way to disk, the file ends
// as the newest change left it, each "saved" line is written once its state
// is in place, and a write that fails reaches the player's notice and wakes
// the loop.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/BasePlayerData.h"
#include "core/ConfigTable.h"
#include "core/SaveWriter.h"
#include "engine/core/LoopWake.h"
#include "tests/core/StorageFixture.h"
#include "tests/support/LogCapture.h"

namespace storage_testing {
namespace {

class SaveWriterTest : public StorageFixture {
protected:
    ConfigTable& background() {
        if (!table_) {
            table_ = std::make_unique<ConfigTable>(
                ConfigTable::Platform{[this] { return folder_.string(); }, {}, true});
        }
        return *table_;
    }
    BasePlayerData onDisk() {
        return BasePlayerData::Parse(bytes(save()).substr(3)).value_or(BasePlayerData());
    }
};

TEST_F(SaveWriterTest, ChangesBuildOnQueuedOnesAndTheFileEndsAtTheNewest) {
    testing_support::LogCapture log;
    ConfigTable& table = background();
    for (int score = 1; score <= 200; ++score) {
        ASSERT_TRUE(table.SaveScore(score));
        if (score % 50 == 0) {
            ASSERT_TRUE(table.addLevelData(score / 50, 30 + score, 1));
        }
    }
    table.Flush();
    const BasePlayerData saved = onDisk();
    EXPECT_EQ(saved.score, 200);
    EXPECT_EQ(saved.nowLevel, 5) << "a level recorded between scores was lost";
    EXPECT_EQ(table.LoadPlayerData().score, 200);
    // Every change was written, each line after its own state.
    std::size_t lines = 0;
    for (const std::string& line : log.messages(engine::LogType::Log))
        lines += line.find("localData.json saved: score ") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 204u);
    EXPECT_TRUE(log.contains("saved: score 200, next levels 5/1/1"));
    EXPECT_FALSE(table.TakeSaveFailureNotice());
}

TEST_F(SaveWriterTest, ReadsAndDirectWritesWaitForWhatIsQueued) {
    ConfigTable& table = background();
    ASSERT_TRUE(table.setVol(0.25f, 0.5f, true));
    ASSERT_TRUE(table.SaveScore(7));
    EXPECT_NE(table.ReadVolJson().find("0.25"), std::string::npos);
    EXPECT_EQ(onDisk().score, 7) << "read before the queued save was on disk";
    BasePlayerData replaced;
    replaced.score = 99;
    ASSERT_TRUE(table.SaveScore(8));
    ASSERT_TRUE(table.WriteFile(replaced.ToJsonText(), table.jsonPath));
    table.Flush();
    EXPECT_EQ(onDisk().score, 99) << "a queued save overwrote a later direct write";
    ASSERT_TRUE(table.SaveScore(100));
    table.Flush();
    EXPECT_EQ(onDisk().score, 100);
}

TEST_F(SaveWriterTest, AFailedWriteIsToldAndWakesTheLoop) {
    testing_support::LogCapture log;
    ConfigTable& table = background();
    ASSERT_TRUE(table.SaveScore(1));
    table.Flush();
    // The data folder turns into a file: no write can succeed there, not
    // even as root.
    fs::remove_all(folder_);
    std::ofstream(folder_) << "not a folder";
    std::atomic<int> wakes{0};
    engine::LoopWake::SetWaker([&] { ++wakes; });
    EXPECT_TRUE(table.SaveScore(2)) << "the change is queued";
    table.Flush();
    engine::LoopWake::SetWaker({});
    EXPECT_GE(wakes.load(), 1);
    EXPECT_TRUE(table.TakeSaveFailureNotice());
    EXPECT_FALSE(log.contains("saved: score 2")) << "a failed write was logged as saved";
    // Back to a folder: the next change reads the file again and is written.
    fs::remove(folder_);
    fs::create_directories(folder_);
    ASSERT_TRUE(table.SaveScore(3));
    table.Flush();
    EXPECT_EQ(onDisk().score, 3);
}

TEST(SaveWriterOrder, WritesEveryTextInOrderOffTheCallingThreadAndFlushWaits) {
    std::mutex mutex;
    std::condition_variable released;
    bool open = false;
    std::vector<std::string> written;
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> offThread{true};
    SaveWriter writer(
        [&](const std::string& path, const std::string& text, const std::function<void()>& placed) {
            if (std::this_thread::get_id() == caller)
                offThread = false;
            std::unique_lock lock(mutex);
            released.wait(lock, [&] { return open; });
            written.push_back(path + "=" + text);
            placed();
            return path != "bad";
        });
    std::vector<std::string> finished;  // on the writer thread, read after Flush
    auto note = [&](std::string what) {
        return [&finished, what](bool ok) { finished.push_back(what + (ok ? "+" : "-")); };
    };
    // The first write is held: Put must not wait for it.
    writer.Put("a", "1", note("a1"));
    writer.Put("b", "1", note("b1"));
    writer.Put("a", "2", note("a2"));
    writer.Put("bad", "x", note("bad"));
    {
        std::lock_guard lock(mutex);
        open = true;
    }
    released.notify_all();
    writer.Flush();
    EXPECT_TRUE(offThread);
    EXPECT_EQ(written, (std::vector<std::string>{"a=1", "b=1", "a=2", "bad=x"}));
    EXPECT_EQ(finished, (std::vector<std::string>{"a1+", "b1+", "a2+", "bad+"}))
        << "placed counts as written";
}

}  // namespace
}  // namespace storage_testing
