// The board's rules on their own: entries, hearts, deletes, hints, notes and
// the pad's digits, with no screen built.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/SudokuBoard.h"
#include "core/SudokuSolver.h"
#include "tests/support/GridText.h"

namespace {

using Cell = SudokuBoard::Cell;
using Kind = SudokuBoard::Deletion::Kind;
using State = SudokuBoard::State;

using testing_support::GridOf;

//  . . 3 | . 2 . | 6 . .     4 8 3 | 9 2 1 | 6 5 7
//  9 . . | 3 . 5 | . . 1     9 6 7 | 3 4 5 | 8 2 1
//  . . 1 | 8 . 6 | 4 . .     2 5 1 | 8 7 6 | 4 9 3
//  . . 8 | 1 . 2 | 9 . .     5 4 8 | 1 3 2 | 9 7 6
//  7 . . | . . . | . . 8     7 2 9 | 5 6 4 | 1 3 8
//  . . 6 | 7 . 8 | 2 . .     1 3 6 | 7 9 8 | 2 4 5
//  . . 2 | 6 . 9 | 5 . .     3 7 2 | 6 8 9 | 5 1 4
//  8 . . | 2 . 3 | . . 9     8 1 4 | 2 5 3 | 7 6 9
//  . . 5 | . 1 . | 3 . .     6 9 5 | 4 1 7 | 3 8 2
constexpr std::string_view kPuzzle =
    "..3.2.6..9..3.5..1..18.64....81.29..7.......8..67.82....26.95..8..2.3..9..5.1.3..";
// Cells run row by row from the top left in both strings, so cell (r, c) is character r * 9 + c:
// kC, (0, 3), is character 3, which is '.' above and 9 here.
constexpr std::string_view kAnswer =
    "483921657967345821251876493548132976729564138136798245372689514814253769695417382";

// kA and kB share a row and a box, kC shares only the row with them, and kCentre shares no row,
// column or box with the other three. The notes and hint tests depend on these relations, so
// moving a cell changes what they prove.
constexpr Cell kA{0, 0};  // empty, answer 4
constexpr Cell kB{0, 1};  // empty, answer 8
constexpr Cell kC{0, 3};  // empty, answer 9
constexpr Cell kGiven{0, 2};
constexpr Cell kCentre{4, 4};  // empty, answer 6

Grid answer() {
    return GridOf(kAnswer);
}

// The answer with the listed cells emptied.
Grid answerWithout(std::initializer_list<Cell> cells) {
    // Works on a copy, so every call starts from the complete answer. As the givens of a board,
    // the result leaves just the listed cells to play, which puts a win one or two entries away.
    Grid g = answer();
    for (Cell c : cells)
        g[static_cast<std::size_t>(c.row)][static_cast<std::size_t>(c.col)] = 0;
    return g;
}

// A fresh board for each test, with the answer handed in rather than solved for.
SudokuBoard puzzleBoard() {
    return SudokuBoard(GridOf(kPuzzle), answer());
}

// What all 81 cells show, for "nothing changed" checks.
std::vector<int> shownCells(const SudokuBoard& b) {
    std::vector<int> shown;
    // Index i is turned into row and column, so 10 is cell (1, 1). The resulting order is reading
    // order.
    for (int i = 0; i < kGridCells; ++i)
        shown.push_back(b.shown({i / kGridSize, i % kGridSize}));
    return shown;
}

std::string name(Cell c) {
    return "(" + std::to_string(c.row) + "," + std::to_string(c.col) + ")";
}

// The other tests pass the answer in as a fixed text, so a slip in either text would make them
// judge digits against the wrong grid. Solving the puzzle in place from cell (0, 0) ties the two
// together.
TEST(SudokuBoardTest, TheFixtureAnswerIsTheSolversAnswer) {
    Grid g = GridOf(kPuzzle);
    ASSERT_TRUE(SudokuSolver::FilledTry(g, 0, 0));
    EXPECT_EQ(g, answer());
}

// One call of Enter and the outcome it must return. Steps of a case run in order on the same
// board, so each one depends on those before it.
struct Step {
    Cell cell;
    int digit;
    BoardOutcome outcome;
};

// A board, the entries played on it and the state they must lead to. The name also becomes part of
// the test's name, so it must be unique in its table and hold only letters, digits and
// underscores.
struct EntryCase {
    const char* name;
    Grid givens;
    bool hasAnswer;
    std::vector<Step> steps;
    int heartsLeft;
    std::vector<Cell> wrong;  // the wrong-entry list at the end
    State state;
};

// GoogleTest finds this overload by the argument's type and prints the name for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.name;
}

