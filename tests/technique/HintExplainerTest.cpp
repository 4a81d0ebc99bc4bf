#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BaseLevelData.h"
#include "core/SudokuSolver.h"
#include "framework/TextFile.h"
#include "technique/HintExplainer.h"
#include "technique/HintText.h"
#include "tools/levelgen/PuzzleText.h"

using namespace technique;

namespace {

using Kind = House::Kind;

Grid gridOf(std::string_view line) {
    return levelgen::ParsePuzzleLine(line).value();
}

// The board as a string of 81: the cells listed hold their digits.
std::string boardWith(std::initializer_list<std::pair<int, char>> cells) {
    std::string line(81, '.');
    for (auto [cell, digit] : cells)
        line[static_cast<std::size_t>(cell)] = digit;
    return line;
}

constexpr int at(int row, int col) {
    return row * 9 + col;
}

struct ExplainCase {
    const char* name;
    std::string board;
    int target;
    std::vector<Technique> techniques;  // every step kept, in order
    std::vector<House> houses;          // of the last step
    std::vector<int> causes;            // of the last step; empty: not checked
    int digit;
    std::string line;
};

const std::vector<ExplainCase>& explainCases() {
    static const std::vector<ExplainCase> cases{
        // Row 1, column 1 and box 1 hold every digit but 5.
        {"NakedSingle",
         boardWith({{at(0, 6), '1'},
                    {at(0, 7), '2'},
                    {at(0, 8), '3'},
                    {at(6, 0), '4'},
                    {at(7, 0), '6'},
                    {at(8, 0), '7'},
                    {at(1, 1), '8'},
                    {at(2, 2), '9'}}),
         at(0, 0),
         {Technique::NakedSingle},
         {{Kind::Row, 0}, {Kind::Column, 0}, {Kind::Box, 0}},
         {at(0, 6), at(0, 7), at(0, 8), at(6, 0), at(7, 0), at(8, 0), at(1, 1), at(2, 2)},
         5,
         "唯一余数：这一格只剩 5 可填"},
        // The 5s of six rows and two filled cells leave column 4 one place
        // for 5; the target's box and row still have three.
        {"HiddenSingleInAColumn",
         boardWith({{at(0, 0), '5'},
                    {at(2, 6), '5'},
                    {at(3, 1), '5'},
                    {at(5, 7), '5'},
                    {at(6, 2), '5'},
                    {at(8, 8), '5'},
                    {at(1, 3), '1'},
                    {at(7, 3), '2'}}),
         at(4, 3),
         {Technique::HiddenSingleLine},
         {{Kind::Column, 3}},
         {at(0, 0), at(2, 6), at(3, 1), at(5, 7), at(6, 2), at(8, 8)},
         5,
         "隐性唯一：第 4 列只有这一格能填 5"},
        // Box 1's 5 is locked in row 2, which takes 5 from box 3's row 2;
        // then the top right cell is box 3's last place for 5.
        {"PointingThenHiddenSingle",
         boardWith({{at(0, 0), '1'},
                    {at(0, 1), '2'},
                    {at(0, 2), '3'},
                    {at(2, 0), '4'},
                    {at(2, 1), '6'},
                    {at(2, 2), '7'},
                    {at(0, 6), '8'},
                    {at(0, 7), '9'},
                    {at(2, 6), '1'},
                    {at(2, 7), '2'},
                    {at(2, 8), '3'}}),
         at(0, 8),
         {Technique::Pointing, Technique::HiddenSingleBox},
         {{Kind::Box, 2}},
         {},
         5,
         "宫内唯一：先用 区块摒除 排除后，第 3 宫只有这一格能填 5"},
        // A shipped classic level: a naked pair in row 6 leaves the target one digit.
        {"NakedPairThenNakedSingle",
         "....9.2..574..3......6...5..2......14.7.........9.8.3..583.......27..3......816..",
         at(5, 2),
         {Technique::NakedPair, Technique::NakedSingle},
         {},
         {},
         5,
         "唯一余数：先用 数对 排除后，这一格只剩 5 可填"},
        // Classic level 2 as shipped: the walk's easiest-first order fills
        // five cells before column 9 has one place for 1, but one cell
        // filled leaves box 9 one place for it.
        {"OnePlacementThenHiddenSingle",
         "...8.54.941..7..8.2..4..3..........4.....869.....5.1.28.2..3.....7..1.3..31.4....",
         at(6, 8),
         {Technique::HiddenSingleBox, Technique::HiddenSingleBox},
         {{Kind::Box, 8}},
         {},
         1,
         "宫内唯一：先填好 1 格后，第 9 宫只有这一格能填 1"},
        // Classic level 17 as shipped: four cells filled, or one claiming
        // step, leave column 5 one place for 9.
        {"ClaimingBeforeFourPlacements",
         ".927...1.34.6....9.175....27...4.8.1..3...2.6.............2...3...16..9...9..3...",
         at(2, 4),
         {Technique::Claiming, Technique::HiddenSingleLine},
         {{Kind::Column, 4}},
         {},
         9,
         "隐性唯一：先用 区块摒除 排除后，第 5 列只有这一格能填 9"},
        // Classic level 3 as shipped: two cells filled, where the walk
        // fills seven, leave box 4 one place for 5.
        {"TwoPlacementsThenHiddenSingle",
         "5.41....7..3..7..47......2.6...8.3..81.6...72....25..6.9.3.8........4.89......2..",
         at(4, 2),
         {Technique::HiddenSingleBox, Technique::NakedSingle, Technique::HiddenSingleBox},
         {{Kind::Box, 3}},
         {},
         5,
         "宫内唯一：先填好 2 格后，第 4 宫只有这一格能填 5"},
        // Classic level 17 again: one claiming step and one cell filled,
        // where the walk fills eight, leave box 2 one place for 3.
        {"ClaimingAndOnePlacementThenHiddenSingle",
         ".927...1.34.6....9.175....27...4.8.1..3...2.6.............2...3...16..9...9..3...",
         at(0, 4),
         {Technique::Claiming, Technique::HiddenSingleLine, Technique::HiddenSingleBox},
         {{Kind::Box, 1}},
         {},
         3,
         "宫内唯一：先填 1 格、用 区块摒除 排除后，第 2 宫只有这一格能填 3"},
    };
    return cases;
}

class HintExplainerCaseTest : public ::testing::TestWithParam<ExplainCase> {};

TEST_P(HintExplainerCaseTest, NamesTheStepsHousesAndCells) {
    const ExplainCase& c = GetParam();
    const HintExplanation hint = HintExplainer::Explain(gridOf(c.board), c.target);
    ASSERT_EQ(hint.outcome, HintOutcome::Forced);
    EXPECT_EQ(hint.digit, c.digit);
    std::vector<Technique> techniques;
    for (const TechniqueStep& s : hint.steps)
        techniques.push_back(s.technique);
    EXPECT_EQ(techniques, c.techniques);
    const TechniqueStep& last = hint.steps.back();
    EXPECT_EQ(last.targets, std::vector<int>{c.target});
    EXPECT_EQ(last.placed, c.digit);
    if (!c.houses.empty()) {
        EXPECT_EQ(last.houses, c.houses);
    }
    if (!c.causes.empty()) {
        EXPECT_EQ(last.causes, c.causes);
    }
    EXPECT_EQ(HintLine(hint), c.line);
}

INSTANTIATE_TEST_SUITE_P(Cases, HintExplainerCaseTest, ::testing::ValuesIn(explainCases()),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(HintExplainerTest, PointingStepNamesItsBoxLineAndStruckCells) {
    const HintExplanation hint =
        HintExplainer::Explain(gridOf(explainCases()[2].board), explainCases()[2].target);
    ASSERT_EQ(hint.steps.size(), 2u);
    const TechniqueStep& pointing = hint.steps.front();
    EXPECT_EQ(pointing.houses, (std::vector<House>{{Kind::Box, 0}, {Kind::Row, 1}}));
    EXPECT_EQ(pointing.causes, (std::vector<int>{at(1, 0), at(1, 1), at(1, 2)}));
    EXPECT_EQ(pointing.placed, 0);
    std::vector<Removal> struck;
    for (int col = 3; col < 9; ++col)
        struck.push_back({at(1, col), 5});
    EXPECT_EQ(pointing.removed, struck);
    EXPECT_EQ(StepLine(pointing), "区块摒除：第 1 宫的 5 只在第 2 行，该行别处去掉 5");
}

// Every explanation on real levels ends on the target with the answer's
// digit, and no step kept places or strikes against the answer.
TEST(HintExplainerTest, ExplanationsOnShippedLevelsAgreeWithTheAnswer) {
    auto text = ReadTextFile(SHUDU_CONTENT_DIR "/Config/hardLevelData.json");
    ASSERT_TRUE(text);
    auto table = BaseLevelData::Parse(*text, "hardLevelData.json");
    ASSERT_TRUE(table);
    for (std::size_t level = 0; level < 2; ++level) {
        const Grid puzzle = table->initLevelData[level].ToGrid().value();
        Grid answer = puzzle;
        ASSERT_TRUE(SudokuSolver::FilledTry(answer, 0, 0));
        for (int cell = 0; cell < kGridCells; ++cell) {
            if (CellAt(puzzle, cell) != 0)
                continue;
            SCOPED_TRACE(testing::Message() << "level " << level + 1 << " cell " << cell);
            const HintExplanation hint = HintExplainer::Explain(puzzle, cell);
            ASSERT_EQ(hint.outcome, HintOutcome::Forced);
            EXPECT_EQ(hint.digit, CellAt(answer, cell));
            EXPECT_EQ(hint.steps.back().targets, std::vector<int>{cell});
            for (const TechniqueStep& s : hint.steps) {
                if (s.placed != 0) {
                    EXPECT_EQ(s.placed, CellAt(answer, s.targets.front()));
                }
                for (const Removal& r : s.removed)
                    EXPECT_NE(r.digit, CellAt(answer, r.cell));
                EXPECT_FALSE(StepLine(s).empty());
            }
        }
    }
}

TEST(HintExplainerTest, SaysSoWhenItCannotExplain) {
    // A puzzle no technique of the solver gets a single digit into.
    const Grid hard =
        gridOf("1.......2.9.4...5...6...7...5.9.3.......7.......85..4.7.....6...3...9.8...2.....1");
    const HintExplanation beyond = HintExplainer::Explain(hard, at(0, 1));
    EXPECT_EQ(beyond.outcome, HintOutcome::Beyond);
    EXPECT_TRUE(beyond.steps.empty());
    EXPECT_EQ(HintLine(beyond), "这一格要用更难的推理才能确定");

    const HintExplanation filled = HintExplainer::Explain(hard, at(0, 0));
    EXPECT_EQ(filled.outcome, HintOutcome::Filled);
    EXPECT_EQ(filled.digit, 1);

    const HintExplanation clash = HintExplainer::Explain(gridOf("55" + std::string(79, '.')), 9);
    EXPECT_EQ(clash.outcome, HintOutcome::Broken);
}

TEST(HintTextTest, EveryTechniqueHasItsOwnWordsExceptTheTwoLockedKinds) {
    for (int t = 0; t < static_cast<int>(Technique::Beyond); ++t) {
        const auto technique = static_cast<Technique>(t);
        EXPECT_FALSE(ChineseName(technique).empty());
        for (int u = t + 1; u < static_cast<int>(Technique::Beyond); ++u) {
            const auto other = static_cast<Technique>(u);
            const bool locked = technique == Technique::Pointing && other == Technique::Claiming;
            EXPECT_EQ(ChineseName(technique) == ChineseName(other), locked)
                << InfoOf(technique).name << " and " << InfoOf(other).name;
        }
    }
}

}  // namespace
