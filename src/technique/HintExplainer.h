#pragma once

#include <vector>

#include "core/Grid.h"
#include "technique/Technique.h"

namespace technique {

// A row, column or box of the board; index 0-8 in board rows (row 0 is the
// top row the player sees), columns left to right, boxes row-major.
struct House {
    enum class Kind { Row, Column, Box };
    Kind kind = Kind::Row;
    int index = 0;

    bool operator==(const House&) const = default;
};

// A candidate struck from a cell (board index row * 9 + column).
struct Removal {
    int cell = 0;
    int digit = 0;

    bool operator==(const Removal&) const = default;
};

// One use of a technique. houses and causes are what forces it; targets are
// the cells it changes: the one cell a single places `placed` into, or the
// cells of `removed`.
struct TechniqueStep {
    Technique technique = Technique::FullHouse;
    std::vector<House> houses;
    std::vector<int> causes;
    std::vector<int> targets;
    int placed = 0;  // the digit placed into targets.front(); 0 when the step only strikes
    std::vector<Removal> removed;
};

enum class HintOutcome {
    Forced,  // steps end with the one that forces the target
    Beyond,  // the techniques run out before the target is forced
    Filled,  // the target already holds a digit
    Broken,  // the board contradicts itself
};

struct HintExplanation {
    HintOutcome outcome = HintOutcome::Beyond;
    int cell = 0;
    int digit = 0;                     // the target's digit when forced or filled
    std::vector<TechniqueStep> steps;  // easiest first; the last forces the target
};

// Why an empty cell holds its digit, from the board as the player has it.
//
// The easiest technique that makes progress is used again and again, one use
// at a time, until a single forces the target (or a step places it); each
// step records the candidates whose absence it relies on and which earlier
// step took each one away. Only the steps the forcing single needs, directly
// or through the steps it needs, are kept, in the order they were found.
// Where that leaves earlier steps, a search for one or two uses
// after which a single forces the target (ShortcutSearch) may find fewer; the
// fewer steps win, and of as many, the easier.
class HintExplainer {
public:
    // board: the givens and the player's correct entries, board rows; cell:
    // board index row * 9 + column.
    static HintExplanation Explain(const Grid& board, int cell);
};

}  // namespace technique
