/*
 * Runs tables of puzzles through SudokuSolver's search and its solution counter, with boards
 * written as 81-character texts. gridOf turns a text into a Grid and textOf turns it back, so a
 * mismatch prints as a whole board. Each search case also goes through the reference search, and
 * both must return the same flag and leave the same grid. Start cells that the solver refuses have
 * their own test, which captures the log to count its errors.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/SudokuSolver.h"
#include "tests/core/SolverReference.h"
#include "tests/support/LogCapture.h"

namespace {

// 81 characters, row by row; '.' is an empty cell, 'a' holds 10 and 'z' -3.
Grid gridOf(std::string_view text) {
    // Starts as all zeros, and the loop ends at the shorter of the grid and the text, so a short
    // text leaves the remaining cells empty.
    Grid g{};
    for (int i = 0; i < kGridCells && static_cast<std::size_t>(i) < text.size(); ++i) {
        char c = text[static_cast<std::size_t>(i)];
        // '7' gives 7; a character without a meaning of its own gives 0, just as '.' does.
        CellAt(g, i) = c >= '1' && c <= '9' ? c - '0' : c == 'a' ? 10 : c == 'z' ? -3 : 0;
    }
    return g;
}

// Undoes gridOf for 0 to 9, 10 and -3. Another value still yields a character, 11 for instance
// ';', so a stray number shows up as a mismatch.
std::string textOf(const Grid& g) {
    std::string text;
    for (int i = 0; i < kGridCells; ++i) {
        int32_t v = CellAt(g, i);
        text += v == 10 ? 'a' : v == -3 ? 'z' : v == 0 ? '.' : static_cast<char>('0' + v);
    }
    return text;
}

constexpr const char* kPuzzle =
    "..3.2.6..9..3.5..1..18.64....81.29..7.......8..67.82....26.95..8..2.3..9..5.1.3..";
// The one completion of kPuzzle; the "Unique" count case below holds it to that.
constexpr const char* kAnswer =
    "483921657967345821251876493548132976729564138136798245372689514814253769695417382";

struct SolveCase {
    const char* name;
    const char* puzzle;
    // The cell the search starts from; col may be 9, which carries on at the start of the next
    // row.
    int row, col;
    bool solved;
    const char* answer;  // nullptr: the grid is left as it was
};

class FilledTryTest : public ::testing::TestWithParam<SolveCase> {};

// Every answer was checked against the plain search, and the test checks it
// again.
TEST_P(FilledTryTest, GivesThePlainSearchsAnswer) {
    const SolveCase& c = GetParam();
    const Grid puzzle = gridOf(c.puzzle);
    // Both searches fill the grid they are given, so each needs its own copy.
    Grid fast = puzzle;
    Grid plain = puzzle;
    EXPECT_EQ(SudokuSolver::FilledTry(fast, c.row, c.col), c.solved);
    EXPECT_EQ(reference::Filled_try(plain, c.row, c.col), c.solved);
    // A failed search must put back every digit it tried. The expected side is a std::string in
    // both cases, so characters are compared, not pointers.
    EXPECT_EQ(textOf(fast), c.answer != nullptr ? c.answer : textOf(puzzle));
    EXPECT_EQ(textOf(fast), textOf(plain));
}

// Where several grids fit, the expected one comes from going row by row and trying low digits
// first: on an empty board row 0 takes 1 to 9, and row 1 starts with 4 because 1, 2 and 3 already
// stand in its box. In "CellWithoutCandidate", (0,0) sees 1 to 8 in its row and 9 at the foot of
// its column, so nothing is left for it.
const SolveCase kSolveCases[] = {
    {"UniquePuzzle", kPuzzle, 0, 0, true, kAnswer},
    {"CompleteGridIsItsOwnAnswer", kAnswer, 0, 0, true, kAnswer},
    {"EmptyGridGetsTheFirstGridInSearchOrder", "", 0, 0, true,
     "123456789456789123789123456214365897365897214897214365531642978642978531978531642"},
    {"SeveralSolutionsGiveTheFirstInSearchOrder",
     "..3.2.6..9..3.5..1..18.64....81.29..7.......8..67.82....26.95..8..2.3..9.........", 0, 0,
     true, "483921657967345821251876493548132976729564138136798245372619584814253769695487312"},
    // A 1 in the third column of box 0 keeps it out of the whole box: (0,0) takes 2.
    {"BoxReachesItsThirdColumn",
     "....................1............................................................", 0, 0,
     true, "234156789567289134891347256123465897458791362679823415315672948746918523982534671"},
    {"CellWithoutCandidate",
     ".12345678...............................................................9........", 0, 0,
     false, nullptr},
    {"UnsolvableThoughNoGivenClashes",
     "5.3.2.6..9..3.5..1..18.64....81.29..7.......8..67.82....26.95..8..2.3..9..5.1.3..", 0, 0,
     false, nullptr},
    // Givens are never checked against each other: the two 4s of row 0 stay.
    {"ClashingGivensAreNotChecked",
     "483921654967345821251876493548132976.........136798245372689514814253769695417382", 0, 0,
     true, "483921654967345821251876493548132976729564138136798245372689514814253769695417382"},
    {"ColumnNineStartsTheNextRow",
     ".........9..3.5..1..18.64....81.29..7.......8..67.82....26.95..8..2.3..9..5.1.3..", 0, 9,
     true, ".........964375821571826493348162975729534168156798234432689517817253649695417382"},
    {"RowOneColumnZero",
     ".........9..3.5..1..18.64....81.29..7.......8..67.82....26.95..8..2.3..9..5.1.3..", 1, 0,
     true, ".........964375821571826493348162975729534168156798234432689517817253649695417382"},
    {"StartPastTheLastCellChangesNothing", kPuzzle, 8, 9, true, kPuzzle},
    // Cells before (4,4) stay empty and block nothing; givens before it still count.
    {"StartInTheMiddle", kPuzzle, 4, 4, true,
     "..3.2.6..9..3.5..1..18.64....81.29..7...34158156798243372689514814253769695417382"},
    {"ValuesOutsideOneToNineBlockNothing",
     "a.3.2.6..9..3.5..1..18.64....81.29..7.......8..67.82....26.95..8..2.3..9..5.1.3.z", 0, 0,
     true, "a8392165796734582125187649354813297672956413813679824537268951481425376969541738z"},
};

// The case name becomes part of the test name, so it must be unique in its table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FilledTryTest, ::testing::ValuesIn(kSolveCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(FilledTryStartTest, RejectsAStartOffTheGridAndLeavesTheGrid) {
    // Each start is one step outside the accepted range, rows 0 to 8 and columns 0 to 9: column 10
    // is refused while column 9 works in the table above.
    const std::pair<int, int> starts[] = {{-1, 0}, {0, -1}, {9, 0}, {0, 10}};
    for (auto [row, col] : starts) {
        // A new capture for each start, so the count of one error below belongs to that start
        // alone.
        testing_support::LogCapture log;
        Grid g = gridOf(kPuzzle);
        EXPECT_FALSE(SudokuSolver::FilledTry(g, row, col)) << row << "," << col;
        EXPECT_EQ(textOf(g), kPuzzle);
        EXPECT_EQ(log.messages(engine::LogType::Error).size(), 1u);
    }
}

struct CountCase {
    const char* name;
    const char* puzzle;
    // Counting stops here, so a result equal to the limit means "at least this many".
    int limit;
    int count;
};

class CountSolutionsTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountSolutionsTest, CountsUpToTheLimit) {
    const CountCase& c = GetParam();
    EXPECT_EQ(SudokuSolver::CountSolutions(gridOf(c.puzzle), c.limit), c.count);
}

// A limit of 2 is enough to tell a unique puzzle from an ambiguous one. "Three" needs a limit
// above 3 to show that the search ran out of solutions by itself, and a limit of 0 gives 0 even
// for a board that has one.
const CountCase kCountCases[] = {
    {"Unique", kPuzzle, 2, 1},
    {"Three", "..3.2.6..9..3.5..1..18.64....81.29..7.......8..67.82....26.95..8..2.3..9.........",
     9, 3},
    {"ManyStopAtTheLimit", "", 5, 5},
    {"None", "5.3.2.6..9..3.5..1..18.64....81.29..7.......8..67.82....26.95..8..2.3..9..5.1.3..", 2,
     0},
    {"NoLimitNoCount", kPuzzle, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, CountSolutionsTest, ::testing::ValuesIn(kCountCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
