/*
 * Reads and writes boards as single lines of text. Parsing is strict about the 81 cells and gives
 * nullopt at the first wrong character; writing shows any value outside 1 to 9 as empty.
 */
#include "tools/levelgen/PuzzleText.h"

namespace levelgen {

std::optional<Grid> ParsePuzzleLine(std::string_view line) {
    // getline leaves the '\r' of Windows line ends in place, and as an 82nd character it would
    // make the line fail below.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (line.size() < static_cast<std::size_t>(kGridCells))
        return std::nullopt;
    if (line.size() > static_cast<std::size_t>(kGridCells)) {
        // An 82nd digit is refused, so an overlong row of cells is not silently cut.
        char after = line[static_cast<std::size_t>(kGridCells)];
        if (after != ' ' && after != '\t' && after != ',' && after != ';')
            return std::nullopt;
    }
    Grid g{};
    for (int i = 0; i < kGridCells; ++i) {
        char c = line[static_cast<std::size_t>(i)];
        if (c >= '1' && c <= '9') {
            CellAt(g, i) = c - '0';
        } else if (c != '.' && c != '0') {
            return std::nullopt;
        }
    }
    return g;
}

namespace {

std::string lineOf(const Grid& g, char empty) {
    std::string text(static_cast<std::size_t>(kGridCells), empty);
    for (int i = 0; i < kGridCells; ++i) {
        int32_t v = CellAt(g, i);
        if (v >= 1 && v <= 9)
            text[static_cast<std::size_t>(i)] = static_cast<char>('0' + v);
    }
    return text;
}

}  // namespace

std::string PuzzleLine(const Grid& g) {
    return lineOf(g, '.');
}

std::string AnswerLine(const Grid& g) {
    return lineOf(g, '0');
}

bool IsCommentLine(std::string_view line) {
    // Leading blanks are skipped, so an indented '#' counts too.
    std::size_t first = line.find_first_not_of(" \t\r");
    return first == std::string_view::npos || line[first] == '#';
}

}  // namespace levelgen
