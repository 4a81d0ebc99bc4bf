#include <bit>
#include <vector>

#include "core/PopcountClones.h"
#include "technique/Steps.h"

// XY-Wing, XYZ-Wing and W-Wing.

namespace technique {
namespace {

int only(DigitSet s) {
    return std::countr_zero(s) + 1;
}

SHUDU_POPCNT_CLONES std::vector<int> cellsWithCount(const PencilGrid& g, int count) {
    std::vector<int> cells;
    for (int c = 0; c < kGridCells; ++c) {
        if (g.Value(c) == 0 && std::popcount(g.Candidates(c)) == count)
            cells.push_back(c);
    }
    return cells;
}

// Whether some cell with candidate d sees all of the given cells; strikes d
// from every such cell when strike is set.
bool seenBy(PencilGrid& g, int d, std::initializer_list<int> seers, bool strike) {
    bool any = false;
    for (int c = 0; c < kGridCells; ++c) {
        if (!g.Has(c, d))
            continue;
        bool seen = true;
        for (int s : seers)
            seen = seen && s != c && Board::Sees(s, c);
        if (!seen)
            continue;
        if (!strike)
            return true;
        any = g.Eliminate(c, d) || any;
    }
    return any;
}

// A wing of bivalue (and, for XYZ, trivalue) cells: each holds only its own candidates.
void describeWing(const PencilGrid& g, std::initializer_list<int> cells, Finding* found) {
    if (found == nullptr)
        return;
    for (int c : cells) {
        found->cells.push_back(c);
        RequireOnlyOwn(g, *found, c);
    }
}

}  // namespace

SHUDU_POPCNT_CLONES bool XYWing(PencilGrid& g, Finding* found) {
    const std::vector<int> pairs = cellsWithCount(g, 2);
    for (int pivot : pairs) {
        const DigitSet xy = g.Candidates(pivot);
        for (int a : pairs) {
            // The cheap test first: most pairs share no single digit with the pivot.
            const DigitSet xz = g.Candidates(a);
            if (std::popcount(static_cast<DigitSet>(xz & xy)) != 1 || !Board::Sees(pivot, a))
                continue;
            const DigitSet z = static_cast<DigitSet>(xz & ~xy);
            const DigitSet y = static_cast<DigitSet>(xy & ~xz);
            for (int b : pairs) {
                if (g.Candidates(b) != (y | z) || b == a || !Board::Sees(pivot, b))
                    continue;
                if (!seenBy(g, only(z), {a, b}, false))
                    continue;
                describeWing(g, {pivot, a, b}, found);
                return seenBy(g, only(z), {a, b}, true);
            }
        }
    }
    return false;
}

SHUDU_POPCNT_CLONES bool XYZWing(PencilGrid& g, Finding* found) {
    const std::vector<int> pairs = cellsWithCount(g, 2);
    for (int pivot : cellsWithCount(g, 3)) {
        const DigitSet xyz = g.Candidates(pivot);
        for (int a : pairs) {
            if ((g.Candidates(a) & ~xyz) != 0 || !Board::Sees(pivot, a))
                continue;
            for (int b : pairs) {
                if (b <= a || (g.Candidates(b) & ~xyz) != 0 || !Board::Sees(pivot, b))
                    continue;
                const DigitSet z = static_cast<DigitSet>(g.Candidates(a) & g.Candidates(b));
                if (std::popcount(z) != 1)
                    continue;
                if (!seenBy(g, only(z), {pivot, a, b}, false))
                    continue;
                describeWing(g, {pivot, a, b}, found);
                return seenBy(g, only(z), {pivot, a, b}, true);
            }
        }
    }
    return false;
}

SHUDU_POPCNT_CLONES bool WWing(PencilGrid& g, Finding* found) {
    const std::vector<int> pairs = cellsWithCount(g, 2);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        for (std::size_t j = i + 1; j < pairs.size(); ++j) {
            const int a = pairs[i], b = pairs[j];
            if (g.Candidates(a) != g.Candidates(b) || Board::Sees(a, b))
                continue;
            const DigitSet xy = g.Candidates(a);
            for (int x : {only(xy), only(static_cast<DigitSet>(xy & (xy - 1)))}) {
                const int y = only(static_cast<DigitSet>(xy & ~DigitBit(x)));
                // A unit where x has two places, one seen by each cell of the pair.
                for (int u = 0; u < Board::kUnits; ++u) {
                    uint16_t places = g.Places(u, x);
                    if (std::popcount(places) != 2)
                        continue;
                    const auto& cells = Board::Units()[static_cast<std::size_t>(u)];
                    int p = cells[static_cast<std::size_t>(std::countr_zero(places))];
                    int q = cells[static_cast<std::size_t>(15 - std::countl_zero(places))];
                    if (p == a || p == b || q == a || q == b)
                        continue;
                    bool linked = (Board::Sees(p, a) && Board::Sees(q, b)) ||
                                  (Board::Sees(p, b) && Board::Sees(q, a));
                    if (!linked)
                        continue;
                    if (!seenBy(g, y, {a, b}, false))
                        continue;
                    describeWing(g, {a, b}, found);
                    if (found != nullptr) {
                        // p and q are the last two places of x in u.
                        found->units.push_back(u);
                        found->cells.insert(found->cells.end(), {p, q});
                        for (int c : cells) {
                            if (c != p && c != q)
                                found->premises.push_back(Candidate(c, x));
                        }
                    }
                    return seenBy(g, y, {a, b}, true);
                }
            }
        }
    }
    return false;
}

}  // namespace technique
