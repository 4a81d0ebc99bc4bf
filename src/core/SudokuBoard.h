#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/BoardOutcome.h"
#include "core/Grid.h"

// One game on the board: the givens, the answer, what the player has entered
// (correct digits on the board, wrong ones shown and listed in the order they
// were entered), pencil notes, hearts, and whether the game is won or lost.
// Every entry is judged at once against the answer; operations report what
// they did, and the screen only shows the result.
//
// Cells are board cells: row r is row r of the puzzle data. The board screen
// shows board row r on its screen row ScreenRow(r).
class SudokuBoard {
public:
    static constexpr int kHearts = 3;

    struct Cell {
        int row = 0;
        int col = 0;
        bool operator==(const Cell&) const = default;
    };

    enum class State { Playing, Won, Lost };

    struct Hint {
        BoardOutcome outcome = BoardOutcome::Ignored;  // Correct or Solved when placed
        Cell cell;                                     // where it went; only when placed
        int digit = 0;
    };

    struct Deletion {
        enum class Kind {
            Nothing,  // no notes at the target and no wrong entry listed
            Notes,    // the target's notes were wiped
            Entry,    // the oldest wrong entry left the list
        };
        Kind kind = Kind::Nothing;
        Cell cell;
        // The wrong digit wiped from the entry's cell; 0 when the cell showed
        // none any more (a cell is listed once per wrong entry, so a second
        // entry of a cleared cell clears nothing).
        int digit = 0;
    };

    // What the player has done to the board, as a game in progress is kept
    // between runs of the app: the correct digits they placed (entered or
    // hinted), the wrong-entry list oldest first with the wrong digit each
    // listed cell shows now (0 once delete wiped it), the notes and the
    // hearts lost.
    struct Placed {
        Cell cell;
        int digit = 0;
        bool operator==(const Placed&) const = default;
    };
    struct Progress {
        std::vector<Placed> correct;  // reading order
        std::vector<Placed> wrong;    // the wrong-entry list, oldest first
        std::vector<Placed> notes;    // digit = the noted digits, bit d: digit d
        int heartsLost = 0;
        bool operator==(const Progress&) const = default;
    };

    // `answer` is the solved puzzle; without one every entry is wrong and no
    // hint can be given. Values outside 1-9 in `givens` are empty cells.
    SudokuBoard(const Grid& givens, const std::optional<Grid>& answer);

    Progress progress() const;
    // The board as it stood when `progress` was taken, without judging or
    // charging anything again: a full board is won, one with no heart left
    // lost. False, with the board unchanged, when the progress cannot have
    // come from this puzzle (a digit on a given, a correct digit that is not
    // the answer, a wrong one that is, a cell listed with two digits, a note
    // on a cell showing a digit, hearts out of range).
    bool Resume(const Progress& progress);

    // Screen row of a board row, and the board row of a screen row.
    static constexpr int ScreenRow(int row) { return kGridSize - 1 - row; }
    static constexpr bool OnBoard(Cell c) {
        return c.row >= 0 && c.row < kGridSize && c.col >= 0 && c.col < kGridSize;
    }

    // --- play -----------------------------------------------------------------

    // Enters `digit` (1-9) into the cell. Correct: it goes onto the board, the
    // cell's notes go and so do the notes of that digit around it, and the
    // cell is no wrong entry any more. Wrong: it is shown and listed, the
    // cell's notes go, and a heart is lost. Ignored (no charge, no heart)
    // when the cell already shows the digit or holds a given or correct one,
    // and once the game has ended: it ends only once.
    BoardOutcome Enter(Cell cell, int digit);
    // Places the answer digit as a correct entry into the cell HintCell
    // picks. Ignored with nothing placed when there is none, no answer, or
    // the game has ended.
    Hint GiveHint(std::optional<Cell> target);
    // Where a hint goes: the target when it shows nothing, else the first
    // cell showing nothing in reading order (board row 0 first, left to
    // right). A wrong digit counts as shown.
    std::optional<Cell> HintCell(std::optional<Cell> target) const;
    // The delete button: wipes the target's notes when it has any; otherwise
    // takes the oldest wrong entry off the list and wipes its cell's wrong
    // digit. A cell showing its correct digit is never wiped.
    Deletion Delete(std::optional<Cell> target);
    // Writes the note, or wipes it when it is there. Only a cell showing
    // nothing takes notes; they are never judged. False when ignored.
    bool ToggleNote(Cell cell, int digit);
    // A revival: all hearts back, no notes, and a lost game plays on. A won
    // game stays won (false).
    bool Revive();

    // --- reading ----------------------------------------------------------------

    State state() const { return state_; }
    bool ended() const { return state_ != State::Playing; }
    // No empty cell on the board. Only correct digits go there, so a full
    // board is a solved one.
    bool full() const;
    bool hasAnswer() const { return hasAnswer_; }
    int heartsLeft() const { return kHearts - heartsLost_; }
    int heartsLost() const { return heartsLost_; }

    // The live board: the givens and every correct digit; 0 elsewhere.
    const Grid& board() const { return board_; }
    bool isGiven(Cell c) const;
    // A given or correct digit: the cell cannot take another.
    bool isFixed(Cell c) const;
    // The wrong digit the cell shows, 0 when none.
    int wrongDigit(Cell c) const;
    // What the cell shows: its board digit, else its wrong digit, else 0.
    int shown(Cell c) const;
    int answerAt(Cell c) const;
    // Cells that took a wrong digit, oldest first, once per wrong entry.
    const std::vector<Cell>& wrongEntries() const { return wrongEntries_; }

    // How many more of `digit` the board needs (9 less those on the board).
    int remaining(int digit) const;
    // Cells showing nothing.
    int emptyCells() const;
    // The other cells of the cell's box (reading order), then of its column
    // and its row outside the box: 20 cells, each once.
    static std::array<Cell, 20> Peers(Cell c);
    // Other cells showing the same digit as this one, wrong digits
    // included, in reading order; none when it shows nothing.
    std::vector<Cell> SameDigit(Cell c) const;
    // Digits shown in the cell's row, column and box, the cell included
    // (bit d: digit d).
    std::bitset<10> SeenDigits(Cell c) const;
    // Cells showing nothing in the cell's column when fewer than 3, else in
    // its row when fewer than 3, else in its box.
    int EmptyNear(Cell c) const;
    // Digits the pad offers for the cell (bit d: digit d). None for a given or
    // correct cell; otherwise every digit, less those seen around it when
    // `hideSeen` is set or when EmptyNear is at most 2.
    std::bitset<10> PadDigits(Cell c, bool hideSeen) const;

    bool hasNote(Cell c, int digit) const;
    // Bit d set: digit d noted.
    std::uint16_t notes(Cell c) const;

private:
    static bool isDigit(int d) { return d >= 1 && d <= 9; }
    BoardOutcome place(Cell c, int digit);
    void wipeNotes(Cell c, std::uint16_t digits);

    Grid givens_{};
    Grid answer_{};
    bool hasAnswer_ = false;
    Grid board_{};
    Grid wrong_{};
    std::vector<Cell> wrongEntries_;
    std::array<std::array<std::uint16_t, kGridSize>, kGridSize> notes_{};
    int heartsLost_ = 0;
    State state_ = State::Playing;
};
