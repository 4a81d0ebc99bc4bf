/*
 * Runs GameData on the real storage platform inside a temporary folder, to show that the engine's
 * two paths lead to the right places. The save lands under the persistent data path and level
 * tables are read from Config under the content path. Both paths are set before the ConfigTable is
 * built.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/ConfigTable.h"
#include "core/GameData.h"
#include "engine/core/Application.h"
#include "shell/ShellPlatform.h"
#include "tests/support/LogCapture.h"

namespace fs = std::filesystem;

namespace {

// The engine's folders: the save in the persistent data folder, level tables
// in the packaged content.
class GameDataStorageTest : public ::testing::Test {
protected:
    GameDataStorageTest() {
        std::string pattern = (fs::temp_directory_path() / "shudu-storage-XXXXXX").string();
        // mkdtemp writes the unique name over the six X characters in place, so it needs a
        // writable string.
        root_ = mkdtemp(pattern.data());
        fs::create_directories(root_ / "content" / "Config");
        engine::Application::SetPersistentDataPath((root_ / "data").string());
        engine::Application::SetStreamingAssetsPath((root_ / "content").string());
    }
    ~GameDataStorageTest() override {
        // The paths belong to the process, so they are reset before the folder goes away and later
        // tests do not inherit them.
        engine::Application::SetPersistentDataPath("");
        engine::Application::SetStreamingAssetsPath("");
        fs::remove_all(root_);
    }

    fs::path root_;
};

TEST_F(GameDataStorageTest, SaveGoesToTheDataFolderAndTablesComeFromContent) {
    const std::string nor = R"({"initLevelData":[{"Difficulty":2,"levelData":[]}]})";
    std::ofstream(root_ / "content" / "Config" / "norLevelData.json") << nor;

    ConfigTable table(StoragePlatform());
    EXPECT_EQ(fs::path(table.jsonPath), root_ / "data" / "localData.json");
    EXPECT_EQ(fs::path(table.volumePath), root_ / "data" / "Volume.json");
    EXPECT_EQ(table.ReadNorLevelData(), nor);

    testing_support::LogCapture log;
    GameData data(table);
    data.GetGameData();
    table.Flush();  // the game's platform writes on the writer thread
    EXPECT_TRUE(fs::exists(root_ / "data" / "localData.json"));
    EXPECT_EQ(data.levelCount(), 1);
    EXPECT_EQ(data.speLevelCount(), 0) << "not in the content";
}

}  // namespace