class SudokuBoardEntryTest : public ::testing::TestWithParam<EntryCase> {};

// After each step: a judged digit is shown where it went (on the board only
// when correct), and an ignored one changes nothing at all.
TEST_P(SudokuBoardEntryTest, EntriesAreJudgedAgainstTheAnswer) {
    const EntryCase& c = GetParam();
    // Without an answer the board gets nullopt, not an empty grid. The case that uses this expects
    // even the digits of kAnswer to be judged wrong.
    SudokuBoard board(c.givens, c.hasAnswer ? std::optional<Grid>(answer()) : std::nullopt);
    for (const Step& step : c.steps) {
        // All steps go through the same checks, so a failure message needs the cell and the digit
        // to tell which step it belongs to.
        SCOPED_TRACE(name(step.cell) + " <- " + std::to_string(step.digit));
        // The three values are taken before Enter, because the checks below compare the board with
        // what it was just before this step.
        const std::vector<int> before = shownCells(board);
        const int hearts = board.heartsLeft();
        const std::size_t listed = board.wrongEntries().size();
        // Stops the test on a mismatch. The switch below can therefore branch on the expected
        // outcome and know that it is also the actual one.
        ASSERT_EQ(board.Enter(step.cell, step.digit), step.outcome);
        switch (step.outcome) {
            // Compares the whole grid instead of asking for the step's cell, since an ignored step
            // may name a cell off the board, such as (9, 0).
            case BoardOutcome::Ignored:
                EXPECT_EQ(shownCells(board), before);
                EXPECT_EQ(board.heartsLeft(), hearts);
                EXPECT_EQ(board.wrongEntries().size(), listed);
                break;
            // The length of the wrong-entry list is not compared here, because one correct digit
            // can take several listings away: after 5 and 6 in kA, the 4 shrinks the list from two
            // to none. The final list is checked after the loop.
            case BoardOutcome::Correct:
            case BoardOutcome::Solved:
                EXPECT_EQ(board.shown(step.cell), step.digit);
                EXPECT_EQ(board.board()[static_cast<std::size_t>(step.cell.row)]
                                       [static_cast<std::size_t>(step.cell.col)],
                          step.digit);
                EXPECT_EQ(board.wrongDigit(step.cell), 0);
                EXPECT_EQ(board.heartsLeft(), hearts);
                break;
            // The losing digit is handled like any other wrong one: it is shown, costs a heart and
            // goes to the end of the list, even when its cell is listed already.
            case BoardOutcome::Wrong:
            case BoardOutcome::Lost:
                EXPECT_EQ(board.shown(step.cell), step.digit);
                EXPECT_EQ(board.wrongDigit(step.cell), step.digit);
                EXPECT_FALSE(board.isFixed(step.cell)) << "a wrong digit is never on the board";
                EXPECT_EQ(board.heartsLeft(), hearts - 1);
                EXPECT_EQ(board.wrongEntries().size(), listed + 1);
                EXPECT_EQ(board.wrongEntries().back(), step.cell);
                break;
        }
    }
    // The end state is checked apart from the steps, so that an error which keeps each single step
    // plausible, such as a wrong order in the list, still shows.
    EXPECT_EQ(board.heartsLeft(), c.heartsLeft);
    EXPECT_EQ(board.wrongEntries(), c.wrong);
    EXPECT_EQ(board.state(), c.state);
}

using O = BoardOutcome;
// Must stay above kEntryCases, which copies it: objects at namespace scope are set up in the order
// they are defined in a file.
const Grid kTwoLeft = answerWithout({kCentre, {8, 8}});  // (8, 8) answer 2

