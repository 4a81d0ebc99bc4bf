#pragma once

#include <functional>
#include <optional>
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
// Where a step may find something it did not before: the digits and units
// whose candidates changed since it last found nothing, and whether a cell
// has come down to two or three candidates since then. Outside it the board
// is as it was, and candidates only ever go, so the step finds nothing there.
struct Scope {
    static constexpr uint32_t kAllUnits = (1u << Board::kUnits) - 1;

    DigitSet digits = 0x1FF;
    uint32_t units = kAllUnits;  // bit u for unit u
    bool pairs = true;
    bool triples = true;

    static Scope None() { return {0, 0, false, false}; }
    void Add(const Scope& more) {
        digits = static_cast<DigitSet>(digits | more.digits);
        units |= more.units;
        pairs = pairs || more.pairs;
        triples = triples || more.triples;
    }
};

// Given a scope, a step looks only where the scope says it may find
// something, and finds the same first use as over the whole board when the
// board outside the scope holds none.
struct Step {
    bool (*run)(PencilGrid&, Finding*, const Scope&) = nullptr;

    bool operator()(PencilGrid& g, Finding* found, const Scope& scope = {}) const {
        return run(g, found, scope);
    }
};
// Whether a step that found nothing may find something after the board
// changed within changed.
bool MayFind(Technique t, const Scope& changed);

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

// A single that places digit into an empty cell: the cell is the last open
// one of unit (full house), the last place of digit in unit (hidden single),
// or has no other candidate (naked single; unit unused).
struct ForcedSingle {
    Technique technique = Technique::NakedSingle;
    int digit = 0;
    int unit = 0;
};

// The easiest single that places a digit into the empty cell now: a full
// house, then a hidden single in its box, its row and its column, then a naked
// single.
std::optional<ForcedSingle> SingleAt(const PencilGrid& g, int cell);
void DescribeSingle(const PencilGrid& g, int cell, const ForcedSingle& single, Finding& found);

// What makes d the only choice for an empty cell: the last open cell of unit,
// the last place of d in unit, or the last candidate of the cell.
void DescribeFullHouse(const PencilGrid& g, int unit, int cell, Finding& found);
void DescribeHiddenSingle(const PencilGrid& g, int unit, int cell, int d, Finding& found);
void DescribeNakedSingle(const PencilGrid& g, int cell, int d, Finding& found);

// How a technique's search hands on each use it finds: as apply(board,
// found), which makes the use's changes on board and describes it in found
// when that is not null. A step applies the first use to its own board and
// stops; a listing applies each to a copy of the board and asks its visitor
// whether to stop.
struct FirstUse {
    PencilGrid& g;
    Finding* found;

    template <typename Apply>
    bool operator()(const Apply& apply) const {
        apply(g, found);
        return true;
    }
};

// visit(after, found): a use found on the board, as it leaves the board and
// as it was found; true to stop listing.
using UseVisitor = std::function<bool(const PencilGrid& after, const Finding& found)>;

struct EachUse {
    const PencilGrid& g;
    const UseVisitor& visit;
    Finding& found;  // reused from use to use, keeping its storage

    template <typename Apply>
    bool operator()(const Apply& apply) const {
        PencilGrid after = g;
        found.Clear();
        apply(after, &found);
        return visit(after, found);
    }
};

// Hands every use of t on g to visit, each applied to a copy of g, until
// visit returns true; returns whether it did. Only the techniques that strike
// candidates within a unit or two list their uses: locked candidates and the
// subsets. The others list none.
bool ForEachUse(Technique t, const PencilGrid& g, const UseVisitor& visit);

bool Pointing(PencilGrid& g, Finding* found = nullptr, DigitSet digits = 0x1FF);
bool Claiming(PencilGrid& g, Finding* found = nullptr, DigitSet digits = 0x1FF);
bool NakedSubset(PencilGrid& g, int size, Finding* found = nullptr,
                 uint32_t units = Scope::kAllUnits);
bool HiddenSubset(PencilGrid& g, int size, Finding* found = nullptr,
                  uint32_t units = Scope::kAllUnits);
bool EachPointing(const EachUse& use);
bool EachClaiming(const EachUse& use);
bool EachNakedSubset(int size, const EachUse& use);
bool EachHiddenSubset(int size, const EachUse& use);

// size 2 X-Wing, 3 Swordfish, 4 Jellyfish
bool Fish(PencilGrid& g, int size, Finding* found = nullptr, DigitSet digits = 0x1FF);
bool XYWing(PencilGrid& g, Finding* found = nullptr);
bool XYZWing(PencilGrid& g, Finding* found = nullptr);
bool WWing(PencilGrid& g, Finding* found = nullptr);

enum class ChainKind {
    SingleDigit,   // X-chain: one digit, links within units
    BivalueCells,  // XY-chain: cells of two candidates, linked by a shared digit
    Alternating,   // any alternation of strong and weak links
};
// digits: the digits an X-chain may be of; the other kinds use all.
bool Chain(PencilGrid& g, ChainKind kind, Finding* found = nullptr, DigitSet digits = 0x1FF);

}  // namespace technique
