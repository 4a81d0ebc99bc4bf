#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/Grid.h"

namespace levelgen {

// A puzzle line: 81 characters row by row, '1'-'9' a given, '.' or '0' an
// empty cell. Anything after the 81st character, once a blank, ',' or ';'
// follows, is ignored, so lines that carry a rating or a solution still read.
std::optional<Grid> ParsePuzzleLine(std::string_view line);

// '.' for empty cells.
std::string PuzzleLine(const Grid& g);
// Digits only, '0' for a cell left empty.
std::string AnswerLine(const Grid& g);

// Blank lines and lines starting with '#' carry no puzzle.
bool IsCommentLine(std::string_view line);

}  // namespace levelgen