// With three hearts, 5 in kA leaves two, 1 in kB leaves one and 1 in kC loses the game; the 4 that
// follows would be correct but is ignored. In the last case, 4 and 8 are the digits of kAnswer,
// yet both cost a heart because the board was given no answer.
const EntryCase kEntryCases[] = {
    {"CorrectDigitGoesOnTheBoard",
     GridOf(kPuzzle),
     true,
     {{kA, 4, O::Correct}},
     3,
     {},
     State::Playing},
    {"WrongDigitCostsAHeartAndIsListed",
     GridOf(kPuzzle),
     true,
     {{kA, 5, O::Wrong}},
     2,
     {kA},
     State::Playing},
    {"TheDigitACellShowsIsIgnored",
     GridOf(kPuzzle),
     true,
     {{kA, 5, O::Wrong}, {kA, 5, O::Ignored}},
     2,
     {kA},
     State::Playing},
    {"AnotherWrongDigitListsTheCellAgain",
     GridOf(kPuzzle),
     true,
     {{kA, 5, O::Wrong}, {kA, 6, O::Wrong}},
     1,
     {kA, kA},
     State::Playing},
    {"ACorrectedCellLeavesTheList",
     GridOf(kPuzzle),
     true,
     {{kA, 5, O::Wrong}, {kB, 1, O::Wrong}, {kA, 4, O::Correct}},
     1,
     {kB},
     State::Playing},
    {"ACorrectedCellLeavesTheListEveryTimeItWasListed",
     GridOf(kPuzzle),
     true,
     {{kA, 5, O::Wrong}, {kA, 6, O::Wrong}, {kA, 4, O::Correct}},
     1,
     {},
     State::Playing},
    {"GivenAndCorrectDigitsStay",
     GridOf(kPuzzle),
     true,
     {{kGiven, 3, O::Ignored},
      {kGiven, 5, O::Ignored},
      {kA, 4, O::Correct},
      {kA, 4, O::Ignored},
      {kA, 5, O::Ignored}},
     3,
     {},
     State::Playing},
    {"NoSuchDigitOrCell",
     GridOf(kPuzzle),
     true,
     {{kA, 0, O::Ignored}, {kA, 10, O::Ignored}, {{9, 0}, 4, O::Ignored}, {{0, -1}, 4, O::Ignored}},
     3,
     {},
     State::Playing},
    {"TheThirdWrongDigitLosesAndNothingIsJudgedAfter",
     GridOf(kPuzzle),
     true,
     {{kA, 5, O::Wrong},
      {kB, 1, O::Wrong},
      {kC, 1, O::Lost},
      {kA, 4, O::Ignored},
      {kB, 2, O::Ignored}},
     0,
     {kA, kB, kC},
     State::Lost},
    {"TheLastCorrectDigitSolves",
     kTwoLeft,
     true,
     {{kCentre, 6, O::Correct}, {{8, 8}, 1, O::Wrong}, {{8, 8}, 2, O::Solved}},
     2,
     {},
     State::Won},
    {"NoWinAfterTheLoss",
     kTwoLeft,
     true,
     {{kCentre, 6, O::Correct},
      {{8, 8}, 1, O::Wrong},
      {{8, 8}, 3, O::Wrong},
      {{8, 8}, 4, O::Lost},
      {{8, 8}, 2, O::Ignored}},
     0,
     {{8, 8}, {8, 8}, {8, 8}},
     State::Lost},
    {"WithoutAnAnswerEveryDigitIsWrong",
     GridOf(kPuzzle),
     false,
     {{kA, 4, O::Wrong}, {kB, 8, O::Wrong}},
     1,
     {kA, kB},
     State::Playing},
};

// Each entry of the table becomes a test of its own, named after the case, so a single one can be
// picked with a filter.
INSTANTIATE_TEST_SUITE_P(Cases, SudokuBoardEntryTest, ::testing::ValuesIn(kEntryCases),
                         [](const auto& p) { return std::string(p.param.name); });

