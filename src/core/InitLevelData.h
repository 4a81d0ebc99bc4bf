#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/Grid.h"

// One level of a level table: the given digits only; the answer is solved
// for when the level is played.
struct InitLevelData {
    int32_t Difficulty = 0;          // rating given by the level tool; shown nowhere
    std::vector<int32_t> levelData;  // row-major, value r * 9 + c is row r, column c; 0 = empty

    // The puzzle as a board: the first 81 values. nullopt when there are
    // fewer, or one of them is no cell value (0-9), so a damaged entry never
    // reaches the board.
    std::optional<Grid> ToGrid() const {
        if (levelData.size() < static_cast<std::size_t>(kGridCells))
            return std::nullopt;
        Grid g{};
        for (int i = 0; i < kGridCells; ++i) {
            int32_t v = levelData[static_cast<std::size_t>(i)];
            if (v < 0 || v > 9)
                return std::nullopt;
            CellAt(g, i) = v;
        }
        return g;
    }

    static InitLevelData FromGrid(const Grid& g, int32_t difficulty) {
        InitLevelData level;
        level.Difficulty = difficulty;
        level.levelData.reserve(kGridCells);
        for (int i = 0; i < kGridCells; ++i)
            level.levelData.push_back(CellAt(g, i));
        return level;
    }

    bool operator==(const InitLevelData&) const = default;
};
