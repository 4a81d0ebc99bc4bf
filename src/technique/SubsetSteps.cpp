/*
 * Searches units for digits shut into a few cells, or cells shut into a few digits, and strikes
 * the candidates this rules out. The searches are templates over what to do with a use: they pass
 * it on as a callable that describes the pattern and then strikes. With FirstUse it changes the
 * searched board and the search ends; with EachUse it changes a copy and the visitor decides
 * whether to go on. A pattern that would strike nothing is not passed on, so a step that returns
 * true has changed the board.
 */
#include <array>
#include <bit>

#include "technique/Combinations.h"
#include "technique/Steps.h"

// Locked candidates and naked or hidden subsets.

namespace technique {
namespace {

const std::array<int, 9>& cellsOf(int unit) {
    return Board::Units()[static_cast<std::size_t>(unit)];
}

// Locked candidates: d of unit lies only in the cells it shares with other.
void describeLocked(const PencilGrid& g, int unit, int other, int d, Finding& found) {
    found.units.insert(found.units.end(), {unit, other});
    for (int c : cellsOf(unit)) {
        const auto& of = Board::UnitsOf()[static_cast<std::size_t>(c)];
        // other may be a row, a column or a box, so all three units of the cell are compared.
        // Cells in the overlap that hold d form the pattern; for cells outside it, the lock rests
        // on d being absent.
        if (of[0] == other || of[1] == other || of[2] == other) {
            if (g.Has(c, d))
                found.cells.push_back(c);
        } else {
            found.premises.push_back(Candidate(c, d));
        }
    }
}

// The places (bits in unit's order) of unit's cells that also lie in other.
uint16_t overlap(int unit, int other) {
    // Built on the first call and kept. If the cells at places 0, 1 and 2 of a unit also lie in
    // other, the entry is 0x007; units that do not meet give 0.
    static const auto table = [] {
        std::array<std::array<uint16_t, Board::kUnits>, Board::kUnits> t{};
        for (std::size_t u = 0; u < Board::kUnits; ++u) {
            for (std::size_t i = 0; i < 9; ++i) {
                for (int v :
                     Board::UnitsOf()[static_cast<std::size_t>(cellsOf(static_cast<int>(u))[i])])
                    t[u][static_cast<std::size_t>(v)] |= static_cast<uint16_t>(1u << i);
            }
        }
        return t;
    }();
    return table[static_cast<std::size_t>(unit)][static_cast<std::size_t>(other)];
}

// The places (bits in unit's order) of d in unit outside keep (a unit of the
// other kind).
uint16_t outside(const PencilGrid& g, int unit, int keep, int d) {
    // With d at places 0, 1 and 5 (0x023) and an overlap of 0x007, 0x020 remains: one strike, at
    // place 5.
    return static_cast<uint16_t>(g.Places(unit, d) & ~overlap(unit, keep));
}

// Strikes d from the cells of unit outside keep, where there is something to
// strike; describes the lock first, as the finding asks.
void strikeOutside(PencilGrid& g, int unit, int keep, int d, Finding* found) {
    const uint16_t places = outside(g, unit, keep, d);
    // The units change places here: the lock is a fact about keep, while the strikes fall in unit.
    if (found != nullptr)
        describeLocked(g, keep, unit, d, *found);
    for (int i = 0; i < 9; ++i) {
        if ((places >> i) & 1u)
            g.Eliminate(cellsOf(unit)[static_cast<std::size_t>(i)], d);
    }
}

// A lock that strikes something: d of keep lies only where keep meets unit,
// and unit holds d elsewhere.
template <typename Use>
bool useLock(const PencilGrid& g, int unit, int keep, int d, const Use& use) {
    // Checks only that there is something to strike. That d of keep lies within the overlap is for
    // the caller to establish, through sharedUnit.
    if (outside(g, unit, keep, d) == 0)
        return false;
    return use([=](PencilGrid& on, Finding* found) { strikeOutside(on, unit, keep, d, found); });
}

// The one unit of the given kind (0 row, 1 column, 2 box) that holds all
// cells of places in unit, or -1.
int sharedUnit(int unit, uint16_t places, int kind) {
    // Two cells of a box in one row give that row for kind 0 and -1 for kind 1, as their columns
    // differ. Empty places give -1 too.
    int shared = -1;
    for (int i = 0; i < 9; ++i) {
        if (((places >> i) & 1u) == 0)
            continue;
        int other =
            Board::UnitsOf()[static_cast<std::size_t>(cellsOf(unit)[static_cast<std::size_t>(i)])]
                            [static_cast<std::size_t>(kind)];
        if (shared != -1 && shared != other)
            return -1;
        shared = other;
    }
    return shared;
}

// The box keeps the digit and the line loses it.
template <typename Use>
bool eachPointing(const PencilGrid& g, DigitSet digits, const Use& use) {
    for (int box = 18; box < 27; ++box) {
        for (int d = 1; d <= 9; ++d) {
            if ((digits & DigitBit(d)) == 0)
                continue;
            uint16_t places = g.Places(box, d);
            // A digit with one place is a hidden single and is left to that step.
            if (CountOf(places) < 2)
                continue;
            // Two different cells cannot share both a row and a column, so at most one kind yields
            // a line.
            for (int kind = 0; kind < 2; ++kind) {
                int line = sharedUnit(box, places, kind);
                if (line >= 0 && useLock(g, line, box, d, use))
                    return true;
            }
        }
    }
    return false;
}

// The reverse of eachPointing: the line keeps the digit and the rest of the box loses it. A line
// meets a box in three cells, so a digit with four or more places in the line gives no shared box.
template <typename Use>
bool eachClaiming(const PencilGrid& g, DigitSet digits, const Use& use) {
    for (int line = 0; line < 18; ++line) {
        for (int d = 1; d <= 9; ++d) {
            if ((digits & DigitBit(d)) == 0)
                continue;
            uint16_t places = g.Places(line, d);
            if (CountOf(places) < 2)
                continue;
            int box = sharedUnit(line, places, 2);
            if (box >= 0 && useLock(g, box, line, d, use))
                return true;
        }
    }
    return false;
}

// Strikes the digits of a naked subset from the other cells of unit u.
void strikeNaked(PencilGrid& g, int u, DigitSet digits) {
    for (int c : cellsOf(u)) {
        // The subset is told by its candidates, not by a list of cells. The search tests for
        // strikes in the same way, so a use it passes on has at least one cell that gets past this
        // line.
        if (g.Value(c) != 0 || (g.Candidates(c) & ~digits) == 0)
            continue;  // one of the subset
        for (int d = 1; d <= 9; ++d) {
            if (digits & DigitBit(d))
                g.Eliminate(c, d);
        }
    }
}

// Looks in a unit for size open cells that have just size digits between them; those digits must
// go into those cells, so the unit's other cells lose them.
template <typename Use>
bool eachNakedSubset(const PencilGrid& g, int size, uint32_t units, const Use& use) {
    for (int u = 0; u < Board::kUnits; ++u) {
        if (((units >> u) & 1u) == 0)
            continue;
        std::array<int, 9> cells{};
        int count = 0, open = 0;
        for (int c : cellsOf(u)) {
            if (g.Value(c) != 0)
                continue;
            ++open;
            int n = CountOf(g.Candidates(c));
            // Cells with one candidate are naked singles and stay out; cells with more than size
            // cannot fit. A triple may consist of {1, 2}, {2, 3} and {1, 3}, so fewer than size is
            // enough.
            if (n >= 2 && n <= size)
                cells[static_cast<std::size_t>(count++)] = c;
        }
        // When the subset would take up all open cells, no other cell is left to strike from.
        if (open <= size || count < size)
            continue;
        std::array<uint16_t, 9> marks{};
        for (int i = 0; i < count; ++i)
            marks[static_cast<std::size_t>(i)] = g.Candidates(cells[static_cast<std::size_t>(i)]);
        bool done =
            ForEachTightCombination(count, size, marks, [&](const auto& pick, unsigned all) {
                const auto digits = static_cast<DigitSet>(all);
                // Cells outside the subset that hold one of its digits.
                bool strikes = false;
                for (int c : cellsOf(u)) {
                    const DigitSet own = g.Candidates(c);
                    // For the pair {2, 5}, a cell {2, 5, 8} counts, having a digit outside the
                    // pair and one inside. The cells {2, 5} themselves do not, as they have
                    // nothing outside.
                    strikes = strikes || ((own & ~digits) != 0 && (own & digits) != 0);
                }
                if (!strikes)
                    return false;
                // Captures by reference, which works because FirstUse and EachUse both call it
                // before they return. pick holds indexes into cells, not places in the unit. The
                // premises are read from the board before strikeNaked changes it.
                return use([&](PencilGrid& on, Finding* found) {
                    if (found != nullptr) {
                        found->units.push_back(u);
                        for (int i = 0; i < size; ++i) {
                            int c =
                                cells[static_cast<std::size_t>(pick[static_cast<std::size_t>(i)])];
                            found->cells.push_back(c);
                            RequireOnlyOwn(on, *found, c);
                        }
                    }
                    strikeNaked(on, u, digits);
                });
            });
        if (done)
            return true;
    }
    return false;
}

// Strikes from the cells of a hidden subset (places in unit u's order) every
// digit but its own.
void strikeHidden(PencilGrid& g, int u, uint16_t cells, DigitSet keep) {
    // With keep {3, 7}, a subset cell {1, 3, 7, 9} comes down to {3, 7}.
    for (int i = 0; i < 9; ++i) {
        if (((cells >> i) & 1u) == 0)
            continue;
        int c = cellsOf(u)[static_cast<std::size_t>(i)];
        for (int d = 1; d <= 9; ++d) {
            if ((keep & DigitBit(d)) == 0)
                g.Eliminate(c, d);
        }
    }
}

// Mirrors eachNakedSubset with cells and digits exchanged: size digits that have just size places
// between them in a unit fill those cells, so the cells lose their other candidates.
template <typename Use>
bool eachHiddenSubset(const PencilGrid& g, int size, uint32_t units, const Use& use) {
    for (int u = 0; u < Board::kUnits; ++u) {
        if (((units >> u) & 1u) == 0)
            continue;
        std::array<int, 9> digits{};
        // Indexed by the digit itself, 1 to 9; slot 0 is unused.
        std::array<uint16_t, 10> places{};
        int count = 0, open = 0;
        for (int d = 1; d <= 9; ++d) {
            if (g.Holds(u, d))
                continue;
            ++open;
            places[static_cast<std::size_t>(d)] = g.Places(u, d);
            int n = CountOf(places[static_cast<std::size_t>(d)]);
            if (n >= 2 && n <= size)
                digits[static_cast<std::size_t>(count++)] = d;
        }
        // If the unit lacks no more than size digits, the subset would be all of them and its
        // cells could hold nothing else to strike.
        if (open <= size || count < size)
            continue;
        std::array<uint16_t, 9> where{};
        for (int i = 0; i < count; ++i)
            where[static_cast<std::size_t>(i)] =
                places[static_cast<std::size_t>(digits[static_cast<std::size_t>(i)])];
        bool done =
            ForEachTightCombination(count, size, where, [&](const auto& pick, unsigned all) {
                // Here the union is over places, so it names cells of the unit; the digits have to
                // be gathered from pick.
                const auto cells = static_cast<uint16_t>(all);
                DigitSet keep = 0;
                for (int i = 0; i < size; ++i) {
                    int d = digits[static_cast<std::size_t>(pick[static_cast<std::size_t>(i)])];
                    keep = static_cast<DigitSet>(keep | DigitBit(d));
                }
                // A cell of the subset with a digit besides its own.
                bool strikes = false;
                for (int i = 0; i < 9; ++i) {
                    strikes =
                        strikes ||
                        (((cells >> i) & 1u) != 0 &&
                         (g.Candidates(cellsOf(u)[static_cast<std::size_t>(i)]) & ~keep) != 0);
                }
                if (!strikes)
                    return false;
                return use([&](PencilGrid& on, Finding* found) {
                    if (found != nullptr) {
                        found->units.push_back(u);
                        for (int i = 0; i < 9; ++i) {
                            int c = cellsOf(u)[static_cast<std::size_t>(i)];
                            // The pattern rests on the subset's digits being absent from the other
                            // cells. Extra candidates inside the subset are what gets struck, so
                            // they are no premise.
                            if ((cells >> i) & 1u)
                                found->cells.push_back(c);
                            else
                                RequireAbsent(*found, c, keep);
                        }
                    }
                    strikeHidden(on, u, cells, keep);
                });
            });
        if (done)
            return true;
    }
    return false;
}

}  // namespace

// g is both the board searched and the board changed. That works since FirstUse returns true after
// one use and the loops end before reading the board again.
bool Pointing(PencilGrid& g, Finding* found, DigitSet digits) {
    return eachPointing(g, digits, FirstUse{g, found});
}

bool Claiming(PencilGrid& g, Finding* found, DigitSet digits) {
    return eachClaiming(g, digits, FirstUse{g, found});
}

bool NakedSubset(PencilGrid& g, int size, Finding* found, uint32_t units) {
    return eachNakedSubset(g, size, units, FirstUse{g, found});
}

bool HiddenSubset(PencilGrid& g, int size, Finding* found, uint32_t units) {
    return eachHiddenSubset(g, size, units, FirstUse{g, found});
}

// A listing covers all digits and units, with no scope. True means that the visitor stopped it,
// not merely that a use was found.
bool EachPointing(const EachUse& use) {
    return eachPointing(use.g, 0x1FF, use);
}

bool EachClaiming(const EachUse& use) {
    return eachClaiming(use.g, 0x1FF, use);
}

bool EachNakedSubset(int size, const EachUse& use) {
    return eachNakedSubset(use.g, size, Scope::kAllUnits, use);
}

bool EachHiddenSubset(int size, const EachUse& use) {
    return eachHiddenSubset(use.g, size, Scope::kAllUnits, use);
}

}  // namespace technique