// The wrong-entry list is kA, kB throughout the setup, while the target kC holds only a note. That
// separates the two things a delete can clear.
TEST(SudokuBoardTest, DeleteClearsTheOldestWrongEntryFirstAndTheTargetsNotesBeforeIt) {
    SudokuBoard board = puzzleBoard();
    ASSERT_EQ(board.Enter(kA, 5), O::Wrong);
    ASSERT_EQ(board.Enter(kB, 1), O::Wrong);
    ASSERT_TRUE(board.ToggleNote(kC, 7));

    // The target matters only for its notes. It has one, so the wrong entries are left alone this
    // time.
    SudokuBoard::Deletion d = board.Delete(kC);
    EXPECT_EQ(d.kind, Kind::Notes);
    EXPECT_EQ(d.cell, kC);
    EXPECT_EQ(board.notes(kC), 0);
    EXPECT_EQ(board.wrongEntries().size(), 2u) << "the notes went first";

    // The same call now finds no notes in kC and falls back to the list, clearing kA although kC
    // is the target.
    d = board.Delete(kC);
    EXPECT_EQ(d.kind, Kind::Entry);
    EXPECT_EQ(d.cell, kA);
    EXPECT_EQ(d.digit, 5);
    EXPECT_EQ(board.shown(kA), 0);
    EXPECT_EQ(board.shown(kB), 1);

    d = board.Delete(std::nullopt);
    EXPECT_EQ(d.kind, Kind::Entry);
    EXPECT_EQ(d.cell, kB);
    EXPECT_EQ(board.shown(kB), 0);
    EXPECT_EQ(board.Delete(std::nullopt).kind, Kind::Nothing);
    // Two wrong digits took the hearts from three to one, and clearing both leaves it there.
    EXPECT_EQ(board.heartsLeft(), 1) << "a delete gives no heart back";
}

// A cell is listed once per wrong entry, so its second entry clears what
// the first left: nothing.
TEST(SudokuBoardTest, ACellListedTwiceIsClearedByTheFirstDelete) {
    SudokuBoard board = puzzleBoard();
    ASSERT_EQ(board.Enter(kA, 5), O::Wrong);
    ASSERT_EQ(board.Enter(kA, 6), O::Wrong);
    // The list is kA, kA while the cell shows only its latest digit. This delete reports that 6,
    // empties the cell and uses up one listing.
    const SudokuBoard::Deletion first = board.Delete(std::nullopt);
    EXPECT_EQ(first.kind, Kind::Entry);
    EXPECT_EQ(first.digit, 6) << "the digit the cell showed";
    // The remaining listing still counts as an entry to delete, so the kind is Entry with digit 0
    // and not Nothing.
    const SudokuBoard::Deletion second = board.Delete(std::nullopt);
    EXPECT_EQ(second.kind, Kind::Entry);
    EXPECT_EQ(second.cell, kA);
    EXPECT_EQ(second.digit, 0);
    EXPECT_EQ(board.Delete(std::nullopt).kind, Kind::Nothing);
}

// A cell that has been put right, by the player or by a hint, is no wrong
// entry: delete passes it by and its correct digit stays.
TEST(SudokuBoardTest, DeleteNeverClearsACorrectedCell) {
    {
        SCOPED_TRACE("corrected by an entry");
        SudokuBoard board = puzzleBoard();
        ASSERT_EQ(board.Enter(kA, 5), O::Wrong);
        ASSERT_EQ(board.Enter(kB, 1), O::Wrong);
        ASSERT_EQ(board.Enter(kA, 4), O::Correct);
        // kA was entered first and would be the oldest, but the correct 4 took it off the list,
        // which leaves kB at the front.
        const SudokuBoard::Deletion d = board.Delete(std::nullopt);
        EXPECT_EQ(d.kind, Kind::Entry);
        EXPECT_EQ(d.cell, kB);
        EXPECT_EQ(board.Delete(std::nullopt).kind, Kind::Nothing);
        EXPECT_EQ(board.shown(kA), 4);
    }
    {
        SCOPED_TRACE("corrected by a hint after a delete");
        SudokuBoard board = puzzleBoard();
        ASSERT_EQ(board.Enter(kA, 5), O::Wrong);
        ASSERT_EQ(board.Enter(kA, 6), O::Wrong);
        // Leaves kA empty but still listed once. That makes it a valid hint target while a stale
        // listing waits in the list.
        ASSERT_EQ(board.Delete(std::nullopt).kind, Kind::Entry);
        const SudokuBoard::Hint hint = board.GiveHint(kA);
        ASSERT_EQ(hint.outcome, O::Correct);
        ASSERT_EQ(hint.cell, kA);
        // The hint must have dropped the leftover listing. Otherwise this delete would reach kA
        // and could wipe the correct 4.
        EXPECT_EQ(board.Delete(std::nullopt).kind, Kind::Nothing);
        EXPECT_EQ(board.shown(kA), 4);
        EXPECT_TRUE(board.isFixed(kA));
    }
}

