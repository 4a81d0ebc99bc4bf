/*
 * Loads the three level tables when built and solves a level the first time its puzzle or answer
 * is asked for. Both getters go through one lookup that keeps the solved pair, so a repeated
 * request does not search again. A table, board or answer that cannot be had ends in an exception.
 */
#pragma once

#include <array>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/BaseLevelData.h"
#include "core/Grid.h"
#include "core/SudokuSolver.h"
#include "framework/TextFile.h"

namespace crash_test {

// The shipped level tables with the game's own answers, so a script can
// play any level to its win.
class LevelAnswers {
public:
    LevelAnswers() {
        // Mode numbers as the game has them: 0 simple, 1 classic, 2 hard.
        const std::array<const char*, 3> files{"speLevelData", "norLevelData", "hardLevelData"};
        for (std::size_t mode = 0; mode < files.size(); ++mode) {
            const std::string path =
                std::string(SHUDU_CONTENT_DIR) + "/Config/" + files[mode] + ".json";
            const std::optional<std::string> text = ReadTextFile(path);
            std::optional<BaseLevelData> table =
                text ? BaseLevelData::Parse(*text, path) : std::nullopt;
            if (!table)
                throw std::runtime_error("cannot read " + path);
            tables_[mode] = std::move(*table);
        }
    }

    int Levels(int mode) const {
        return static_cast<int>(tables_.at(static_cast<std::size_t>(mode)).initLevelData.size());
    }

    // The references last as long as this object: entries are never erased, and a map does not
    // move them when it grows.
    const Grid& Puzzle(int mode, int level) const { return entry(mode, level).first; }
    const Grid& Answer(int mode, int level) const { return entry(mode, level).second; }

private:
    const std::pair<Grid, Grid>& entry(int mode, int level) const {
        auto found = solved_.find({mode, level});
        if (found != solved_.end())
            return found->second;
        const auto& levels = tables_.at(static_cast<std::size_t>(mode)).initLevelData;
        // Levels count from 1, so level 1 is index 0; level 0 wraps to a huge index and at()
        // throws.
        std::optional<Grid> puzzle = levels.at(static_cast<std::size_t>(level - 1)).ToGrid();
        if (!puzzle)
            throw std::runtime_error("level without a board");
        // The solver fills its grid in place; the copy keeps the puzzle's empty cells.
        Grid answer = *puzzle;
        if (!SudokuSolver::FilledTry(answer, 0, 0))
            throw std::runtime_error("level without an answer");
        return solved_.emplace(std::make_pair(mode, level), std::make_pair(*puzzle, answer))
            .first->second;
    }

    std::array<BaseLevelData, 3> tables_;
    mutable std::map<std::pair<int, int>, std::pair<Grid, Grid>> solved_;
};

}  // namespace crash_test
