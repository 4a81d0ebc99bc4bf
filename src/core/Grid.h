#pragma once

#include <array>
#include <cstdint>

// A 9 x 9 board indexed [row][col], row-major; 0 = empty, 1-9 = a digit.
using Grid = std::array<std::array<int32_t, 9>, 9>;

constexpr int kGridSize = 9;
constexpr int kGridCells = kGridSize * kGridSize;

// Value of cell index i (row-major, 0-80).
inline int32_t& CellAt(Grid& g, int i) {
    return g[i / kGridSize][i % kGridSize];
}
inline int32_t CellAt(const Grid& g, int i) {
    return g[i / kGridSize][i % kGridSize];
}
