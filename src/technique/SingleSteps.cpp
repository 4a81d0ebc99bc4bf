/*
 * Finds digits that are forced, places them and records why they are forced. A sweep walks a range
 * of units or the cells; without a Finding it places what it meets, with one it describes the
 * first single, places it and stops. The describing comes before the placing, since it reads
 * values and candidates as they stood when the single was found. SingleAt asks about one cell and
 * leaves the board alone; DescribeSingle turns its answer into a Finding through the same
 * describers.
 */
#include <algorithm>
#include <bit>

#include "technique/Steps.h"

// The four kinds of single place digits; every other step only strikes
// candidates.

namespace technique {
namespace {

// The test guards a sweep against its own earlier placements: a digit that no longer fits is
// skipped, and false tells the caller that the board did not change.
bool placeIfStillOpen(PencilGrid& g, int cell, int d) {
    if (g.Value(cell) != 0 || !g.Has(cell, d))
        return false;
    g.Place(cell, d);
    return true;
}

void addOnce(std::vector<int>& list, int value) {
    if (std::find(list.begin(), list.end(), value) == list.end())
        list.push_back(value);
}

// A placed d that sees cell, or -1.
int placedPeer(const PencilGrid& g, int cell, int d) {
    for (int p : Board::Peers()[static_cast<std::size_t>(cell)]) {
        if (g.Value(p) == d)
            return p;
    }
    return -1;
}

// Both ends of the unit range are included. Sets hold digit d at bit d - 1: with 1 to 6 held,
// lacking is 0x1C0, whose lowest bit is 6, so 7 is tried first, and left & (left - 1) then drops
// it.
bool hiddenSingles(PencilGrid& g, int firstUnit, int lastUnit, Finding* found) {
    bool placed = false;
    for (int u = firstUnit; u <= lastUnit; ++u) {
        // The digits the unit lacks: one this sweep places in the unit is
        // placed at its own turn, so the set taken first stays right.
        const auto lacking = static_cast<DigitSet>(0x1FF & ~g.Held(u));
        for (DigitSet left = lacking; left != 0; left = static_cast<DigitSet>(left & (left - 1))) {
            const int d = std::countr_zero(left) + 1;
            uint16_t places = g.Places(u, d);
            if (CountOf(places) != 1)
                continue;
            int cell = Board::Units()[static_cast<std::size_t>(u)]
                                     [static_cast<std::size_t>(std::countr_zero(places))];
            // The same test as in placeIfStillOpen, so the finding is filled just when the
            // placement follows.
            if (found != nullptr && g.Value(cell) == 0 && g.Has(cell, d))
                DescribeHiddenSingle(g, u, cell, d, *found);
            // The call stands left of || so that it still runs once placed is true; the other way
            // round, the sweep would stop placing after its first digit.
            placed = placeIfStillOpen(g, cell, d) || placed;
            if (placed && found != nullptr)
                return true;
        }
    }
    return placed;
}

}  // namespace

void DescribeFullHouse(const PencilGrid& g, int unit, int cell, Finding& found) {
    found.units.push_back(unit);
    for (int c : Board::Units()[static_cast<std::size_t>(unit)]) {
        if (c != cell)
            RequireOnlyOwn(g, found, c);
    }
}

void DescribeHiddenSingle(const PencilGrid& g, int unit, int cell, int d, Finding& found) {
    found.units.push_back(unit);
    for (int c : Board::Units()[static_cast<std::size_t>(unit)]) {
        if (c == cell)
            continue;
        found.premises.push_back(Candidate(c, d));
        // The given or placed d that rules out an open cell, where there is one.
        if (g.Value(c) == 0) {
            // A cell may have lost d to an earlier strike instead of a placed digit; then there is
            // no peer to name and the premise stands alone. One placed d can rule out several
            // cells, hence addOnce.
            if (int by = placedPeer(g, c, d); by >= 0)
                addOnce(found.cells, by);
        }
    }
}

void DescribeNakedSingle(const PencilGrid& g, int cell, int d, Finding& found) {
    RequireOnlyOwn(g, found, cell);
    for (int e = 1; e <= 9; ++e) {
        const int by = e == d ? -1 : placedPeer(g, cell, e);
        if (by < 0)
            continue;
        addOnce(found.cells, by);
        const auto& mine = Board::UnitsOf()[static_cast<std::size_t>(cell)];
        const auto& theirs = Board::UnitsOf()[static_cast<std::size_t>(by)];
        // UnitsOf lists row, column and box in that order, so comparing slot by slot finds the
        // shared units. A peer in the same row and box adds two.
        for (std::size_t k = 0; k < 3; ++k) {
            if (mine[k] == theirs[k])
                addOnce(found.units, mine[k]);
        }
    }
    // Units were added in the order of the digits they explain; sorting puts lines (0 to 17)
    // before boxes (18 to 26).
    std::sort(found.units.begin(), found.units.end());
}

std::optional<ForcedSingle> SingleAt(const PencilGrid& g, int cell) {
    const auto& units = Board::UnitsOf()[static_cast<std::size_t>(cell)];
    const DigitSet own = g.Candidates(cell);
    const int box = units[2];
    for (int u : {box, units[0], units[1]}) {
        // The cell is empty, so a count of one open cell means this one. Full houses are looked
        // for in all three units before the next loop, or a hidden single in the box would win
        // over a full house in the row.
        if (g.Open(u) == 1 && CountOf(own) == 1)
            return ForcedSingle{Technique::FullHouse, std::countr_zero(own) + 1, u};
    }
    for (int u : {box, units[0], units[1]}) {
        for (DigitSet left = own; left != 0; left = static_cast<DigitSet>(left & (left - 1))) {
            const int d = std::countr_zero(left) + 1;
            // d is a candidate of cell and cell lies in u, so a single place must be cell itself.
            if (CountOf(g.Places(u, d)) == 1)
                return ForcedSingle{
                    u == box ? Technique::HiddenSingleBox : Technique::HiddenSingleLine, d, u};
        }
    }
    if (CountOf(own) == 1)
        return ForcedSingle{Technique::NakedSingle, std::countr_zero(own) + 1, 0};
    return std::nullopt;
}

void DescribeSingle(const PencilGrid& g, int cell, const ForcedSingle& single, Finding& found) {
    switch (single.technique) {
        case Technique::FullHouse:
            DescribeFullHouse(g, single.unit, cell, found);
            break;
        case Technique::NakedSingle:
            DescribeNakedSingle(g, cell, single.digit, found);
            break;
        default:
            DescribeHiddenSingle(g, single.unit, cell, single.digit, found);
            break;
    }
}

bool FullHouse(PencilGrid& g, Finding* found) {
    bool placed = false;
    for (int u = 0; u < Board::kUnits; ++u) {
        if (g.Open(u) != 1)
            continue;
        const auto missing = static_cast<DigitSet>(0x1FF & ~g.Held(u));
        int open = -1;
        for (int c : Board::Units()[static_cast<std::size_t>(u)]) {
            if (g.Value(c) == 0)
                open = c;
        }
        // Eight filled cells with a repeated digit leave two digits missing, and then nothing is
        // placed.
        if (CountOf(missing) == 1) {
            const int d = std::countr_zero(missing) + 1;
            if (found != nullptr && g.Has(open, d))
                DescribeFullHouse(g, u, open, *found);
            placed = placeIfStillOpen(g, open, d) || placed;
            if (placed && found != nullptr)
                return true;
        }
    }
    return placed;
}

bool HiddenSingleBox(PencilGrid& g, Finding* found) {
    return hiddenSingles(g, 18, 26, found);
}

bool HiddenSingleLine(PencilGrid& g, Finding* found) {
    return hiddenSingles(g, 0, 17, found);
}

bool NakedSingle(PencilGrid& g, Finding* found) {
    bool placed = false;
    for (int c = 0; c < kGridCells; ++c) {
        // Read at the cell's own turn, so the sweep sees what its earlier placements did to this
        // cell. A cell already passed waits for the next call.
        DigitSet cand = g.Candidates(c);
        if (g.Value(c) == 0 && CountOf(cand) == 1) {
            const int d = std::countr_zero(cand) + 1;
            if (found != nullptr)
                DescribeNakedSingle(g, c, d, *found);
            placed = placeIfStillOpen(g, c, d) || placed;
            if (placed && found != nullptr)
                return true;
        }
    }
    return placed;
}

}  // namespace technique
