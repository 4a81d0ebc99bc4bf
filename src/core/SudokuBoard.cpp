/*
 * Keeps the state and rules of one Sudoku game. An entered digit is compared with the answer: a
 * right one goes to board_ and stays fixed during play, a wrong one goes to wrong_ and costs a
 * heart. Enter and GiveHint share place, which also clears notes and detects the win. progress
 * turns the state into lists, and Resume checks such lists and rebuilds the state from them.
 */
#include "core/SudokuBoard.h"

#include <algorithm>
#include <utility>

namespace {

using Cell = SudokuBoard::Cell;

std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

int32_t& of(Grid& g, Cell c) {
    return g[at(c.row)][at(c.col)];
}
int32_t of(const Grid& g, Cell c) {
    return g[at(c.row)][at(c.col)];
}

// Digit n uses bit n and bit 0 stays unused, so a note of 3 is the mask 8.
std::uint16_t bit(int digit) {
    return static_cast<std::uint16_t>(1u << digit);
}

// Integer division rounds down to the first row or column of the box: 7 / 3 * 3 is 6.
int boxStart(int index) {
    return index / 3 * 3;
}

bool inBox(Cell c, int row, int col) {
    return row / 3 == c.row / 3 && col / 3 == c.col / 3;
}

// Every cell of the cell's row, column and box, the cell included, in the
// order the peers list them.
template <typename Visit>
void forRegion(Cell c, Visit visit) {
    // The box goes first, then the column and row without the cells inside it, so no cell is
    // visited twice: 9 + 6 + 6 = 21 for a cell on the board.
    for (int r = boxStart(c.row); r < boxStart(c.row) + 3; ++r) {
        for (int col = boxStart(c.col); col < boxStart(c.col) + 3; ++col)
            visit(Cell{r, col});
    }
    for (int r = 0; r < kGridSize; ++r) {
        if (!inBox(c, r, c.col))
            visit(Cell{r, c.col});
    }
    for (int col = 0; col < kGridSize; ++col) {
        if (!inBox(c, c.row, col))
            visit(Cell{c.row, col});
    }
}

}  // namespace

SudokuBoard::SudokuBoard(const Grid& givens, const std::optional<Grid>& answer)
    : hasAnswer_(answer.has_value()) {
    // Values that are no digit become 0, so the tests for a given can simply compare with 0.
    for (int i = 0; i < kGridCells; ++i) {
        const int32_t v = CellAt(givens, i);
        CellAt(givens_, i) = isDigit(v) ? v : 0;
    }
    board_ = givens_;
    if (answer)
        answer_ = *answer;
}

// --- play ---------------------------------------------------------------------

BoardOutcome SudokuBoard::Enter(Cell cell, int digit) {
    // Entering the digit a cell already shows is ignored, so repeating a wrong digit costs no
    // second heart. A different digit may still replace a wrong one.
    if (ended() || !OnBoard(cell) || !isDigit(digit) || isFixed(cell) || shown(cell) == digit)
        return BoardOutcome::Ignored;
    // Without an answer answerAt gives 0, which no digit matches.
    if (digit == answerAt(cell))
        return place(cell, digit);
    of(wrong_, cell) = digit;
    // Each wrong entry adds a listing: a cell given 4 and then 7 is listed twice, while wrong_
    // keeps only the 7.
    wrongEntries_.push_back(cell);
    wipeNotes(cell, notes(cell));
    heartsLost_ += 1;
    if (heartsLost_ < kHearts)
        return BoardOutcome::Wrong;
    state_ = State::Lost;
    return BoardOutcome::Lost;
}

// A correct digit: on the board, the cell is no wrong entry any more, and
// the digit is no candidate of its cell or its peers.
BoardOutcome SudokuBoard::place(Cell c, int digit) {
    of(board_, c) = digit;
    of(wrong_, c) = 0;
    // Drops every listing of the cell, so Delete cannot come back to it once it is solved.
    std::erase(wrongEntries_, c);
    wipeNotes(c, notes(c));
    forRegion(c, [this, digit](Cell peer) { wipeNotes(peer, bit(digit)); });
    // Digits get here only when they equal the answer, so a board without gaps is taken as won.
    if (!full())
        return BoardOutcome::Correct;
    state_ = State::Won;
    return BoardOutcome::Solved;
}

// A hint goes through place like a correct entry, so it can win the game, and it costs no heart.
// The result is empty when the game has ended, no cell is empty or the answer has no digit there.
SudokuBoard::Hint SudokuBoard::GiveHint(std::optional<Cell> target) {
    const std::optional<Cell> cell = HintCell(target);
    if (ended() || !cell || !isDigit(answerAt(*cell)))
        return {};
    const int digit = answerAt(*cell);
    return {place(*cell, digit), *cell, digit};
}

