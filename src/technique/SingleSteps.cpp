#include <bit>

#include "technique/Steps.h"

// The four kinds of single place digits; every other step only strikes
// candidates.

namespace technique {
namespace {

bool placeIfStillOpen(PencilGrid& g, int cell, int d) {
    if (g.Value(cell) != 0 || !g.Has(cell, d))
        return false;
    g.Place(cell, d);
    return true;
}

bool hiddenSingles(PencilGrid& g, int firstUnit, int lastUnit) {
    bool placed = false;
    for (int u = firstUnit; u <= lastUnit; ++u) {
        for (int d = 1; d <= 9; ++d) {
            uint16_t places = g.Places(u, d);
            if (std::popcount(places) != 1 || g.Holds(u, d))
                continue;
            int cell = Board::Units()[static_cast<std::size_t>(u)]
                                     [static_cast<std::size_t>(std::countr_zero(places))];
            placed = placeIfStillOpen(g, cell, d) || placed;
        }
    }
    return placed;
}

}  // namespace

bool FullHouse(PencilGrid& g) {
    bool placed = false;
    for (const auto& unit : Board::Units()) {
        int open = -1, openCount = 0;
        DigitSet missing = 0x1FF;
        for (int c : unit) {
            if (g.Value(c) != 0) {
                missing = static_cast<DigitSet>(missing & ~DigitBit(g.Value(c)));
            } else {
                open = c;
                ++openCount;
            }
        }
        if (openCount == 1 && std::popcount(missing) == 1) {
            placed = placeIfStillOpen(g, open, std::countr_zero(missing) + 1) || placed;
        }
    }
    return placed;
}

bool HiddenSingleBox(PencilGrid& g) {
    return hiddenSingles(g, 18, 26);
}

bool HiddenSingleLine(PencilGrid& g) {
    return hiddenSingles(g, 0, 17);
}

bool NakedSingle(PencilGrid& g) {
    bool placed = false;
    for (int c = 0; c < kGridCells; ++c) {
        DigitSet cand = g.Candidates(c);
        if (g.Value(c) == 0 && std::popcount(cand) == 1) {
            placed = placeIfStillOpen(g, c, std::countr_zero(cand) + 1) || placed;
        }
    }
    return placed;
}

}  // namespace technique
