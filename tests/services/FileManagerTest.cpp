/*
 * Checks path joining, the folders FileManager sets up on first use, and folder creation. The
 * paths are static members filled when the singleton is created, so a test that needs them fresh
 * disposes of the manager after the fixture has set the application paths, then calls Instance
 * again.
 */
#include "diagnostics/FileManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using Velkor::Framework::Utility::FileManager;

TEST(FileManagerCombinePath, PutsOneSlashBetweenTheParts) {
    struct Case {
        const char* path1;
        const char* path2;
        const char* expected;
    };
    // One slash is dropped from the end of the first part and one from the start of the second,
    // then a single slash joins them. So "a/" and "//b" give "a//b", because the extra slash
    // stays. An empty first part adds no slash, while an empty second part still leaves "a/".
    const Case cases[] = {
        {"a", "/b", "a/b"}, {"a/", "b", "a/b"},  {"", "b", "b"},  {"a/", "//b", "a//b"},
        {"a", "b", "a/b"},  {"a/", "/b", "a/b"}, {"", "/b", "b"}, {"a", "", "a/"},
        {"/", "/x", "/x"},  {"", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileManager::CombinePath(c.path1, c.path2), c.expected)
            << '"' << c.path1 << "\" + \"" << c.path2 << '"';
}

class FileManagerTest : public services_test::ServicesTest {
protected:
    FileManagerTest() {
        engine::Application::SetTemporaryCachePath((data.path() / "cache").string());
    }
    // The manager is disposed of before the cache path is cleared, so the next user creates one
    // that reads the paths anew.
    ~FileManagerTest() override {
        if (FileManager::HasInstance())
            FileManager::Instance().Dispose();
        engine::Application::SetTemporaryCachePath("");
    }
};

TEST_F(FileManagerTest, FirstUseReadsTheFoldersAndMakesCacheAndUpdateFolders) {
    // A manager left from earlier would keep its old paths, and Instance would not read them
    // again.
    if (FileManager::HasInstance())
        FileManager::Instance().Dispose();
    // Removed first, so that finding the folder below proves that the manager made it.
    std::filesystem::remove_all(data.path() / "cache");
    FileManager::Instance();

    EXPECT_EQ(FileManager::m_cachePath, (data.path() / "cache").string());
    EXPECT_EQ(FileManager::m_updatePath, data.str() + "/RuntimeAssets/UpdateAssets");
    EXPECT_TRUE(FileManager::IsDirectoryExist(FileManager::m_cachePath));
    EXPECT_TRUE(FileManager::IsDirectoryExist(FileManager::GetIFSUpdatePath()));
    // The leading slash of the argument isn't doubled in the result.
    EXPECT_EQ(FileManager::GetIFSUpdatePath("/x.json"),
              data.str() + "/RuntimeAssets/UpdateAssets/x.json");
    EXPECT_EQ(FileManager::GetIFSWorkPath("XML/DefineConfig.xml"),
              engine::Application::streamingAssetsPath() + "/XML/DefineConfig.xml");
    EXPECT_TRUE(
        std::filesystem::is_regular_file(FileManager::GetIFSWorkPath("XML/DefineConfig.xml")));
}

TEST_F(FileManagerTest, CreateDirectoryIsTrueOnlyWhenItMadeTheFolder) {
    const std::string folder = (data.path() / "a" / "b").string();
    EXPECT_FALSE(FileManager::IsDirectoryExist(folder));
    // Makes the missing parent "a" along with "b".
    EXPECT_TRUE(FileManager::CreateDirectory(folder));
    EXPECT_TRUE(FileManager::IsDirectoryExist(folder));
    // False here means that the folder was already there, so callers can't take false alone as a
    // failure.
    EXPECT_FALSE(FileManager::CreateDirectory(folder));
    EXPECT_FALSE(FileManager::IsDirectoryExist(""));
}

}  // namespace
