// shudu-levels' input lines: puzzle lines read by ParsePuzzleLine, and the
// same text given to `shudu-levels solve` on standard input. What must hold:
// a line read writes back (PuzzleLine) as a line that reads as the same
// grid; solve answers one line per puzzle line, the game's solver's answer;
// and an answer fills every cell, keeps every given, and no digit it placed
// repeats one in its row, column or box (givens that clash with each other
// are the game's to accept).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "LevelsCommand.h"
#include "PuzzleText.h"
#include "core/Grid.h"
#include "core/SudokuSolver.h"

namespace {

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A filled grid in which no placed digit (a cell empty in `puzzle`) repeats
// another digit of its row, column or box.
bool Filled(const std::string& puzzle, const std::string& answer) {
    if (answer.size() != 81)
        return false;
    for (int i = 0; i < 81; ++i) {
        if (answer[i] < '1' || answer[i] > '9')
            return false;
        if (puzzle[i] != '.' && puzzle[i] != answer[i])
            return false;
        if (puzzle[i] != '.')
            continue;
        for (int j = 0; j < 81; ++j) {
            const bool row = i / 9 == j / 9;
            const bool column = i % 9 == j % 9;
            const bool box = (i / 27 == j / 27) && ((i % 9) / 3 == (j % 9) / 3);
            if (j != i && (row || column || box) && answer[i] == answer[j])
                return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = Lines(text);
    std::vector<std::optional<std::string>> puzzles;  // the puzzle lines, nullopt if unread
    for (const std::string& line : lines) {
        if (levelgen::IsCommentLine(line))
            continue;
        const std::optional<Grid> grid = levelgen::ParsePuzzleLine(line);
        if (grid) {
            const std::string written = levelgen::PuzzleLine(*grid);
            const std::optional<Grid> again = levelgen::ParsePuzzleLine(written);
            if (!again || levelgen::PuzzleLine(*again) != written)
                std::abort();
            puzzles.push_back(written);
        } else {
            puzzles.emplace_back();
        }
    }
    // The solver backtracks: only puzzles it can answer quickly are handed to it.
    if (puzzles.size() > 4)
        return 0;
    for (const auto& puzzle : puzzles) {
        if (puzzle && std::count(puzzle->begin(), puzzle->end(), '.') > 60)
            return 0;
    }

    std::istringstream in{std::string(text)};
    std::ostringstream out;
    std::ostringstream err;
    const int status = levelgen::RunLevels({"solve"}, in, out, err);
    const std::vector<std::string> answers = Lines(out.str());
    if (answers.size() != puzzles.size() || (status != 0 && status != 1))
        std::abort();
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const std::string& answer = answers[i];
        if (!puzzles[i]) {
            if (answer != "invalid")
                std::abort();
            continue;
        }
        Grid grid = *levelgen::ParsePuzzleLine(*puzzles[i]);
        const bool solved = SudokuSolver::FilledTry(grid, 0, 0);
        if (answer != (solved ? levelgen::AnswerLine(grid) : "none"))
            std::abort();
        if (solved && !Filled(*puzzles[i], answer))
            std::abort();
    }
    return 0;
}
