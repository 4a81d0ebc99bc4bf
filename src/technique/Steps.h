#pragma once

#include <vector>

#include "technique/PencilGrid.h"
#include "technique/Technique.h"

namespace technique {

// What one use of a technique rests on, for explaining it: the units and
// cells of its pattern, and the candidates (Candidate(cell, d)) whose absence
// it relies on.
struct Finding {
    std::vector<int> units;
    std::vector<int> cells;
    std::vector<int> premises;

    // Empties the lists and keeps their storage for the next use.
    void Clear() {
        units.clear();
        cells.clear();
        premises.clear();
    }
};

constexpr int Candidate(int cell, int d) {
    return cell * 9 + d - 1;
}

// A step finds uses of one technique on the board and applies them: singles
// place every digit they find in one sweep, the other techniques apply the
// first use that strikes a candidate. False when the technique finds nothing
// to do. Given an empty Finding, a step applies one use only (singles place
// one digit) and describes it there; it describes only the use it applies.
using Step = bool (*)(PencilGrid&, Finding*);

// Premises shared by the steps: the digits of absent are not candidates of
// cell; the cell has no candidates but its own.
void RequireAbsent(Finding& found, int cell, DigitSet absent);
void RequireOnlyOwn(const PencilGrid& g, Finding& found, int cell);

// The step of each technique but Beyond.
Step StepOf(Technique t);

bool FullHouse(PencilGrid& g, Finding* found = nullptr);
bool HiddenSingleBox(PencilGrid& g, Finding* found = nullptr);
bool HiddenSingleLine(PencilGrid& g, Finding* found = nullptr);
bool NakedSingle(PencilGrid& g, Finding* found = nullptr);

// What makes d the only choice for an empty cell: the last open cell of unit,
// the last place of d in unit, or the last candidate of the cell.
void DescribeFullHouse(const PencilGrid& g, int unit, int cell, Finding& found);
void DescribeHiddenSingle(const PencilGrid& g, int unit, int cell, int d, Finding& found);
void DescribeNakedSingle(const PencilGrid& g, int cell, int d, Finding& found);

bool Pointing(PencilGrid& g, Finding* found = nullptr);
bool Claiming(PencilGrid& g, Finding* found = nullptr);
bool NakedSubset(PencilGrid& g, int size, Finding* found = nullptr);
bool HiddenSubset(PencilGrid& g, int size, Finding* found = nullptr);

bool Fish(PencilGrid& g, int size, Finding* found = nullptr);  // 2 X-Wing, 3 Swordfish, 4 Jellyfish
bool XYWing(PencilGrid& g, Finding* found = nullptr);
bool XYZWing(PencilGrid& g, Finding* found = nullptr);
bool WWing(PencilGrid& g, Finding* found = nullptr);

enum class ChainKind {
    SingleDigit,   // X-chain: one digit, links within units
    BivalueCells,  // XY-chain: cells of two candidates, linked by a shared digit
    Alternating,   // any alternation of strong and weak links
};
bool Chain(PencilGrid& g, ChainKind kind, Finding* found = nullptr);

}  // namespace technique