// A target that shows a digit, even a wrong one, is passed over for the first empty cell in
// reading order.
std::optional<SudokuBoard::Cell> SudokuBoard::HintCell(std::optional<Cell> target) const {
    if (target && OnBoard(*target) && shown(*target) == 0)
        return target;
    for (int r = 0; r < kGridSize; ++r) {
        for (int c = 0; c < kGridSize; ++c) {
            if (shown({r, c}) == 0)
                return Cell{r, c};
        }
    }
    return std::nullopt;
}

// Notes on the target go first. Without any, the oldest wrong listing is removed wherever it is,
// not the target's own. Lost hearts are not given back.
SudokuBoard::Deletion SudokuBoard::Delete(std::optional<Cell> target) {
    if (target && OnBoard(*target) && notes(*target) != 0) {
        wipeNotes(*target, notes(*target));
        return {Deletion::Kind::Notes, *target, 0};
    }
    if (wrongEntries_.empty())
        return {};
    const Cell cell = wrongEntries_.front();
    wrongEntries_.erase(wrongEntries_.begin());
    const int digit = of(wrong_, cell);
    of(wrong_, cell) = 0;
    return {Deletion::Kind::Entry, cell, digit};
}

bool SudokuBoard::ToggleNote(Cell cell, int digit) {
    if (!OnBoard(cell) || !isDigit(digit) || shown(cell) != 0)
        return false;
    // XOR sets the mark or clears it: digit 3 turns the mask 10 (notes 1 and 3) into 2, and a
    // second call restores it.
    notes_[at(cell.row)][at(cell.col)] ^= bit(digit);
    return true;
}

// Also works while the game is still being played. Notes are cleared, but wrong entries stay on
// the board.
bool SudokuBoard::Revive() {
    if (state_ == State::Won)
        return false;
    heartsLost_ = 0;
    notes_ = {};
    state_ = State::Playing;
    return true;
}

// --- keeping a game --------------------------------------------------------------

SudokuBoard::Progress SudokuBoard::progress() const {
    Progress out;
    for (int i = 0; i < kGridCells; ++i) {
        const Cell c{i / kGridSize, i % kGridSize};
        // Givens are left out because Resume starts from the board's own and refuses a listed cell
        // that is one.
        if (of(board_, c) != 0 && of(givens_, c) == 0)
            out.correct.push_back({c, of(board_, c)});
        if (notes(c) != 0)
            out.notes.push_back({c, notes(c)});
    }
    // Written in order of entry, since Delete takes from the front.
    for (const Cell c : wrongEntries_)
        out.wrong.push_back({c, of(wrong_, c)});
    out.heartsLost = heartsLost_;
    return out;
}

bool SudokuBoard::Resume(const Progress& progress) {
    if (progress.heartsLost < 0 || progress.heartsLost > kHearts)
        return false;
    // Everything is built on a copy that replaces this board only at the end, so refused progress
    // leaves the current game untouched.
    SudokuBoard next = *this;
    next.board_ = givens_;
    next.wrong_ = {};
    next.wrongEntries_.clear();
    next.notes_ = {};
    for (const Placed& p : progress.correct) {
        // The last test refuses a cell that is listed twice.
        if (!OnBoard(p.cell) || isGiven(p.cell) || !isDigit(p.digit) ||
            p.digit != answerAt(p.cell) || of(next.board_, p.cell) != 0)
            return false;
        of(next.board_, p.cell) = p.digit;
    }
    // Marks the cells listed so far; next.wrong_ cannot tell, as a listed cell may hold 0.
    Grid listed{};
    for (const Placed& p : progress.wrong) {
        // Digit 0 is valid here: a cell entered wrongly twice and deleted once is still listed but
        // shows nothing.
        if (!OnBoard(p.cell) || next.isFixed(p.cell) || p.digit < 0 || p.digit > 9 ||
            (p.digit != 0 && p.digit == answerAt(p.cell)))
            return false;
        // Every listing of a cell carries what the cell shows now.
        if (of(listed, p.cell) != 0 && of(next.wrong_, p.cell) != p.digit)
            return false;
        of(listed, p.cell) = 1;
        of(next.wrong_, p.cell) = p.digit;
        next.wrongEntries_.push_back(p.cell);
    }
    for (const Placed& p : progress.notes) {
        // 0x3FE has bits 1 to 9 set, so the bounds and the odd test admit only masks made of real
        // digits. Cells that show a digit may hold no notes, the rule ToggleNote keeps too.
        if (!OnBoard(p.cell) || next.shown(p.cell) != 0 || p.digit <= 0 || p.digit > 0x3FE ||
            (p.digit & 1) != 0)
            return false;
        next.notes_[at(p.cell.row)][at(p.cell.col)] = static_cast<std::uint16_t>(p.digit);
    }
    next.heartsLost_ = progress.heartsLost;
    // The state is derived rather than stored. A full board wins even when all hearts are lost.
    next.state_ = next.full()                   ? State::Won
                  : next.heartsLost_ >= kHearts ? State::Lost
                                                : State::Playing;
    *this = std::move(next);
    return true;
}

