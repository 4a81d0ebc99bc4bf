/*
 * Generates small batches of levels from fixed seeds and checks each puzzle with SudokuSolver and
 * with the rating stored beside it. optionsFor builds the request, Generator::Generate returns the
 * levels, and linesOf or PuzzleLine turns them into text wherever puzzles are compared. The lower
 * parts, random full grids and the Rng behind the seeds, are tested on their own.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/SudokuSolver.h"
#include "tools/levelgen/Generator.h"
#include "tools/levelgen/PuzzleText.h"

using namespace levelgen;
using namespace technique;

namespace {

Generator::Options optionsFor(Mode mode, int count, uint64_t seed, int jobs = 1) {
    Generator::Options o;
    o.mode = mode;
    o.count = count;
    o.seed = seed;
    o.jobs = jobs;
    return o;
}

// Keeps the order of the levels, so comparing two results also compares the order in which the
// puzzles come.
std::vector<std::string> linesOf(const std::vector<Level>& levels) {
    std::vector<std::string> lines;
    for (const Level& l : levels)
        lines.push_back(PuzzleLine(l.puzzle));
    return lines;
}

// A row, column or box is complete when its set holds exactly 1 to 9; a repeated digit leaves the
// set too small and an empty cell adds a 0. For the box, i picks the box and j the cell in it: i =
// 5, j = 1 reads row 5 / 3 * 3 + 1 / 3 = 3 and column 5 % 3 * 3 + 1 % 3 = 7.
bool isFullGrid(const Grid& g) {
    for (int i = 0; i < 9; ++i) {
        std::set<int> row, col, box;
        for (int j = 0; j < 9; ++j) {
            row.insert(g[i][j]);
            col.insert(g[j][i]);
            box.insert(g[i / 3 * 3 + j / 3][i % 3 * 3 + j % 3]);
        }
        if (row != std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9} || col != row || box != row)
            return false;
    }
    return true;
}

class GeneratorModeTest : public ::testing::TestWithParam<Mode> {};

TEST_P(GeneratorModeTest, MakesDistinctUniquePuzzlesOfTheModeInDifficultyOrder) {
    const Mode mode = GetParam();
    std::vector<Level> levels = Generator::Generate(optionsFor(mode, 12, 42, 3));
    ASSERT_EQ(levels.size(), 12u);
    std::set<std::string> seen;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Level& l = levels[i];
        EXPECT_EQ(SudokuSolver::CountSolutions(l.puzzle, 2), 1);
        EXPECT_TRUE(l.rating.valid);
        EXPECT_TRUE(FitsMode(mode, l.rating.band())) << InfoOf(l.rating.hardest).name;
        EXPECT_NE(l.rating.band(), Band::Beyond);
        EXPECT_TRUE(seen.insert(PuzzleLine(l.puzzle)).second);
        // Equal difficulties may stand side by side. The first level has none before it, and i - 1
        // would wrap round for an unsigned 0.
        if (i > 0) {
            EXPECT_LE(levels[i - 1].rating.Difficulty(), l.rating.Difficulty());
        }
        if (mode == Mode::Simple) {
            EXPECT_GE(l.rating.givens, 32);
            EXPECT_LE(l.rating.givens, 40);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, GeneratorModeTest,
                         ::testing::Values(Mode::Simple, Mode::Classic, Mode::Hard),
                         [](const auto& p) { return std::string(ModeName(p.param)); });

// The last comparison uses another seed, so a generator that ignored its seed would not pass by
// making the same puzzles each time.
TEST(GeneratorTest, SameSeedSamePuzzlesWhateverTheThreads) {
    const auto one = linesOf(Generator::Generate(optionsFor(Mode::Hard, 6, 7, 1)));
    const auto many = linesOf(Generator::Generate(optionsFor(Mode::Hard, 6, 7, 4)));
    EXPECT_EQ(one, many);
    EXPECT_NE(one, linesOf(Generator::Generate(optionsFor(Mode::Hard, 6, 8, 1))));
}

TEST(GeneratorTest, SparsePuzzlesKeepToTheirGivens) {
    Generator::Options o = optionsFor(Mode::Sparse, 2, 3, 2);
    // This is an upper limit, so puzzles with fewer givens pass too.
    o.maxGivens = 21;
    for (const Level& l : Generator::Generate(o)) {
        EXPECT_LE(l.rating.givens, 21);
        EXPECT_EQ(SudokuSolver::CountSolutions(l.puzzle, 2), 1);
    }
}

// All twenty calls draw from one rng. A call that did not move its state on would yield the same
// grid again and leave fewer than twenty lines in the set.
TEST(GeneratorTest, RandomSolutionsAreFullGridsAndVary) {
    Rng rng(11);
    std::set<std::string> grids;
    for (int i = 0; i < 20; ++i) {
        Grid g = Generator::RandomSolution(rng);
        EXPECT_TRUE(isFullGrid(g));
        grids.insert(PuzzleLine(g));
    }
    EXPECT_EQ(grids.size(), 20u);
}

// Seeds reproduce levels only as long as this sequence stays fixed, so the first outputs are
// pinned to exact values.
TEST(RngTest, IsTheSameEverywhere) {
    Rng rng(1);
    // SplitMix64's published first outputs for seed 1.
    EXPECT_EQ(rng.Next(), 0x910A2DEC89025CC1ull);
    EXPECT_EQ(rng.Next(), 0xBEEB8DA1658EEC67ull);
    for (int i = 0; i < 1000; ++i) {
        int v = rng.Below(7);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 7);
    }
}

}  // namespace