// Plays one board to a loss and back into play, then wins another with a hint. A lost game can be
// revived, a won one cannot, and neither takes hints once it has ended.
TEST(SudokuBoardTest, AGameEndsOnceAndARevivalPlaysOn) {
    SudokuBoard lost = puzzleBoard();
    ASSERT_EQ(lost.Enter(kA, 5), O::Wrong);
    // Set before the loss so that the check after Revive has a note to miss. The wrong entries
    // that follow do not clear it, as only a correct digit clears notes in other cells.
    ASSERT_TRUE(lost.ToggleNote(kCentre, 6));
    ASSERT_EQ(lost.Enter(kB, 1), O::Wrong);
    ASSERT_EQ(lost.Enter(kC, 1), O::Lost);
    EXPECT_EQ(lost.heartsLeft(), 0);
    EXPECT_EQ(lost.GiveHint(kCentre).outcome, O::Ignored) << "no hint after the loss";
    EXPECT_EQ(lost.shown(kCentre), 0);
    // kC shows 1 and its answer is 9, so the 2 would cost a heart if the game were still running.
    EXPECT_EQ(lost.Enter(kC, 2), O::Ignored) << "no fourth heart";

    EXPECT_TRUE(lost.Revive());
    EXPECT_EQ(lost.state(), State::Playing);
    EXPECT_EQ(lost.heartsLeft(), SudokuBoard::kHearts);
    EXPECT_EQ(lost.notes(kCentre), 0) << "a revived game starts without notes";
    EXPECT_EQ(lost.wrongEntries().size(), 3u) << "its wrong digits stay to be deleted";
    // Judged again after the revival: the 2 costs one of the new hearts, and the correct 9 then
    // still goes in over it.
    EXPECT_EQ(lost.Enter(kC, 2), O::Wrong);
    EXPECT_EQ(lost.Enter(kC, 9), O::Correct);

    // One cell is empty, so a hint without a target has to pick it, and filling it wins the game
    // just as an entry would.
    SudokuBoard won(answerWithout({kCentre}), answer());
    const SudokuBoard::Hint hint = won.GiveHint(std::nullopt);
    EXPECT_EQ(hint.outcome, O::Solved);
    EXPECT_EQ(hint.cell, kCentre);
    EXPECT_EQ(won.state(), State::Won);
    EXPECT_FALSE(won.Revive());
    EXPECT_EQ(won.state(), State::Won);
    EXPECT_EQ(won.GiveHint(std::nullopt).outcome, O::Ignored);
}

// The entries set the board up, target is the cell offered for the hint and chosen is the cell
// that must receive it.
struct HintCase {
    const char* name;
    std::vector<std::pair<Cell, int>> entries;  // played first
    std::optional<Cell> target;
    std::optional<Cell> chosen;
};

void PrintTo(const HintCase& c, std::ostream* os) {
    *os << c.name;
}

class SudokuBoardHintTest : public ::testing::TestWithParam<HintCase> {};

// HintCell is asked first and GiveHint must then fill that same cell, so the preview and the real
// hint cannot drift apart.
TEST_P(SudokuBoardHintTest, AHintGoesToTheTargetWhenItShowsNothingElseToTheFirstEmptyCell) {
    const HintCase& c = GetParam();
    SudokuBoard board = puzzleBoard();
    // An ignored entry would leave the board other than the case describes, so the setup itself is
    // checked.
    for (const auto& [cell, digit] : c.entries)
        ASSERT_NE(board.Enter(cell, digit), O::Ignored);
    EXPECT_EQ(board.HintCell(c.target), c.chosen);
    const int before = board.emptyCells();
    const SudokuBoard::Hint hint = board.GiveHint(c.target);
    // Ends here because the checks below read the chosen cell.
    if (!c.chosen) {
        EXPECT_EQ(hint.outcome, O::Ignored);
        return;
    }
    EXPECT_EQ(hint.outcome, O::Correct);
    EXPECT_EQ(hint.cell, *c.chosen);
    EXPECT_EQ(hint.digit, board.answerAt(*c.chosen));
    EXPECT_EQ(board.shown(*c.chosen), hint.digit);
    EXPECT_EQ(board.emptyCells(), before - 1);
}