// --- reading --------------------------------------------------------------------

bool SudokuBoard::full() const {
    return std::ranges::none_of(
        board_, [](const auto& row) { return std::ranges::find(row, 0) != row.end(); });
}

bool SudokuBoard::isGiven(Cell c) const {
    return OnBoard(c) && of(givens_, c) != 0;
}

bool SudokuBoard::isFixed(Cell c) const {
    return OnBoard(c) && of(board_, c) != 0;
}

int SudokuBoard::wrongDigit(Cell c) const {
    return OnBoard(c) ? of(wrong_, c) : 0;
}

int SudokuBoard::shown(Cell c) const {
    if (!OnBoard(c))
        return 0;
    return of(board_, c) != 0 ? of(board_, c) : of(wrong_, c);
}

int SudokuBoard::answerAt(Cell c) const {
    return hasAnswer_ && OnBoard(c) ? of(answer_, c) : 0;
}

// Wrong entries are not counted. With seven 5s on the board, two remain; the lower bound covers
// givens that repeat a digit more than nine times.
int SudokuBoard::remaining(int digit) const {
    if (!isDigit(digit))
        return 0;
    int onBoard = 0;
    for (const auto& row : board_)
        onBoard += static_cast<int>(std::ranges::count(row, digit));
    return std::max(0, kGridSize - onBoard);
}

int SudokuBoard::emptyCells() const {
    int empty = 0;
    for (int i = 0; i < kGridCells; ++i)
        empty += shown({i / kGridSize, i % kGridSize}) == 0 ? 1 : 0;
    return empty;
}

std::array<SudokuBoard::Cell, 20> SudokuBoard::Peers(Cell c) {
    std::array<Cell, 20> peers{};
    std::size_t n = 0;
    forRegion(c, [&](Cell peer) {
        // Leaving out the cell itself turns the 21 visited cells into 20. The size test guards the
        // array when c is off the board, where more cells can be visited.
        if (peer != c && n < peers.size())
            peers[n++] = peer;
    });
    return peers;
}

std::vector<SudokuBoard::Cell> SudokuBoard::SameDigit(Cell c) const {
    std::vector<Cell> same;
    const int digit = shown(c);
    if (digit == 0)
        return same;
    for (int i = 0; i < kGridCells; ++i) {
        const Cell other{i / kGridSize, i % kGridSize};
        if (other != c && shown(other) == digit)
            same.push_back(other);
    }
    return same;
}

// Wrong digits count as seen, and so does the digit the cell itself shows.
std::bitset<10> SudokuBoard::SeenDigits(Cell c) const {
    std::bitset<10> seen;
    if (!OnBoard(c))
        return seen;
    forRegion(c, [&](Cell cell) {
        if (const int d = shown(cell); d != 0)
            seen.set(at(d));
    });
    return seen;
}

// Checks column, row and box in that order and returns the first count below 3, otherwise the
// box's count. With 5 empty cells in the column and 2 in the row the result is 2, and the box is
// not looked at.
int SudokuBoard::EmptyNear(Cell c) const {
    if (!OnBoard(c))
        return 0;
    int empty = 0;
    for (int r = 0; r < kGridSize; ++r)
        empty += shown({r, c.col}) == 0 ? 1 : 0;
    if (empty < 3)
        return empty;
    empty = 0;
    for (int col = 0; col < kGridSize; ++col)
        empty += shown({c.row, col}) == 0 ? 1 : 0;
    if (empty < 3)
        return empty;
    empty = 0;
    for (int r = boxStart(c.row); r < boxStart(c.row) + 3; ++r) {
        for (int col = boxStart(c.col); col < boxStart(c.col) + 3; ++col)
            empty += shown({r, col}) == 0 ? 1 : 0;
    }
    return empty;
}

std::bitset<10> SudokuBoard::PadDigits(Cell c, bool hideSeen) const {
    std::bitset<10> digits;
    if (!OnBoard(c) || isFixed(c))
        return digits;
    // Sets all ten bits, then drops 0, which leaves 1 to 9.
    digits.set();
    digits.reset(0);
    // Seen digits are hidden on request, or unasked once the column, row or box has at most two
    // empty cells.
    if (hideSeen || EmptyNear(c) <= 2)
        digits &= ~SeenDigits(c);
    return digits;
}

bool SudokuBoard::hasNote(Cell c, int digit) const {
    return isDigit(digit) && (notes(c) & bit(digit)) != 0;
}

std::uint16_t SudokuBoard::notes(Cell c) const {
    return OnBoard(c) ? notes_[at(c.row)][at(c.col)] : std::uint16_t{0};
}

// Indexes directly, so callers must pass a cell on the board.
void SudokuBoard::wipeNotes(Cell c, std::uint16_t digits) {
    std::uint16_t& marks = notes_[at(c.row)][at(c.col)];
    marks = static_cast<std::uint16_t>(marks & ~digits);
}
