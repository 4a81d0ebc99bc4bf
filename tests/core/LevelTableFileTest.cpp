/*
 * Exercises WriteTextFileAtomic and ReadTextFile on real files, each test in its own temporary
 * folder. Files are prepared and inspected with plain binary streams rather than with the
 * functions under test, so a byte order mark added or dropped by one side cannot be hidden by the
 * other. Counting the folder's entries afterwards shows whether a temporary file was left behind.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/TextFile.h"
#include "tests/support/LogCapture.h"

namespace fs = std::filesystem;

namespace {

class LevelTableFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Test name plus process id keeps tests that run in parallel processes out of each other's
        // folder; removing it first clears what a crashed run with the same id left.
        _dir = fs::temp_directory_path() /
               (std::string("shudu-jsonfile-") + info->name() + "-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    std::string path(const char* name) const { return (_dir / name).string(); }

    static std::string bytesOf(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    static void put(const std::string& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // A default-constructed iterator marks the end. The count does not descend, so a folder with
    // files in it counts as one entry.
    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(_dir), {}));
    }

    fs::path _dir;
};

TEST_F(LevelTableFileTest, WritesWithOrWithoutByteOrderMark) {
    const std::string text = "{\"initLevelData\":[]}\n简单";
    ASSERT_TRUE(WriteTextFileAtomic(path("a.json"), text, true));
    EXPECT_EQ(bytesOf(path("a.json")), "\xEF\xBB\xBF" + text);
    ASSERT_TRUE(WriteTextFileAtomic(path("b.json"), text, false));
    EXPECT_EQ(bytesOf(path("b.json")), text);
    EXPECT_EQ(entries(), 2u);  // no temporary file is left behind
}

TEST_F(LevelTableFileTest, ReadingSkipsOneLeadingMarkOnly) {
    put(path("bom.json"), "\xEF\xBB\xBF{}");
    put(path("plain.json"), "{}");
    put(path("twice.json"), "\xEF\xBB\xBF\xEF\xBB\xBF{}");
    put(path("empty.json"), "");
    EXPECT_EQ(ReadTextFile(path("bom.json")), "{}");
    EXPECT_EQ(ReadTextFile(path("plain.json")), "{}");
    // Just the first mark is stripped; the second stays as three bytes of text.
    EXPECT_EQ(ReadTextFile(path("twice.json")), "\xEF\xBB\xBF{}");
    EXPECT_EQ(ReadTextFile(path("empty.json")), "");
}

TEST_F(LevelTableFileTest, MissingOrUnreadableIsNoText) {
    EXPECT_EQ(ReadTextFile(path("missing.json")), std::nullopt);
    EXPECT_EQ(ReadTextFile(_dir.string()), std::nullopt);
}

TEST_F(LevelTableFileTest, ReplacesTheWholeFileAndKeepsItsPermissions) {
    // The old content is longer than the new, so bytes surviving from it would show up in the
    // comparison.
    put(path("save.json"), std::string(500, 'x'));
    ::chmod(path("save.json").c_str(), 0600);
    ASSERT_TRUE(WriteTextFileAtomic(path("save.json"), "{}", true));
    EXPECT_EQ(bytesOf(path("save.json")), "\xEF\xBB\xBF{}");
    struct stat st {};
    ASSERT_EQ(::stat(path("save.json").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(LevelTableFileTest, FailedWriteLeavesWhatWasThere) {
    testing_support::LogCapture log;
    EXPECT_FALSE(WriteTextFileAtomic(path("no/such/folder/a.json"), "{}", true));
    // A folder in the file's place cannot be replaced by a file.
    fs::create_directories(_dir / "taken");
    put(path("taken/keep.json"), "keep");
    EXPECT_FALSE(WriteTextFileAtomic(path("taken"), "{}", true));
    EXPECT_EQ(bytesOf(path("taken/keep.json")), "keep");
    // The one entry is the folder "taken" itself, and each of the two failed writes logs one
    // error.
    EXPECT_EQ(entries(), 1u);
    EXPECT_EQ(log.messages(engine::LogType::Error).size(), 2u);
}

}  // namespace
