/*
 * Exercises one GameData per test on boards cut from a single solved grid: writing cells, picking
 * a level out of the mode's table, solving, checking the rules and paying for hints. Level tables
 * go in with putTable and are seen from the next GetGameData on, so most tests write a table or
 * save first, load, then ask. Two grids carry the state: nowSudoku is the live board that
 * GetLevelData replaces, and ansSudoku is the answer that Filled_try sets and getTips reads. Rows
 * passed to setSudoku and getTips are screen rows, counted from the bottom, while the grids are
 * indexed from the top.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/SudokuSolver.h"
#include "engine/core/EngineLog.h"
#include "tests/core/GameDataFixture.h"
#include "tests/core/SolverReference.h"
#include "tests/support/LogCapture.h"

using game_data_testing::GameDataTest;
using game_data_testing::Solution;
using game_data_testing::TableOf;
using testing_support::LogCapture;

namespace {

// The grid comes in by value, so the caller's grid stays as it was. The value is not checked,
// which lets a test plant an illegal one such as 12.
Grid WithCell(Grid g, int row, int col, int32_t v) {
    g[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = v;
    return g;
}

// Empties whole rows, 0 being the empty cell. Blanking a different row in each puzzle also makes
// boards that can be told apart after loading.
Grid Blanked(Grid g, int firstRow, int rows) {
    for (int r = firstRow; r < firstRow + rows; ++r)
        g[static_cast<std::size_t>(r)].fill(0);
    return g;
}

TEST(GameDataRowsTest, ScreenRowsRunBottomUp) {
    struct Case {
        int screen;
        int board;
    };
    // The board row is 8 minus the screen row: 3 gives 5, and the middle row 4 maps to itself.
    for (Case c : {Case{0, 8}, Case{8, 0}, Case{3, 5}, Case{4, 4}}) {
        EXPECT_EQ(GameData::LocalToRowLogic(c.screen), c.board) << "screen row " << c.screen;
    }
}

// The arguments are value, screen row, column, so (5, 0, 3) lands in board row 8, column 3.
// Writing 0 empties the cell again.
TEST_F(GameDataTest, SetSudokuWritesTheBoardRowOfTheScreenRow) {
    data().setSudoku(5, 0, 3);
    EXPECT_EQ((*data().nowSudoku)[8][3], 5);
    data().setSudoku(0, 0, 3);
    EXPECT_EQ((*data().nowSudoku)[8][3], 0);
    data().setSudoku(7, 8, 0);
    EXPECT_EQ((*data().nowSudoku)[0][0], 7);

    // Each of the five calls breaks exactly one bound: row 9, row -1, column 9, value 10 and value
    // -1. A refused write must leave the board alone and log one error, hence five.
    const Grid before = *data().nowSudoku;
    LogCapture log;
    data().setSudoku(4, 9, 0);
    data().setSudoku(4, -1, 0);
    data().setSudoku(4, 0, 9);
    data().setSudoku(10, 0, 0);
    data().setSudoku(-1, 0, 0);
    EXPECT_EQ(*data().nowSudoku, before);
    EXPECT_EQ(log.messages(engine::LogType::Error).size(), 5u);
}

TEST_F(GameDataTest, GetLevelDataLoadsAFreshLiveBoardOrNone) {
    const Grid third = Blanked(Solution(), 0, 2);
    // Difficulties count up from 7, so the three levels carry 7, 8 and 9. Levels are asked for by
    // a number starting at 1, which makes level 3 the last entry, with difficulty 9.
    putTable("Config/norLevelData",
             TableOf({Blanked(Solution(), 0, 1), Blanked(Solution(), 3, 1), third}, 7));
    data().GetGameData();
    ASSERT_EQ(data().levelCount(), 3);

    // Holding the old board keeps its memory in use, so the new board cannot get the same address
    // and the inequality below proves a real replacement.
    std::shared_ptr<Grid> held = data().nowSudoku;
    std::shared_ptr<Grid> board = data().GetLevelData(3);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board, data().nowSudoku) << "the caller holds the live board itself";
    EXPECT_NE(board, held);
    EXPECT_EQ(*board, third);
    EXPECT_EQ(data()._Difficulty, 9);

    // One number past the end and two below the first level. Each gives null and leaves an empty
    // live board, while _Difficulty keeps the value of the last level that did load.
    for (int missing : {4, 0, -3}) {
        EXPECT_EQ(data().GetLevelData(missing), nullptr) << "level " << missing;
        EXPECT_EQ(*data().nowSudoku, Grid{}) << "level " << missing;
    }
    EXPECT_EQ(*board, third) << "an old board is replaced, never cleared";
    EXPECT_EQ(data()._Difficulty, 9);
}

// Value i of an entry belongs to row i / 9, column i % 9: index 9 is (1, 0), index 1 is (0, 1) and
// index 80 is (8, 8). Swapping rows and columns would exchange the 7 and the 3.
TEST_F(GameDataTest, EntryIsReadRowByRow) {
    BaseLevelData table;
    table.initLevelData.push_back({3, std::vector<int32_t>(81, 0)});
    table.initLevelData[0].levelData[9] = 7;
    table.initLevelData[0].levelData[1] = 3;
    table.initLevelData[0].levelData[80] = 4;
    table.initLevelData[0].levelData.push_back(5);  // values beyond the board are ignored
    putTable("Config/norLevelData", table);
    data().GetGameData();

    // GetNowLevelData counts entries from 0, unlike GetLevelData, where the same entry is level 1.
    std::optional<Grid> g = data().GetNowLevelData(0);
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ((*g)[1][0], 7);
    EXPECT_EQ((*g)[0][1], 3);
    EXPECT_EQ((*g)[8][8], 4);
    EXPECT_EQ((*g)[0][0], 0);
}

// The tables differ both in length (1, 2 and 3 entries) and in the blanked row, so a mix-up
// between modes shows in the counts as well as in the boards.
TEST_F(GameDataTest, EachModeReadsItsOwnTable) {
    const Grid nor = Blanked(Solution(), 0, 1);
    const Grid spe = Blanked(Solution(), 4, 1);
    const Grid hard = Blanked(Solution(), 8, 1);
    putTable("Config/norLevelData", TableOf({nor}));
    putTable("Config/speLevelData", TableOf({spe, spe}));
    putTable("Config/hardLevelData", TableOf({hard, hard, hard}));
    data().GetGameData();
    EXPECT_EQ(data().levelCount(), 1);
    EXPECT_EQ(data().speLevelCount(), 2);
    EXPECT_EQ(data().HardLevelCount(), 3);

    struct Case {
        int mode;
        Grid expected;
    };
    // gameMoude has to be set before GetLevelData, which picks the table by it: 1 reads nor, 0
    // reads spe and 2 reads hard.
    for (const Case& c : {Case{1, nor}, Case{0, spe}, Case{2, hard}}) {
        data().gameMoude = c.mode;
        std::shared_ptr<Grid> board = data().GetLevelData(1);
        ASSERT_NE(board, nullptr) << "mode " << c.mode;
        EXPECT_EQ(*board, c.expected) << "mode " << c.mode;
    }
}

// An all-empty board would pass for a level that exists and play as one.
TEST_F(GameDataTest, UnknownModeOrDamagedEntryHasNoLevel) {
    // Level 1 is sound, level 2 is one value short, and level 3 has the right length but holds a
    // 12.
    BaseLevelData table = TableOf({Solution()});
    table.initLevelData.push_back({1, std::vector<int32_t>(80, 0)});
    table.initLevelData.push_back(InitLevelData::FromGrid(WithCell(Solution(), 2, 2, 12), 1));
    putTable("Config/norLevelData", table);
    data().GetGameData();
    LogCapture log;

    EXPECT_EQ(data().GetLevelData(2), nullptr) << "81 values needed";
    EXPECT_EQ(data().GetLevelData(3), nullptr) << "cell values are 0-9";
    // Level 1 is valid in the nor table, so the null that follows can only come from the unknown
    // mode.
    data().gameMoude = 3;
    EXPECT_EQ(data().GetLevelData(1), nullptr);
    EXPECT_EQ(*data().nowSudoku, Grid{});
    EXPECT_EQ(log.messages(engine::LogType::Error).size(), 3u);
}

// Covers both ways to have no table: nor is cut off in the middle of its JSON, and spe is not
// there at all. Both count 0 levels and neither hands out a board.
TEST_F(GameDataTest, MissingOrBrokenTableLeavesItsModeWithoutLevels) {
    putTable("Config/norLevelData", "{\"initLevelData\": [");
    LogCapture log;
    data().GetGameData();
    EXPECT_EQ(data().levelCount(), 0);
    EXPECT_EQ(data().speLevelCount(), 0);
    EXPECT_FALSE(data()._norLevelData.has_value());
    EXPECT_EQ(data().GetLevelData(1), nullptr);
    data().gameMoude = 0;
    EXPECT_EQ(data().GetLevelData(1), nullptr);
    EXPECT_FALSE(log.messages(engine::LogType::Error).empty());
}

// The start screen loads the save but shows no levels: a table is read when
// first used, once, and a broken one is reported then.
TEST_F(GameDataTest, TablesAreReadOnFirstUseOnce) {
    putTable("Config/norLevelData", "{\"initLevelData\": [");
    putTable("Config/hardLevelData", TableOf({Solution()}));
    LogCapture log;
    data().GetGameData();
    EXPECT_TRUE(log.messages(engine::LogType::Error).empty());
    EXPECT_EQ(data().levelCount(), 0);
    // How many errors one broken read logs is left open. The test takes that number as its unit
    // and checks that it stays the same on a second use and doubles after a reload.
    const std::size_t reported = log.messages(engine::LogType::Error).size();
    EXPECT_GT(reported, 0u);
    EXPECT_FALSE(data().levelTableReady());
    EXPECT_EQ(data().levelCount(), 0);
    EXPECT_EQ(log.messages(engine::LogType::Error).size(), reported) << "read once";

    // levelTableReady answers for the current mode, so the broken nor table does not affect mode
    // 2.
    data().gameMoude = 2;
    EXPECT_TRUE(data().levelTableReady());
    EXPECT_EQ(data().HardLevelCount(), 1);
    data().GetGameData();
    EXPECT_EQ(data().levelCount(), 0);
    EXPECT_EQ(log.messages(engine::LogType::Error).size(), 2 * reported)
        << "GetGameData reads the tables again";
}

TEST_F(GameDataTest, SolvingACompleteGridMakesThatGridTheAnswer) {
    // The grid has no empty cell, so solving must succeed without changing it. Comparing the
    // pointers shows that the answer shares the caller's grid.
    auto grid = std::make_shared<Grid>(Solution());
    EXPECT_TRUE(data().Filled_try(grid, 0, 0));
    EXPECT_EQ(data().ansSudoku, grid) << "no copy is made";
    EXPECT_EQ(*grid, Solution());
}

TEST_F(GameDataTest, SeveralSolutionsGiveTheFirstInSearchOrder) {
    // Rows 0 and 2 swapped: still solved, but no longer the first solution
    // of its top band once that band is emptied.
    Grid solved = Solution();
    std::swap(solved[0], solved[2]);
    const Grid puzzle = Blanked(solved, 0, 3);
    // These checks guard the test itself: the puzzle must be ambiguous, and the first solution
    // found by the reference solver must differ from the swapped grid. Otherwise a solver
    // returning the wrong one of several solutions could pass.
    ASSERT_GE(SudokuSolver::CountSolutions(puzzle, 2), 2);
    Grid expected = puzzle;
    ASSERT_TRUE(reference::Filled_try(expected, 0, 0));
    ASSERT_NE(expected, solved);

    auto grid = std::make_shared<Grid>(puzzle);
    EXPECT_TRUE(data().Filled_try(grid, 0, 0));
    EXPECT_EQ(*grid, expected);
    EXPECT_EQ(data().ansSudoku, grid);
}

TEST_F(GameDataTest, UnsolvablePuzzleChangesNeitherGridNorAnswer) {
    // A successful solve comes first, so there is an answer that the failed ones below could
    // spoil.
    auto first = std::make_shared<Grid>(Blanked(Solution(), 4, 1));
    ASSERT_TRUE(data().Filled_try(first, 0, 0));

    // Row 0 lacks only a 9, and column 8 already has one.
    Grid puzzle{};
    for (int c = 0; c < 8; ++c)
        puzzle[0][static_cast<std::size_t>(c)] = c + 1;
    puzzle[1][8] = 9;
    auto grid = std::make_shared<Grid>(puzzle);
    EXPECT_FALSE(data().Filled_try(grid, 0, 0));
    EXPECT_EQ(*grid, puzzle);
    EXPECT_EQ(data().ansSudoku, first);
    EXPECT_EQ(*first, Solution());

    // A null grid fails like an unsolvable one and also keeps the earlier answer.
    LogCapture log;
    EXPECT_FALSE(data().Filled_try(nullptr, 0, 0));
    EXPECT_EQ(data().ansSudoku, first);
}

TEST(GameDataRulesTest, DigitInABoxExcludesItFromTheWholeBox) {
    Grid g{};
    g[0][2] = 5;
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            // The cell holding the 5 counts as seen too: checkCor does not exempt the cell it is
            // asked about. Digit 4 is nowhere on the board, so it is allowed in all 81 cells.
            const bool seen = r == 0 || c == 2 || (r < 3 && c < 3);
            EXPECT_EQ(GameData::checkCor(r, c, 5, g), !seen) << r << ", " << c;
            EXPECT_TRUE(GameData::checkCor(r, c, 4, g)) << r << ", " << c;
        }
    }
    EXPECT_FALSE(GameData::checkCor(9, 0, 4, g));
    EXPECT_FALSE(GameData::checkCor(0, -1, 4, g));
}

// For cell (3, 1) the three digits placed here rule out 1, 2 and 3, leaving 4 as the lowest. With
// 4 and 6 already tried the next is 5, and with 4 to 9 tried there is none, reported as -1. Zeros
// in the tried list are unused slots.
TEST(GameDataRulesTest, CandidateIsTheLowestAllowedDigitNotYetTried) {
    Grid g{};
    g[7][1] = 1;  // column
    g[3][8] = 2;  // row
    g[5][2] = 3;  // box
    EXPECT_EQ(GameData::Get_a_number(g, 3, 1, {}), 4);
    EXPECT_EQ(GameData::Get_a_number(g, 3, 1, {4, 6, 0, 0, 0, 0, 0, 0, 0}), 5);
    EXPECT_EQ(GameData::Get_a_number(g, 3, 1, {4, 5, 6, 7, 8, 9, 0, 0, 0}), -1);
    EXPECT_EQ(GameData::Get_a_number(g, 0, 0, {}), 1);
    EXPECT_EQ(GameData::Get_a_number(g, 8, 0, {}), 2) << "the 1 shares its box";
}

TEST_F(GameDataTest, CheckNextLevelIsFalseWhileAnyCellIsEmpty) {
    *data().nowSudoku = Solution();
    EXPECT_TRUE(data().checkNextLevel());
    // Each cell is emptied in turn on an otherwise full board, so a check that skipped even one
    // cell would fail here.
    for (int i = 0; i < kGridCells; ++i) {
        *data().nowSudoku = Solution();
        CellAt(*data().nowSudoku, i) = 0;
        EXPECT_FALSE(data().checkNextLevel()) << "cell " << i;
    }
}

TEST_F(GameDataTest, GetTipsChargesTenPointsAndSavesThemAtOnce) {
    BasePlayerData start;
    start.score = 5;
    start.nowLevel = 3;
    putSave(start);
    data().GetGameData();
    // Solving fills the blanked row 8 in place, which is the row the first hint reads: screen row
    // 0, column 3 is board (8, 3).
    auto answer = std::make_shared<Grid>(Blanked(Solution(), 8, 1));
    ASSERT_TRUE(data().Filled_try(answer, 0, 0));

    EXPECT_EQ(data().getTips(0, 3), Solution()[8][3]);
    // The price is taken even when the score cannot cover it: 5 becomes -5, then -15.
    EXPECT_EQ(data()._baseData->score, -5);
    // Comparing the whole record shows that a hint changes nothing in the save but the score.
    BasePlayerData expected = start;
    expected.score = -5;
    EXPECT_EQ(saved(), expected);

    EXPECT_EQ(data().getTips(8, 0), Solution()[0][0]);
    EXPECT_EQ(saved().score, -15);
}

TEST_F(GameDataTest, GetTipsWithoutAnAnswerGivesNothingAndChargesNothing) {
    data().GetGameData();
    LogCapture log;
    EXPECT_EQ(data().getTips(0, 0), 0);
    // From here an answer exists, so the two calls below fail on their coordinates alone. With the
    // first call that makes three errors, and the score stays at a new save's 100.
    auto answer = std::make_shared<Grid>(Solution());
    ASSERT_TRUE(data().Filled_try(answer, 0, 0));
    EXPECT_EQ(data().getTips(9, 0), 0);
    EXPECT_EQ(data().getTips(0, 9), 0);
    EXPECT_EQ(data()._baseData->score, 100);
    EXPECT_EQ(saved().score, 100);
    EXPECT_EQ(log.messages(engine::LogType::Error).size(), 3u);
}

// No GetGameData has run, so the hint must load the save before charging it: 40 becomes 30.
// Charging a new record would leave 90 and wipe out the player's progress.
TEST_F(GameDataTest, GetTipsBeforeTheSaveWasLoadedChargesTheSaveOnDisk) {
    BasePlayerData start;
    start.score = 40;
    putSave(start);
    auto answer = std::make_shared<Grid>(Solution());
    ASSERT_TRUE(data().Filled_try(answer, 0, 0));
    LogCapture log;
    data().getTips(0, 0);
    EXPECT_EQ(saved().score, 30);
}

}  // namespace
