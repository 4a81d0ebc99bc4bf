#pragma once

#include <array>
#include <cstdint>

#include "core/Grid.h"

// The plain depth-first search whose answers SudokuSolver must give, written
// out step by step (Filled_try, Get_a_number, checkCor) and kept only to
// check against: cells in row-major order, lowest digit first. Never use it
// in the game; some puzzles take it hours.
namespace reference {

// Optional cap on the number of digits tried, so a test or benchmark can give
// up on a puzzle; once spent, every call returns false and spent is set.
struct Budget {
    uint64_t left = 0;
    bool spent = false;
};

inline bool checkCor(int row, int col, int v, const Grid& tempArr) {
    for (int j = 0; j < 9; ++j) {
        if (tempArr[row][j] == v)
            return false;
    }
    for (int i = 0; i < 9; ++i) {
        if (tempArr[i][col] == v)
            return false;
    }
    int r0 = 3 * (row / 3), c0 = 3 * (col / 3);
    for (int i = r0; i <= r0 + 2; ++i) {
        for (int j = c0; j <= c0 + 2; ++j) {
            if (tempArr[i][j] == v)
                return false;
        }
    }
    return true;
}

inline int Get_a_number(const Grid& SourceBuf, int RowNum, int ColumnNum,
                        const std::array<int, 9>& WrongNumBuf) {
    for (int d = 1; d <= 9; ++d) {
        bool excluded = false;
        for (int w : WrongNumBuf)
            excluded = excluded || w == d;
        if (!excluded && checkCor(RowNum, ColumnNum, d, SourceBuf))
            return d;
    }
    return -1;
}

inline bool Filled_try(Grid& SourceBuf, int RowNum, int ColumnNum, Budget* budget = nullptr) {
    std::array<int, 9> wrong{};
    int wrongCount = 0;
    if (ColumnNum == 9) {
        if (RowNum + 1 == 9)
            return true;
        ++RowNum;
        ColumnNum = 0;
    }
    int r = RowNum, c = ColumnNum;
    bool found = false;
    for (; r < 9; ++r) {
        for (; c < 9; ++c) {
            if (SourceBuf[r][c] == 0) {
                found = true;
                break;
            }
        }
        if (found)
            break;
        c = 0;
    }
    if (!found)
        return true;
    for (;;) {
        if (budget != nullptr) {
            if (budget->left == 0) {
                budget->spent = true;
                return false;
            }
            --budget->left;
        }
        int d = Get_a_number(SourceBuf, r, c, wrong);
        if (d == -1)
            return false;
        SourceBuf[r][c] = d;
        if (Filled_try(SourceBuf, r, c + 1, budget))
            return true;
        SourceBuf[r][c] = 0;
        if (budget != nullptr && budget->spent)
            return false;
        wrong[static_cast<std::size_t>(wrongCount++)] = d;
    }
}

}  // namespace reference
