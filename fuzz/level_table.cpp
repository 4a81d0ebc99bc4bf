// A level table (Config/*LevelData.json) as read at start-up, then every
// level as the board takes it: ToGrid, and for a well-formed puzzle the
// solver's answer, checked against the rules.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "core/BaseLevelData.h"
#include "core/Grid.h"
#include "core/InitLevelData.h"
#include "core/SudokuSolver.h"
#include "engine/core/EngineLog.h"

namespace {

// Junk grids with few givens make the search slow without finding faults:
// only puzzles a level table could really hold are solved.
constexpr int kMaxEmptyCells = 64;

int BoxOf(int row, int col) {
    return row / 3 * 3 + col / 3;
}

// No two equal digits in a row, column or box; false for values other than 0-9.
bool DigitsAgree(const Grid& g) {
    std::array<uint16_t, 9> rows{}, cols{}, boxes{};
    for (int r = 0; r < kGridSize; ++r) {
        for (int c = 0; c < kGridSize; ++c) {
            const int32_t v = g[r][c];
            if (v < 0 || v > 9)
                return false;
            if (v == 0)
                continue;
            const auto bit = static_cast<uint16_t>(1u << v);
            if (((rows[r] | cols[c] | boxes[BoxOf(r, c)]) & bit) != 0)
                return false;
            rows[r] |= bit;
            cols[c] |= bit;
            boxes[BoxOf(r, c)] |= bit;
        }
    }
    return true;
}

int EmptyCells(const Grid& g) {
    int empty = 0;
    for (int i = 0; i < kGridCells; ++i)
        empty += CellAt(g, i) == 0 ? 1 : 0;
    return empty;
}

void SolveAndCheck(const Grid& puzzle) {
    if (EmptyCells(puzzle) > kMaxEmptyCells || !DigitsAgree(puzzle))
        return;
    Grid solved = puzzle;
    const bool found = SudokuSolver::FilledTry(solved, 0, 0);
    if (!found) {
        if (solved != puzzle)
            std::abort();  // a failed search must leave the board as it was
        if (SudokuSolver::CountSolutions(puzzle, 1) != 0)
            std::abort();  // the search missed a solution the counter finds
        return;
    }
    if (EmptyCells(solved) != 0 || !DigitsAgree(solved))
        std::abort();
    for (int i = 0; i < kGridCells; ++i) {
        if (CellAt(puzzle, i) != 0 && CellAt(solved, i) != CellAt(puzzle, i))
            std::abort();  // a given was overwritten
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A damaged table is logged; printing each line would slow the run tenfold.
    engine::EngineLog::SetConsoleLevel(engine::LogType::Exception);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<BaseLevelData> table = BaseLevelData::Parse(text, "fuzz input");
    if (!table)
        return 0;
    for (const InitLevelData& level : table->initLevelData) {
        if (const std::optional<Grid> grid = level.ToGrid())
            SolveAndCheck(*grid);
    }
    return 0;
}
