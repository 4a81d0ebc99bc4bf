/*
 * Checks how BaseLevelData turns JSON text into level tables and back, and how InitLevelData
 * converts between its flat cell list and a Grid. Two parameterized suites mark the border of what
 * Parse accepts: missing or null parts read as empty without an error, while values of a wrong
 * type reject the whole table with one logged error. Parsing does not check board size or digit
 * range; that is left to ToGrid, which returns no grid for an unusable level.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "core/BaseLevelData.h"
#include "tests/support/LogCapture.h"

namespace {

// Cell index is row * 9 + column, so index 9 is row 1, column 0 and index 80 is row 8, column 8.
// The three digits differ, so a reader that swapped rows and columns would put the 7 in the wrong
// cell.
std::vector<int32_t> rowMajor() {
    std::vector<int32_t> cells(81, 0);
    cells[0] = 5;
    cells[9] = 7;  // row 1, column 0
    cells[80] = 9;
    return cells;
}

TEST(LevelTableJsonTest, ReadsTheShippedShape) {
    nlohmann::json doc = {{"initLevelData",
                           {{{"Difficulty", 1523}, {"levelData", rowMajor()}},
                            {{"Difficulty", 2011}, {"levelData", std::vector<int>(81, 0)}}}}};
    auto table = BaseLevelData::Parse(doc.dump());
    ASSERT_TRUE(table);
    ASSERT_EQ(table->initLevelData.size(), 2u);
    EXPECT_EQ(table->initLevelData[0].Difficulty, 1523);
    EXPECT_EQ(table->initLevelData[1].Difficulty, 2011);
    auto grid = table->initLevelData[0].ToGrid();
    ASSERT_TRUE(grid);
    EXPECT_EQ((*grid)[0][0], 5);
    EXPECT_EQ((*grid)[1][0], 7);
    EXPECT_EQ((*grid)[8][8], 9);
}

// One text Parse must accept. The two "first" values describe the first level and are compared
// only when levels is above zero.
struct LenientCase {
    const char* name;
    const char* text;
    std::size_t levels;
    int32_t firstDifficulty;
    std::size_t firstCells;
};

class LevelTableLenientTest : public ::testing::TestWithParam<LenientCase> {};

TEST_P(LevelTableLenientTest, ReadsWhatIsMissingAsEmpty) {
    const LenientCase& c = GetParam();
    testing_support::LogCapture log;
    auto table = BaseLevelData::Parse(c.text);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->initLevelData.size(), c.levels);
    if (c.levels > 0) {
        EXPECT_EQ(table->initLevelData[0].Difficulty, c.firstDifficulty);
        EXPECT_EQ(table->initLevelData[0].levelData.size(), c.firstCells);
    }
    EXPECT_TRUE(log.messages(engine::LogType::Error).empty());
}

// The short lists here, such as two cells or one, are accepted on purpose: length matters first in
// ToGrid. A float without a fraction, such as 4.0, reads as the integer 4.
const LenientCase kLenientCases[] = {
    {"ByteOrderMark", "\xEF\xBB\xBF{\"initLevelData\":[{\"Difficulty\":3,\"levelData\":[1,2]}]}", 1,
     3, 2},
    {"MissingList", "{}", 0, 0, 0},
    {"NullList", "{\"initLevelData\":null}", 0, 0, 0},
    {"MissingDifficulty", "{\"initLevelData\":[{\"levelData\":[0]}]}", 1, 0, 1},
    {"NullLevelData", "{\"initLevelData\":[{\"Difficulty\":4,\"levelData\":null}]}", 1, 4, 0},
    {"WholeFloats", "{\"initLevelData\":[{\"Difficulty\":4.0,\"levelData\":[1.0]}]}", 1, 4, 1},
    {"UnknownKeysIgnored", "{\"x\":1,\"initLevelData\":[{\"levelID\":3,\"Difficulty\":2}]}", 1, 2,
     0},
};

INSTANTIATE_TEST_SUITE_P(Cases, LevelTableLenientTest, ::testing::ValuesIn(kLenientCases),
                         [](const auto& p) { return std::string(p.param.name); });

class LevelTableBrokenTest : public ::testing::TestWithParam<const char*> {};

// The second argument of Parse names the source, and the single error has to carry it so that a
// broken table can be traced to its file.
TEST_P(LevelTableBrokenTest, IsNoTableAndSaysWhy) {
    testing_support::LogCapture log;
    EXPECT_FALSE(BaseLevelData::Parse(GetParam(), "Config/norLevelData"));
    auto errors = log.messages(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Config/norLevelData"), std::string::npos);
}

// Together these cover text that is not JSON, a wrong type at each nesting depth, and numbers that
// do not fit: 3.5 has a fraction and 99999999999 exceeds the int32_t maximum of 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelTableBrokenTest,
    ::testing::Values("配置文件不存在，请检查配置。", "", "[1,2]", "{\"initLevelData\":{}}",
                      "{\"initLevelData\":[3]}", "{\"initLevelData\":[{\"Difficulty\":\"3\"}]}",
                      "{\"initLevelData\":[{\"Difficulty\":3.5}]}",
                      "{\"initLevelData\":[{\"levelData\":{\"a\":1}}]}",
                      "{\"initLevelData\":[{\"levelData\":[1,\"2\"]}]}",
                      "{\"initLevelData\":[{\"levelData\":[1,99999999999]}]}"));

TEST(LevelTableJsonTest, WritesTheKeysLetterForLetterOneLevelPerLine) {
    BaseLevelData table;
    table.initLevelData.push_back({1200, rowMajor()});
    table.initLevelData.push_back({-5, {}});
    const std::string text = table.ToJsonText();
    EXPECT_EQ(BaseLevelData::Parse(text), table);
    auto doc = nlohmann::json::parse(text);
    ASSERT_TRUE(doc.contains("initLevelData"));
    EXPECT_EQ(doc["initLevelData"][0]["Difficulty"], 1200);
    EXPECT_EQ(doc["initLevelData"][0]["levelData"].size(), 81u);
    EXPECT_EQ(doc["initLevelData"][0].size(), 2u);
    // Looks at the raw text, since parsing would hide the layout: each level starts on its own
    // line, indented by four spaces, with Difficulty first.
    EXPECT_NE(text.find("\n    {\"Difficulty\":1200,\"levelData\":[5,"), std::string::npos);
    EXPECT_EQ(BaseLevelData::Parse(BaseLevelData{}.ToJsonText()), BaseLevelData{});
}

struct GridCase {
    const char* name;
    std::vector<int32_t> cells;
    bool playable;
};

class LevelGridTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(LevelGridTest, OnlyWholeBoardsOfCellValuesBecomeGrids) {
    InitLevelData level{0, GetParam().cells};
    EXPECT_EQ(level.ToGrid().has_value(), GetParam().playable);
}

// A zeroed list with one value set; a position past the end leaves it all zero.
std::vector<int32_t> with(std::size_t size, std::size_t at, int32_t value) {
    std::vector<int32_t> cells(size, 0);
    if (at < size)
        cells[at] = value;
    return cells;
}

// The 42 at index 85 lies beyond the 81 cells that are used, so it does no harm, while 10 and -1
// inside the board fall outside 0 to 9 and prevent a grid.
INSTANTIATE_TEST_SUITE_P(Cases, LevelGridTest,
                         ::testing::Values(GridCase{"Exactly81", with(81, 0, 9), true},
                                           GridCase{"ExtraValuesIgnored", with(90, 85, 42), true},
                                           GridCase{"TooShort", with(80, 0, 1), false},
                                           GridCase{"Empty", {}, false},
                                           GridCase{"DigitTooLarge", with(81, 40, 10), false},
                                           GridCase{"Negative", with(81, 80, -1), false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(LevelGridTest, GridRoundTripsThroughALevel) {
    Grid g{};
    g[1][0] = 7;
    g[8][8] = 3;
    InitLevelData level = InitLevelData::FromGrid(g, 42);
    EXPECT_EQ(level.Difficulty, 42);
    ASSERT_EQ(level.levelData.size(), 81u);
    EXPECT_EQ(level.levelData[9], 7);
    EXPECT_EQ(level.ToGrid(), g);
}

}  // namespace
