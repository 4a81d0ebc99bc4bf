/*
 * Runs the technique solver over a file of sample puzzles and over single chosen boards, and holds
 * what it does against the answers of SudokuSolver. The sample test drives a PencilGrid through
 * StepOf itself, one step at a time, while the rating tests go through HumanSolver::Rate and read
 * the Rating it returns. Puzzles are kept as text lines, turned into a Grid by ParsePuzzleLine.
 * The last test fills in a Rating by hand, so it covers the arithmetic of the score without the
 * solver.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/SudokuSolver.h"
#include "technique/HumanSolver.h"
#include "technique/PencilGrid.h"
#include "technique/Steps.h"
#include "tools/levelgen/PuzzleText.h"

using namespace levelgen;
using namespace technique;

namespace {

// Lines that do not parse as a puzzle are skipped. A file that cannot be opened ends the loop at
// once and gives an empty list, so the caller has to check the count.
std::vector<Grid> samplePuzzles() {
    std::ifstream in(SHUDU_TEST_DATA_DIR "/levelgen/sample-puzzles.txt");
    std::vector<Grid> puzzles;
    std::string line;
    while (std::getline(in, line)) {
        if (auto g = ParsePuzzleLine(line))
            puzzles.push_back(*g);
    }
    return puzzles;
}

// value() throws when the line does not parse, so a mistyped puzzle fails its test here instead of
// being rated as some other board.
Grid gridOf(std::string_view line) {
    return ParsePuzzleLine(line).value();
}

// Each technique is tried in turn as the solver does; after every step the
// board must still agree with the one answer: no wrong digit placed, no
// right one struck.
TEST(HumanSolverTest, NoStepEverLosesTheAnswerAndEveryTechniqueIsReached) {
    const std::vector<Grid> puzzles = samplePuzzles();
    ASSERT_GE(puzzles.size(), 100u);
    std::set<Technique> used;
    for (const Grid& puzzle : puzzles) {
        // The checks below compare with a single answer, which means something only if the puzzle
        // has exactly one solution.
        ASSERT_EQ(SudokuSolver::CountSolutions(puzzle, 2), 1) << PuzzleLine(puzzle);
        Grid answer = puzzle;
        SudokuSolver::FilledTry(answer, 0, 0);
        PencilGrid g(puzzle);
        // Ends when the board is solved or when a whole round of techniques finds nothing. The
        // inner loop stops at the first technique that works, so the next round starts again from
        // the first one. A puzzle that gets stuck is no failure here.
        for (bool progressed = true; progressed && !g.Solved();) {
            progressed = false;
            for (int t = 0; t < static_cast<int>(Technique::Beyond) && !progressed; ++t) {
                progressed = StepOf(static_cast<Technique>(t))(g, nullptr);
                if (!progressed)
                    continue;
                used.insert(static_cast<Technique>(t));
                for (int c = 0; c < kGridCells; ++c) {
                    const int right = CellAt(answer, c);
                    // An empty cell must still have the right digit among its candidates, and a
                    // filled one must hold it. If the answer is 7, an empty cell with 2 and 7 left
                    // passes, while one with 2 and 4 left fails.
                    ASSERT_TRUE(g.Value(c) == 0 ? g.Has(c, right) : g.Value(c) == right)
                        << InfoOf(static_cast<Technique>(t)).name << " on " << PuzzleLine(puzzle)
                        << " at cell " << c;
                }
            }
        }
    }
    // Jellyfish shares its code with X-Wing and Swordfish and is rarely the
    // easiest step anywhere; every other technique must have been used.
    for (int t = 0; t < static_cast<int>(Technique::Beyond); ++t) {
        if (static_cast<Technique>(t) == Technique::Jellyfish)
            continue;
        EXPECT_TRUE(used.count(static_cast<Technique>(t)))
            << InfoOf(static_cast<Technique>(t)).name;
    }
}

// The expected difficulty is the technique's weight times 100 plus the number of empty cells. The
// Pointing case has 17 givens, so 64 cells are empty, and 26 * 100 + 64 gives 2664.
struct RateCase {
    const char* name;
    const char* puzzle;
    Technique hardest;
    int difficulty;
};

class HumanRatingTest : public ::testing::TestWithParam<RateCase> {};

TEST_P(HumanRatingTest, NamesTheHardestTechniqueNeeded) {
    const RateCase& c = GetParam();
    Rating r = HumanSolver::Rate(gridOf(c.puzzle));
    ASSERT_TRUE(r.valid);
    EXPECT_EQ(InfoOf(r.hardest).name, InfoOf(c.hardest).name);
    EXPECT_EQ(r.Difficulty(), c.difficulty);
}

const RateCase kRateCases[] = {
    {"CompleteGrid",
     "483921657967345821251876493548132976729564138136798245372689514814253769695417382",
     Technique::FullHouse, 1000},
    {"HiddenSinglesInBoxes",
     "...4.279..5.17.....7..95..33..7..6.12...86.496..25....729...386863.27.5..4.63.97.",
     Technique::HiddenSingleBox, 1241},
    {"NakedSingle",
     "....67...85.4912..4..3..1..1789..56.2.5.3.7.....7.8.....9.75...7.18.....5.46.392.",
     Technique::NakedSingle, 2046},
    {"Pointing",
     "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......",
     Technique::Pointing, 2664},
    {"HiddenTriple",
     "....7.8....1..2.95..64....729...6....65.3...........3.63...4.....9....2....1.53..",
     Technique::HiddenTriple, 4057},
    {"XYWing", "......34738......1..6....9...1..94......3.7.575.8...2...37.....425......1........",
     Technique::XYWing, 6257},
    {"XChain", ".3....1..9..3..8..58......6....3.......6.57..3......25...5.6....78.9..4.2.54....3",
     Technique::XChain, 7056},
    {"EasterMonster",
     "1.......2.9.4...5...6...7...5.9.3.......7.......85..4.7.....6...3...9.8...2.....1",
     Technique::Beyond, 9060},
};

// GoogleTest takes only letters, digits and underscores in these names, and each must differ from
// the others in the suite.
INSTANTIATE_TEST_SUITE_P(Cases, HumanRatingTest, ::testing::ValuesIn(kRateCases),
                         [](const auto& p) { return std::string(p.param.name); });

// One puzzle rated under two ceilings: when the needed technique lies above the ceiling the result
// is Beyond, the same as for a puzzle that no technique solves.
TEST(HumanSolverTest, StopsAtTheCeiling) {
    const Grid xyWing =
        gridOf("......34738......1..6....9...1..94......3.7.575.8...2...37.....425......1........");
    EXPECT_EQ(HumanSolver::Rate(xyWing, Band::Subsets).hardest, Technique::Beyond);
    EXPECT_EQ(HumanSolver::Rate(xyWing, Band::Advanced).hardest, Technique::XYWing);
}

TEST(HumanSolverTest, BoardsThatCannotBeFinishedAreNotRated) {
    // Two 4s in row 0.
    EXPECT_FALSE(HumanSolver::Rate(gridOf("44" + std::string(79, '.'))).valid);
    // Looks fine, but has no solution.
    EXPECT_FALSE(HumanSolver::Rate(gridOf("5.3.2.6..9..3.5..1..18.64....81.29..7.......8..67.82...."
                                          "26.95..8..2.3..9..5.1.3.."))
                     .valid);
}

TEST(HumanSolverTest, ReportsHowFarItGot) {
    const Grid puzzle =
        gridOf("1.......2.9.4...5...6...7...5.9.3.......7.......85..4.7.....6...3...9.8...2.....1");
    Grid reached{};
    HumanSolver::Rate(puzzle, Band::Beyond, &reached);
    Grid answer = puzzle;
    ASSERT_TRUE(SudokuSolver::FilledTry(answer, 0, 0));
    for (int c = 0; c < kGridCells; ++c) {
        // The givens must come back unchanged. This also shows that reached was written at all,
        // since the zeros it starts with would pass the check below, which leaves out cells still
        // empty.
        if (CellAt(puzzle, c) != 0) {
            EXPECT_EQ(CellAt(reached, c), CellAt(puzzle, c));
        }
        if (CellAt(reached, c) != 0) {
            EXPECT_EQ(CellAt(reached, c), CellAt(answer, c));
        }
    }
}

// 24 givens leave 81 - 24 = 57 empty cells. As there can be at most 81 of them, they stay below
// 100 and a heavier technique outranks a lighter one however many cells are empty.
TEST(RatingTest, DifficultyIsTheWeightThenTheEmptyCells) {
    Rating r;
    r.valid = true;
    r.hardest = Technique::XWing;
    r.givens = 24;
    EXPECT_EQ(r.Difficulty(), 100 * 60 + 57);
    EXPECT_EQ(r.band(), Band::Advanced);
}

}  // namespace
