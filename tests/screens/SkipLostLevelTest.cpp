#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/BasePlayerData.h"
#include "core/GameData.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/HeadlessRuntime.h"
#include "screens/RewardRouting.h"
#include "tests/core/GameDataFixture.h"

using game_data_testing::GameDataTest;
namespace fs = std::filesystem;

namespace {

struct SkipCase {
    int tableSize;
    const char* opened;
};

class SkipLostLevelTest : public GameDataTest, public ::testing::WithParamInterface<SkipCase> {};

// The loss popup's skip video on level 7: the board opens on level 8 when
// the table has it, the level list when level 7 was the last.
TEST_P(SkipLostLevelTest, OpensTheNextBoardOrTheLevelList) {
    BasePlayerData start;
    start.nowLevel = 7;
    start.levelData =
        BasePlayerData::LevelList{{1, 60}, {2, 50}, {3, 40}, {4, 90}, {5, 80}, {6, 70}};
    putSave(start);
    putTable("Config/norLevelData", game_data_testing::TableOf(std::vector<Grid>(
                                        static_cast<std::size_t>(GetParam().tableSize))));
    data().GetGameData();
    // Empty stand-ins for the screens, so only the scene switch is under test.
    const std::string content = engine::Application::streamingAssetsPath();
    fs::create_directories(folder_ / "content" / "scenes");
    for (const char* scene : {"GameScene", "SelectLevel", "Start"}) {
        std::ofstream(folder_ / "content" / "scenes" / (std::string(scene) + ".json"))
            << R"({"name":")" << scene << R"(","roots":[]})";
    }
    engine::Application::SetStreamingAssetsPath((folder_ / "content").string());
    engine::HeadlessRuntime runtime;
    ASSERT_TRUE(runtime.LoadScene("Start"));

    data()._level = 7;
    data().isNextOrScore = false;
    RewardRouting::SkipLostLevel(data());

    EXPECT_EQ(data().nowLevel(), 8);
    runtime.Step();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), GetParam().opened);
    engine::Application::SetStreamingAssetsPath(content);
}

INSTANTIATE_TEST_SUITE_P(Tables, SkipLostLevelTest,
                         ::testing::Values(SkipCase{8, "GameScene"}, SkipCase{7, "SelectLevel"}),
                         [](const ::testing::TestParamInfo<SkipCase>& param) {
                             return std::string(param.param.opened);
                         });

}  // namespace
