/*
 * Checks how a finished or skipped level reaches the save. The caller first moves _level on, sets
 * isNextOrScore and costTime, and then calls setNextLevel, which records the level before _level
 * in the records of the current mode. File and memory part ways here: the file gets the newly
 * opened level, while _baseData can lag one behind until GetGameData reads the save again.
 * LookADToReward takes the same path for a skipped level and moves _level itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/BasePlayerData.h"
#include "core/GameData.h"
#include "engine/core/EngineLog.h"
#include "tests/core/GameDataFixture.h"
#include "tests/support/LogCapture.h"

using game_data_testing::GameDataTest;
namespace fs = std::filesystem;
using testing_support::LogCapture;

namespace {

using Records = BasePlayerData::LevelList;

// Pairs of level and best time in seconds. Four levels done goes with an open level of 5, the
// starting point of most cases below.
const Records kFourDone{{1, 60}, {2, 50}, {3, 40}, {4, 90}};

TEST(GameDataInstanceTest, OneStateForTheProcessWithTheValuesOfAFreshStart) {
    // The instance is shared by the whole process, so these checks hold only while no earlier test
    // in the same run has changed it.
    GameData& state = GameData::instance();
    EXPECT_EQ(&state, &GameData::instance());
    EXPECT_EQ(state.gameMoude, 1);
    EXPECT_EQ(state.nowLevel(), 1);
    EXPECT_EQ(state.costTime, 0);
    EXPECT_EQ(state._Difficulty, 1);
    EXPECT_EQ(state.adType, 0);
    EXPECT_FALSE(state.isNextOrScore || state._LookAdJoin || state._bADLevel ||
                 state._bSuccessADLv);
    EXPECT_FALSE(state._baseData || state._norLevelData || state._speLevelData ||
                 state._handLevelData);
    // The live board exists from the start as an empty grid, whereas the answer stays null until
    // something is solved.
    ASSERT_NE(state.nowSudoku, nullptr);
    EXPECT_EQ(*state.nowSudoku, Grid{});
    EXPECT_EQ(state.ansSudoku, nullptr);
    EXPECT_EQ(state.levelCount(), 0);
}

TEST_F(GameDataTest, GetGameDataLoadsSaveAndTablesAndMakesANewSave) {
    // The entry has no cell values and still counts as a level, because the count goes by entries,
    // not by boards that can be built.
    putTable("Config/speLevelData", R"({"initLevelData":[{"Difficulty":1,"levelData":[]}]})");
    data().GetGameData();
    EXPECT_EQ(data()._baseData, BasePlayerData());
    EXPECT_EQ(saved(), BasePlayerData());
    EXPECT_EQ(data().speLevelCount(), 1);

    // The save is changed behind the object's back. A second GetGameData must take the file's
    // record over the one in memory.
    BasePlayerData later;
    later.nowLevel = 4;
    putSave(later);
    data().GetGameData();
    EXPECT_EQ(data()._baseData, later);
}

// The board screen's win: isNextOrScore set, the level advanced, then recorded.
TEST_F(GameDataTest, FirstClassicWinOpensLevelTwoInTheFileOnly) {
    data().GetGameData();
    data().isNextOrScore = true;
    data().costTime = 75;
    // _level goes from 1 to 2 before the call, so the 75 seconds are filed under level 1.
    data()._level += 1;
    data().setNextLevel();

    EXPECT_EQ(data().nowLevel(), 2);
    EXPECT_EQ(saved().nowLevel, 2);
    EXPECT_EQ(saved().levelData, (Records{{1, 75}}));
    EXPECT_EQ(data()._baseData->nowLevel, 1) << "in step again only after GetGameData";
    data().GetGameData();
    EXPECT_EQ(data()._baseData->nowLevel, 2);
}

// One case for setNextLevel: the progress before, what the caller leaves in GameData, and then
// what file and memory must hold. The file keeps the higher of nowLevel and level. Memory becomes
// level - 1 when level is at least nowLevel, and otherwise stays: 5 and 6 give 6 in the file and 5
// in memory, 5 and 3 leave both at 5.
struct Progress {
    // Also the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    int mode;
    int nowLevel;  // before, in the file and in memory
    Records records;
    int level;  // _level as the caller leaves it: the level after the recorded one
    bool isNextOrScore;
    int costTime;
    int fileNowLevel;
    Records fileRecords;
    int memoryNowLevel;
};

// GoogleTest finds this through the namespace of Progress and prints the name on failure instead
// of the raw bytes of the struct.
void PrintTo(const Progress& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from GoogleTest's Test, so the parameter comes in through the
// interface class alone. TestWithParam would bring in a second Test base.
class GameDataProgressTest : public GameDataTest, public ::testing::WithParamInterface<Progress> {};

TEST_P(GameDataProgressTest, RecordsTheLevelBeforeTheCurrentOne) {
    const Progress& c = GetParam();
    BasePlayerData start;
    *start.NowLevelOf(c.mode) = c.nowLevel;
    *start.RecordsOf(c.mode) = c.records;
    // Without the mark, so the test sees that the file is written again.
    std::ofstream(save(), std::ios::binary) << start.ToJsonText();
    data().GetGameData();

    data().gameMoude = c.mode;
    data()._level = c.level;
    data().isNextOrScore = c.isNextOrScore;
    data().costTime = c.costTime;
    data().setNextLevel();

    BasePlayerData after = saved();
    EXPECT_EQ(*after.NowLevelOf(c.mode), c.fileNowLevel);
    EXPECT_EQ(*after.RecordsOf(c.mode), c.fileRecords);
    EXPECT_EQ(*data()._baseData->NowLevelOf(c.mode), c.memoryNowLevel);
    EXPECT_EQ(data().nowLevel(), c.level);
    // A result in one mode must leave the other two as new: level 1 open and no list of records at
    // all.
    for (int other = 0; other <= 2; ++other) {
        if (other == c.mode)
            continue;
        EXPECT_EQ(*after.NowLevelOf(other), 1) << "mode " << other;
        EXPECT_FALSE(after.RecordsOf(other)->has_value()) << "mode " << other;
    }
}

// The recorded level is one below the case's level: with level 3 it is level 2, whose 50 improves
// to 30 but is not replaced by 80. Without a win an existing time stays, and a level that had no
// record gets 0, meaning done without a time.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameDataProgressTest,
    ::testing::Values(
        // The last open level won again: recorded as new, its best time improved.
        Progress{"LastOpenLevelWonAgain", 1, 5, kFourDone, 5, true, 70, 5,
                 Records{{1, 60}, {2, 50}, {3, 40}, {4, 70}}, 4},
        Progress{"EarlierLevelWonAgain", 1, 5, kFourDone, 3, true, 30, 5,
                 Records{{1, 60}, {2, 30}, {3, 40}, {4, 90}}, 5},
        Progress{"EarlierLevelWonAgainSlower", 1, 5, kFourDone, 3, true, 80, 5, kFourDone, 5},
        // A lost game's time is no best time, however short.
        Progress{"EarlierLevelLostAndSkipped", 1, 5, kFourDone, 3, false, 30, 5, kFourDone, 5},
        Progress{"LastOpenLevelLostAndSkipped", 1, 5, kFourDone, 5, false, 30, 5, kFourDone, 4},
        // The level list's video opens locked level 6: level 5 counts as done.
        Progress{"LockedLevelOpenedByVideo", 1, 5, kFourDone, 6, false, 0, 6,
                 Records{{1, 60}, {2, 50}, {3, 40}, {4, 90}, {5, 0}}, 5},
        Progress{"SimpleModeFirstWin", 0, 1, Records{}, 2, true, 33, 2, Records{{1, 33}}, 1},
        Progress{"HardModeWin", 2, 3, Records{{1, 100}, {2, 200}}, 4, true, 150, 4,
                 Records{{1, 100}, {2, 200}, {3, 150}}, 3}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(GameDataTest, NothingIsRecordedWithoutALevelBeforeOrForAnUnknownMode) {
    putSave(BasePlayerData());
    data().GetGameData();
    const std::string before = bytes(save());
    LogCapture log;

    // At level 1 there is no level before it to record. At level 3 there is one, but mode 4 has no
    // records to put it in. Both calls log one error and leave the file byte for byte the same.
    data()._level = 1;
    data().setNextLevel();
    data()._level = 3;
    data().gameMoude = 4;
    data().setNextLevel();

    EXPECT_EQ(bytes(save()), before);
    EXPECT_EQ(data()._baseData, BasePlayerData());
    EXPECT_EQ(log.messages(engine::LogType::Error).size(), 2u);
}

TEST_F(GameDataTest, SkipVideoRecordsTheLostLevelWithoutATimeAndMovesToTheNext) {
    BasePlayerData start;
    start.nowLevel = 7;
    start.levelData = Records{{1, 60}, {2, 50}, {3, 40}, {4, 90}, {5, 80}, {6, 70}};
    putSave(start);
    // Level 8 exists: there is a board to open on it.
    putTable("Config/norLevelData",
             game_data_testing::TableOf(std::vector<Grid>(static_cast<std::size_t>(8))));
    data().GetGameData();

    data()._level = 7;
    // This time must not show up anywhere: isNextOrScore is false, so level 7 is recorded with 0
    // instead.
    data().costTime = 123;
    data().isNextOrScore = false;
    EXPECT_TRUE(data().LookADToReward());

    EXPECT_EQ(data()._level, 8);
    EXPECT_EQ(data().nowLevel(), 8);
    BasePlayerData expected = start;
    expected.nowLevel = 8;
    expected.levelData->push_back({7, 0});
    EXPECT_EQ(saved(), expected);
    EXPECT_EQ(data()._baseData->nowLevel, 7);
    // The last level of the table has no board after it.
    data()._level = 8;
    // The table has eight levels, so there is no level 9 to move to and the call reports false.
    EXPECT_FALSE(data().LookADToReward());
}

}  // namespace
