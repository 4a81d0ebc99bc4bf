#include <array>
#include <bit>

#include "technique/Steps.h"

// XY-Wing, XYZ-Wing and W-Wing.

namespace technique {
namespace {

int only(DigitSet s) {
    return std::countr_zero(s) + 1;
}

// The cells of two candidates, by their pair of digits.
struct Pairs {
    CellBits all;

    explicit Pairs(const PencilGrid& g) {
        for (int c = 0; c < kGridCells; ++c) {
            const DigitSet cand = g.Candidates(c);
            // Exactly two bits: one left once the lowest is cleared.
            const auto rest = static_cast<DigitSet>(cand & (cand - 1));
            if (g.Value(c) == 0 && rest != 0 && (rest & (rest - 1)) == 0) {
                all.Set(c);
                _with[index(cand)].Set(c);
            }
        }
    }
    // two: a pair of digits.
    const CellBits& With(DigitSet two) const { return _with[index(two)]; }

private:
    static std::size_t index(DigitSet two) {
        return static_cast<std::size_t>(std::countr_zero(two) * 9 + 15 - std::countl_zero(two));
    }
    std::array<CellBits, 81> _with{};  // [low digit * 9 + high digit], from 0
};

// The cells with candidate d that see all of the given cells.
CellBits seenBy(const PencilGrid& g, int d, std::initializer_list<int> seers) {
    CellBits seen = g.CellsWith(d);
    for (int s : seers)
        seen &= CellBits::PeersOf(s);
    return seen;
}

bool strike(PencilGrid& g, int d, const CellBits& cells) {
    bool any = false;
    cells.ForEach([&](int c) { any = g.Eliminate(c, d) || any; });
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

// Cells are tried in rising order (pivot, then each wing), and the first wing
// that strikes something is applied.
bool XYWing(PencilGrid& g, Finding* found) {
    const Pairs pairs(g);
    return pairs.all.ForEachUntil([&](int pivot) {
        const DigitSet xy = g.Candidates(pivot);
        const CellBits near = pairs.all & CellBits::PeersOf(pivot);
        return near.ForEachUntil([&](int a) {
            const DigitSet xz = g.Candidates(a);
            if (CountOf(static_cast<DigitSet>(xz & xy)) != 1)
                return false;
            const DigitSet z = static_cast<DigitSet>(xz & ~xy);
            const DigitSet y = static_cast<DigitSet>(xy & ~xz);
            const CellBits others =
                pairs.With(static_cast<DigitSet>(y | z)) & CellBits::PeersOf(pivot);
            return others.ForEachUntil([&](int b) {
                const CellBits seen = seenBy(g, only(z), {a, b});
                if (!seen.Any())
                    return false;
                describeWing(g, {pivot, a, b}, found);
                return strike(g, only(z), seen);
            });
        });
    });
}

bool XYZWing(PencilGrid& g, Finding* found) {
    const Pairs pairs(g);
    for (int pivot = 0; pivot < kGridCells; ++pivot) {
        const DigitSet xyz = g.Candidates(pivot);
        if (g.Value(pivot) != 0 || CountOf(xyz) != 3)
            continue;
        // The pairs the pivot sees whose digits are two of its own.
        CellBits wings;
        for (DigitSet left = xyz; left != 0; left = static_cast<DigitSet>(left & (left - 1)))
            wings |= pairs.With(static_cast<DigitSet>(xyz & ~(left & (0u - left))));
        wings &= CellBits::PeersOf(pivot);
        const bool done = wings.ForEachUntil([&](int a) {
            return wings.ForEachUntil([&](int b) {
                if (b <= a || g.Candidates(a) == g.Candidates(b))
                    return false;
                const DigitSet z = static_cast<DigitSet>(g.Candidates(a) & g.Candidates(b));
                const CellBits seen = seenBy(g, only(z), {pivot, a, b});
                if (!seen.Any())
                    return false;
                describeWing(g, {pivot, a, b}, found);
                return strike(g, only(z), seen);
            });
        });
        if (done)
            return true;
    }
    return false;
}

bool WWing(PencilGrid& g, Finding* found) {
    const Pairs pairs(g);
    return pairs.all.ForEachUntil([&](int a) {
        const DigitSet xy = g.Candidates(a);
        // The same pair of digits in a cell a does not see, after a.
        const CellBits twins = pairs.With(xy) & ~CellBits::PeersOf(a);
        return twins.ForEachUntil([&](int b) {
            if (b <= a)
                return false;
            for (int x : {only(xy), only(static_cast<DigitSet>(xy & (xy - 1)))}) {
                const int y = only(static_cast<DigitSet>(xy & ~DigitBit(x)));
                const CellBits seen = seenBy(g, y, {a, b});
                if (!seen.Any())
                    continue;
                // A unit where x has two places, one seen by each cell of the pair.
                for (int u = 0; u < Board::kUnits; ++u) {
                    uint16_t places = g.Places(u, x);
                    if (CountOf(places) != 2)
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
                    return strike(g, y, seen);
                }
            }
            return false;
        });
    });
}

}  // namespace technique
