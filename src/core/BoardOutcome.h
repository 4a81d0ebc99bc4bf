#pragma once

// What one entry or hint did to the board.
enum class BoardOutcome {
    // Nothing changed: no such cell or digit, the cell already shows the
    // digit or holds a given or correct one, there is no empty cell or no
    // answer to give, or the game has ended.
    Ignored,
    Correct,  // the digit went onto the board
    Wrong,    // the digit is shown as wrong and listed; a heart was lost, some are left
    Solved,   // correct, and the board is now full: the game is won
    Lost,     // wrong, and it took the last heart
};