// Row 0 filled: the givens at columns 2, 4, 6 and these entries.
const std::vector<std::pair<Cell, int>> kRowZero{{{0, 0}, 4}, {{0, 1}, 8}, {{0, 3}, 9},
                                                 {{0, 5}, 1}, {{0, 7}, 5}, {{0, 8}, 7}};

// The fallback scans in reading order and passes over each cell that shows a digit, right or
// wrong. With 5 in kA and 1 in kB it also skips the given at (0, 2) and lands on kC; with row 0
// full it passes the given 9 at (1, 0) and takes (1, 1).
const HintCase kHintCases[] = {
    {"EmptyTarget", {}, kCentre, kCentre},
    {"NoTarget", {}, std::nullopt, kA},
    {"TargetOffTheBoard", {}, Cell{-1, 3}, kA},
    {"GivenTarget", {}, kGiven, kA},
    {"CorrectTarget", {{kA, 4}}, kA, kB},
    {"TargetShowingAWrongDigit", {{kA, 5}}, kA, kB},
    {"WrongDigitsAreSkippedLikeAnyOther", {{kA, 5}, {kB, 1}}, std::nullopt, kC},
    {"FirstRowFull", kRowZero, kGiven, Cell{1, 1}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SudokuBoardHintTest, ::testing::ValuesIn(kHintCases),
                         [](const auto& p) { return std::string(p.param.name); });

// On the full board there is no cell to choose. On the second board the target is empty and would
// qualify, so the missing answer is what stops the hint.
TEST(SudokuBoardTest, NoHintOnAFullBoardOrWithoutAnAnswer) {
    SudokuBoard full(answer(), answer());
    EXPECT_EQ(full.HintCell(std::nullopt), std::nullopt);
    EXPECT_EQ(full.GiveHint(std::nullopt).outcome, O::Ignored);

    SudokuBoard unsolved(GridOf(kPuzzle), std::nullopt);
    EXPECT_EQ(unsolved.GiveHint(kCentre).outcome, O::Ignored);
    EXPECT_EQ(unsolved.shown(kCentre), 0);
}

// Two counts with different sources: remaining is nine minus the copies on the board, while
// emptyCells counts cells that show nothing. The puzzle holds five 2s, so four remain, and its 32
// givens leave 49 cells empty. One correct and one wrong digit then bring that to 47.
TEST(SudokuBoardTest, RemainingCountsFollowTheBoardNotWhatIsShown) {
    SudokuBoard board = puzzleBoard();
    EXPECT_EQ(board.remaining(4), 8);
    EXPECT_EQ(board.remaining(7), 7);
    EXPECT_EQ(board.remaining(2), 4);
    EXPECT_EQ(board.emptyCells(), 49);
    ASSERT_EQ(board.Enter(kA, 4), O::Correct);
    ASSERT_EQ(board.Enter(kB, 2), O::Wrong);
    EXPECT_EQ(board.remaining(4), 7);
    EXPECT_EQ(board.remaining(2), 4) << "a wrong 2 is not on the board";
    EXPECT_EQ(board.emptyCells(), 47) << "a wrong digit is shown";
    EXPECT_FALSE(board.full());

    const SudokuBoard done(answer(), answer());
    for (int d = 1; d <= 9; ++d)
        EXPECT_EQ(done.remaining(d), 0) << d;
    EXPECT_TRUE(done.full());
}

// A cell has 20 peers: 8 in its box, then 6 in its column and 6 in its row outside that box. The
// order is part of the contract checked here, not just the set.
TEST(SudokuBoardTest, PeersAreTheOtherCellsOfTheBoxThenColumnThenRow) {
    for (int i = 0; i < kGridCells; ++i) {
        const Cell cell{i / kGridSize, i % kGridSize};
        SCOPED_TRACE(name(cell));
        const auto peers = SudokuBoard::Peers(cell);
        std::set<std::pair<int, int>> distinct;
        for (std::size_t k = 0; k < peers.size(); ++k) {
            const Cell p = peers[k];
            distinct.insert({p.row, p.col});
            // Whole-number division by 3 gives the box, so rows 3 to 5 all fall in band 1.
            const bool box = p.row / 3 == cell.row / 3 && p.col / 3 == cell.col / 3;
            EXPECT_NE(p, cell);
            if (k < 8)
                EXPECT_TRUE(box) << "peer " << k;
            else if (k < 14)
                EXPECT_TRUE(!box && p.col == cell.col) << "peer " << k;
            else
                EXPECT_TRUE(!box && p.row == cell.row) << "peer " << k;
        }
        // The set drops repeats, so a cell listed twice would bring the count below 20.
        EXPECT_EQ(distinct.size(), 20u);
    }
    // Rows are flipped between board and screen, and flipping twice gives the row back. Being
    // checked at compile time, this also needs ScreenRow to stay constexpr.
    static_assert(SudokuBoard::ScreenRow(0) == 8 && SudokuBoard::ScreenRow(8) == 0);
    static_assert(SudokuBoard::ScreenRow(SudokuBoard::ScreenRow(3)) == 3);
}

// The puzzle has four given 3s. The asked cell is left out of its own result, so three givens and
// the wrong 3 in kA make four, with kA at the front as the first in reading order.
TEST(SudokuBoardTest, SameDigitCellsIncludeWrongOnes) {
    SudokuBoard board = puzzleBoard();
    ASSERT_EQ(board.Enter(kA, 3), O::Wrong);  // row 0 holds the given 3
    const std::vector<Cell> same = board.SameDigit(kGiven);
    EXPECT_EQ(same.size(), 4u) << "three other givens and the wrong 3";
    EXPECT_EQ(same.front(), kA);
    EXPECT_TRUE(board.SameDigit(kCentre).empty()) << "an empty cell matches nothing";
}

// The expected digits are written in rising order as one string, and an empty string means the pad
// offers nothing.
struct PadCase {
    const char* name;
    Grid givens;
    std::vector<std::pair<Cell, int>> entries;
    Cell cell;
    bool hideSeen;
    const char* digits;  // those offered
};

void PrintTo(const PadCase& c, std::ostream* os) {
    *os << c.name;
}

class SudokuBoardPadTest : public ::testing::TestWithParam<PadCase> {};

// Asking with hideSeen off does not always offer all nine digits. When few cells around are empty,
// the seen ones go anyway: with the 2s at (0, 4), (4, 1) and (3, 5) blanked, the centre is offered
// only 2 and its answer 6.
TEST_P(SudokuBoardPadTest, ThePadOffersWhatTheCellCanTake) {
    const PadCase& c = GetParam();
    SudokuBoard board(c.givens, answer());
    for (const auto& [cell, digit] : c.entries)
        ASSERT_NE(board.Enter(cell, digit), O::Ignored);
    const std::bitset<10> digits = board.PadDigits(c.cell, c.hideSeen);
    std::string offered;
    // Bit d stands for digit d, so bits 3, 4, 5, 6 and 9 give "34569". Bit 0 has no digit and must
    // stay clear.
    for (int d = 1; d <= 9; ++d) {
        if (digits.test(static_cast<std::size_t>(d)))
            offered += static_cast<char>('0' + d);
    }
    EXPECT_EQ(offered, c.digits);
    EXPECT_FALSE(digits.test(0));
}

// The centre sees 1, 2, 7 and 8 in its row, column and box; its column and
// row have 7 empty cells, its box 5.
const PadCase kPadCases[] = {
    {"GivenCellNone", GridOf(kPuzzle), {}, kGiven, false, ""},
    {"CorrectCellNone", GridOf(kPuzzle), {{kA, 4}}, kA, true, ""},
    {"ManyEmptyCellsAll", GridOf(kPuzzle), {}, kCentre, false, "123456789"},
    {"HideSeen", GridOf(kPuzzle), {}, kCentre, true, "34569"},
    {"AWrongDigitAroundIsSeen", GridOf(kPuzzle), {{{4, 3}, 9}}, kCentre, true, "3456"},
    {"AWrongDigitInTheCellIsSeenAndTheCellStaysOpen",
     GridOf(kPuzzle),
     {{kCentre, 9}},
     kCentre,
     true,
     "3456"},
    // The only 2s around the centre are blanked.
    {"FewEmptyCellsInTheColumn",
     answerWithout({kCentre, {0, 4}, {4, 1}, {3, 5}}),
     {},
     kCentre,
     false,
     "26"},
    {"FewEmptyCellsInTheRow",
     answerWithout({kCentre, {4, 0}, {0, 4}, {1, 4}, {2, 4}}),
     {},
     kCentre,
     false,
     "6"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SudokuBoardPadTest, ::testing::ValuesIn(kPadCases),
                         [](const auto& p) { return std::string(p.param.name); });

// The count includes the cell itself. It is the column's when that is below three, else the row's
// when that is below three, else the box's, whatever its size.
TEST(SudokuBoardTest, EmptyNearCountsTheColumnThenTheRowThenTheBox) {
    struct Case {
        const char* name;
        Grid givens;
        int empty;
    };
    // In the first case the row and the box have just one empty cell, yet the column's 2 is
    // returned, so this is no minimum. The second has 3 in the column and 2 in the row; the third
    // has 3 in both and 2 in the box.
    const Case cases[] = {
        {"ColumnBelowThree", answerWithout({kA, {8, 0}}), 2},
        {"RowBelowThree", answerWithout({kA, {1, 0}, {2, 0}, {0, 8}}), 2},
        {"ElseTheBox", answerWithout({kA, {1, 0}, {7, 0}, {0, 4}, {0, 8}}), 2},
        {"TheWholePuzzle", GridOf(kPuzzle), 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SudokuBoard(c.givens, answer()).EmptyNear(kA), c.empty);
    }
}

// Two wrong digits are entered along the way, which leaves one heart. A third would lose the game,
// and the entries and notes after it would no longer be taken.
TEST(SudokuBoardTest, NotesGoOnlyIntoEmptyCellsAndACorrectDigitClearsThemAround) {
    SudokuBoard board = puzzleBoard();
    EXPECT_FALSE(board.ToggleNote(kGiven, 1));
    EXPECT_FALSE(board.ToggleNote(kA, 0));
    ASSERT_TRUE(board.ToggleNote(kA, 4));
    ASSERT_TRUE(board.ToggleNote(kA, 7));
    ASSERT_TRUE(board.ToggleNote(kB, 4));  // same row and box
    ASSERT_TRUE(board.ToggleNote(kB, 5));
    ASSERT_TRUE(board.ToggleNote({8, 0}, 4));   // same column
    ASSERT_TRUE(board.ToggleNote(kCentre, 4));  // no peer
    ASSERT_TRUE(board.ToggleNote(kC, 2));
    ASSERT_TRUE(board.ToggleNote(kC, 2));
    EXPECT_FALSE(board.hasNote(kC, 2)) << "a second toggle takes it back";

    ASSERT_EQ(board.Enter(kC, 3), O::Wrong);
    EXPECT_FALSE(board.ToggleNote(kC, 1)) << "a wrong digit is shown";

    // Clears both notes of kA, the 4 and the 7, but takes only the 4 from its peers, so the 5 in
    // kB survives.
    ASSERT_EQ(board.Enter(kA, 4), O::Correct);
    EXPECT_EQ(board.notes(kA), 0);
    EXPECT_FALSE(board.hasNote(kB, 4));
    EXPECT_TRUE(board.hasNote(kB, 5));
    EXPECT_FALSE(board.hasNote({8, 0}, 4));
    EXPECT_TRUE(board.hasNote(kCentre, 4));

    ASSERT_TRUE(board.ToggleNote({1, 1}, 2));
    ASSERT_TRUE(board.ToggleNote(kB, 2));  // same box as (1, 1)
    // The wrong 2 matches a note in kB, a peer in the same box. A correct 2 would have removed
    // that note.
    ASSERT_EQ(board.Enter({1, 1}, 2), O::Wrong);
    EXPECT_EQ(board.notes({1, 1}), 0) << "any entry wipes its cell's notes";
    EXPECT_TRUE(board.hasNote(kB, 2)) << "a wrong one wipes nothing around";
}

}  // namespace
