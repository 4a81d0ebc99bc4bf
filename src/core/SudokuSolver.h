#pragma once

#include "core/Grid.h"

// The game's Sudoku solver. Its answers are exactly those of the plain
// depth-first search the game was designed around (cells in row-major order,
// lowest digit first, first complete grid wins), but it reaches them fast on
// every puzzle: candidates are kept as bit sets and branches that cannot hold
// a solution are cut early by propagation, which never changes which solution
// comes first.
class SudokuSolver {
public:
    // Completes g in place with the first solution of the search that starts
    // at (row, col) and returns true. Cells before the start are not filled,
    // and a 0 there blocks no digit; a digit is only ever checked against the
    // cells around it, so givens that clash with each other do not by
    // themselves make a grid unsolvable. Values other than 0-9 are left as
    // they are and block nothing. Returns false with g unchanged when there is
    // no solution, or when (row, col) is no start (rows 0-8, columns 0-9;
    // column 9 stands for the start of the next row).
    static bool FilledTry(Grid& g, int row, int col);
    // The same, adding to *nodes the number of states the search propagated:
    // the size of its tree with the states it probed, for benchmarks.
    static bool FilledTry(Grid& g, int row, int col, long* nodes);

    // Number of ways to fill every empty cell of g under the same rules,
    // counting stops at limit. CountSolutions(g, 2) == 1 means a unique puzzle.
    static int CountSolutions(const Grid& g, int limit);
};
