#include "core/SudokuSolver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <utility>

#include "core/PopcountClones.h"
#include "diagnostics/VKLog.h"

// Layout: the board is three bands of three rows; a band is a 27-bit set,
// bit 9 * (row % 3) + col. Every digit has one such set per band holding the
// cells that may still take it (its given and placed cells included), so rows,
// boxes and the column slices of a band are plain masks.
//
// A unit (row, column or box) is "tight" when its searched cells must take
// exactly the digits its givens lack: no cell in it is left out of the search
// and no given digit repeats. Only a tight unit must hold every digit, so only
// there do hidden singles, locked candidates and empty units prove anything.
// Standard puzzles have 27 tight units and take a fast path.
//
// Propagation only ever removes candidates that no solution uses, so the
// answer depends only on the set of solutions, whatever order the search
// takes: the unique one, or else the first in row-major, lowest-digit-first
// order, which is the one the plain search finds.

namespace {

constexpr uint32_t kRowMask = 0x1FF;     // row 0 of a band; also "all nine" of rows, columns, boxes
constexpr uint32_t kBoxMask = 0x1C0E07;  // box 0 of a band
constexpr uint32_t kAllUnits = 0x7FFFFFF;
constexpr uint32_t kAllDigits = 0x1FF;
constexpr uint32_t kDeadBand = 0x200;
constexpr int kDigits = 9;
constexpr int kBands = 3;
constexpr int kBandCells = 27;

using BandSet = std::array<uint32_t, kBands>;

struct CellInfo {
    int band = 0;
    uint32_t bit = 0;
    BandSet peers{};     // the 20 other cells of its row, column and box
    uint32_t units = 0;  // its unit bits: row, 9 + column, 18 + box
};

constexpr std::array<CellInfo, kGridCells> makeCells() {
    std::array<CellInfo, kGridCells> cells{};
    for (int i = 0; i < kGridCells; ++i) {
        int r = i / 9, c = i % 9, box = (r / 3) * 3 + c / 3;
        CellInfo& info = cells[static_cast<std::size_t>(i)];
        info.band = r / 3;
        info.bit = 1u << (i % kBandCells);
        info.units = (1u << r) | (1u << (9 + c)) | (1u << (18 + box));
        for (int j = 0; j < kGridCells; ++j) {
            int rj = j / 9, cj = j % 9, boxj = (rj / 3) * 3 + cj / 3;
            if (j != i && (rj == r || cj == c || boxj == box)) {
                info.peers[static_cast<std::size_t>(j / kBandCells)] |= 1u << (j % kBandCells);
            }
        }
    }
    return cells;
}

constexpr bool isSingle(uint32_t x) {
    return (x & (x - 1)) == 0;
}

// Locked candidates within a band, for one digit. In go the band's mini-rows
// that still hold it (row i, box k: bit 3 * i + k) and which of its rows and
// boxes must take it (3 bits each); out come the mini-rows that may keep it: a
// row that must take it and has it in one box only claims it from that box's
// other rows; a box that must take it in one row only claims it from that
// row's other boxes; until nothing changes. Mini-rows in fixed (holding a
// given of the digit) are never struck. kDeadBand when a row or box that must
// take the digit is left without.
constexpr uint32_t lockBand(uint32_t m, uint32_t needRows, uint32_t needBoxes, uint32_t fixed) {
    for (bool changed = true; changed;) {
        changed = false;
        for (int i = 0; i < 3; ++i) {
            if ((needRows >> i) & 1u) {
                uint32_t row = (m >> (3 * i)) & 7u;
                if (row == 0)
                    return kDeadBand;
                if (isSingle(row)) {
                    uint32_t keep = ~(0x49u << std::countr_zero(row)) | (row << (3 * i)) | fixed;
                    changed = changed || (m & ~keep) != 0;
                    m &= keep;
                }
            }
            if ((needBoxes >> i) & 1u) {
                uint32_t box = ((m >> i) & 1u) | ((m >> (i + 2)) & 2u) | ((m >> (i + 4)) & 4u);
                if (box == 0)
                    return kDeadBand;
                if (isSingle(box)) {
                    int j = std::countr_zero(box);
                    uint32_t keep = ~(7u << (3 * j)) | (1u << (3 * j + i)) | fixed;
                    changed = changed || (m & ~keep) != 0;
                    m &= keep;
                }
            }
        }
    }
    return m;
}

// lockBand with every row and box tight; 0 for a dead band.
constexpr std::array<uint16_t, 512> makeBandLocks() {
    std::array<uint16_t, 512> locks{};
    for (uint32_t m = 0; m < 512; ++m) {
        uint32_t keep = lockBand(m, 7, 7, 0);
        locks[m] = static_cast<uint16_t>(keep == kDeadBand ? 0 : keep);
    }
    return locks;
}

// The mini-rows of a 9-cell row: bit k when its part in box k is not empty.
constexpr std::array<uint8_t, 512> makeMiniRows() {
    std::array<uint8_t, 512> minis{};
    for (uint32_t r = 0; r < 512; ++r) {
        uint32_t m = 0;
        for (int k = 0; k < 3; ++k)
            m |= ((r >> (3 * k)) & 7u) != 0 ? 1u << k : 0u;
        minis[r] = static_cast<uint8_t>(m);
    }
    return minis;
}

// The band cells of a set of mini-rows.
constexpr std::array<uint32_t, 512> makeMiniCells() {
    std::array<uint32_t, 512> cells{};
    for (uint32_t m = 0; m < 512; ++m) {
        for (int b = 0; b < 9; ++b) {
            if ((m >> b) & 1u)
                cells[m] |= 7u << (9 * (b / 3) + 3 * (b % 3));
        }
    }
    return cells;
}

// Of a set of columns, those that are alone in their stack of three.
constexpr std::array<uint16_t, 512> makeStackSingles() {
    std::array<uint16_t, 512> singles{};
    for (uint32_t m = 0; m < 512; ++m) {
        uint32_t out = 0;
        for (int s = 0; s < 3; ++s) {
            uint32_t t = (m >> (3 * s)) & 7u;
            if (t != 0 && isSingle(t))
                out |= t << (3 * s);
        }
        singles[m] = static_cast<uint16_t>(out);
    }
    return singles;
}

// The band cells of the boxes whose stacks a set of columns touches.
constexpr std::array<uint32_t, 512> makeStackCells() {
    std::array<uint32_t, 512> cells{};
    for (uint32_t m = 0; m < 512; ++m) {
        for (int s = 0; s < 3; ++s) {
            if (((m >> (3 * s)) & 7u) != 0)
                cells[m] |= kBoxMask << (3 * s);
        }
    }
    return cells;
}

// A digit's layout in a band: the mini-rows it takes, one per row and per
// box, as bits 3 * row + box; a stack is the same turned, bit 3 * column +
// band. There are six, one per way to match three lines with three boxes.
constexpr std::array<uint32_t, 6> makeLayouts() {
    constexpr int kBoxOfLine[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2},
                                      {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    std::array<uint32_t, 6> layouts{};
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        for (int line = 0; line < 3; ++line)
            layouts[i] |= 1u << (3 * line + kBoxOfLine[i][line]);
    }
    return layouts;
}

// Of a set of mini-rows, the layouts it still allows: bit i for layout i.
constexpr std::array<uint8_t, 512> makeLayoutSets(const std::array<uint32_t, 6>& layouts) {
    std::array<uint8_t, 512> sets{};
    for (uint32_t m = 0; m < 512; ++m) {
        for (std::size_t i = 0; i < layouts.size(); ++i) {
            if ((m & layouts[i]) == layouts[i])
                sets[m] |= static_cast<uint8_t>(1u << i);
        }
    }
    return sets;
}

constexpr std::array<CellInfo, kGridCells> kCells = makeCells();
constexpr std::array<uint32_t, 6> kLayouts = makeLayouts();
constexpr std::array<uint8_t, 512> kLayoutSets = makeLayoutSets(kLayouts);

constexpr std::array<uint16_t, 512> kBandLocks = makeBandLocks();
constexpr std::array<uint8_t, 512> kMiniRows = makeMiniRows();
constexpr std::array<uint32_t, 512> kMiniCells = makeMiniCells();
constexpr std::array<uint16_t, 512> kStackSingles = makeStackSingles();
constexpr std::array<uint32_t, 512> kStackCells = makeStackCells();

constexpr uint32_t miniRowsOf(uint32_t a) {
    return kMiniRows[a & kRowMask] | kMiniRows[(a >> 9) & kRowMask] << 3 | kMiniRows[a >> 18] << 6;
}
constexpr uint32_t columnsOf(uint32_t a) {
    return (a | a >> 9 | a >> 18) & kRowMask;
}
// Columns with more than one cell of a.
constexpr uint32_t crowdedColumnsOf(uint32_t a) {
    return ((a & a >> 9) | (a & a >> 18) | (a >> 9 & a >> 18)) & kRowMask;
}
constexpr uint32_t cellsOfColumns(uint32_t cols) {
    return cols | cols << 9 | cols << 18;
}
// The columns of a set of stacks (3 bits).
constexpr uint32_t columnsOfStacks(uint32_t stacks) {
    return (stacks & 1u ? 0x7u : 0u) | (stacks & 2u ? 0x38u : 0u) | (stacks & 4u ? 0x1C0u : 0u);
}
// A digit's mini-columns in stack st, laid out as a band's mini-rows are:
// bit 3 * column + band.
constexpr uint32_t miniColumnsOf(const BandSet& a, int st) {
    const auto spread = [st](uint32_t band) {
        const uint32_t c = (columnsOf(band) >> (3 * st)) & 7u;
        return (c & 1u) | (c & 2u) << 2 | (c & 4u) << 4;
    };
    return spread(a[0]) | spread(a[1]) << 1 | spread(a[2]) << 2;
}

struct State {
    std::array<BandSet, kDigits> pos{};  // [digit][band]: cells that may hold the digit
    BandSet open{};                      // searched cells not yet filled
    uint32_t dirty = kAllDigits;         // digits whose cells changed since last narrowed
};

// What stays fixed while a grid is searched.
struct Rules {
    uint32_t tightUnits = kAllUnits;        // bits: row, 9 + column, 18 + box
    std::array<BandSet, kDigits> givens{};  // [digit][band]: cells given that digit

    bool AllTight() const { return tightUnits == kAllUnits; }
};

// place and bandSingles sit in the innermost loops; left to itself the
// compiler keeps them as calls, which costs a third of the time.
[[gnu::always_inline]] inline void place(State& s, int cell, int d) {
    const CellInfo& info = kCells[static_cast<std::size_t>(cell)];
    const auto band = static_cast<std::size_t>(info.band);
    for (std::size_t e = 0; e < kDigits; ++e) {
        uint32_t& p = s.pos[e][band];
        s.dirty |= ((p & info.bit) != 0 ? 1u : 0u) << e;
        p &= ~info.bit;
    }
    BandSet& mine = s.pos[static_cast<std::size_t>(d)];
    for (std::size_t b = 0; b < kBands; ++b)
        mine[b] &= ~info.peers[b];
    mine[band] |= info.bit;
    s.open[band] &= ~info.bit;
    s.dirty |= 1u << d;
}

// place for a cell that no other digit may take any more.
[[gnu::always_inline]] inline void placeAlone(State& s, int cell, int d) {
    const CellInfo& info = kCells[static_cast<std::size_t>(cell)];
    BandSet& mine = s.pos[static_cast<std::size_t>(d)];
    for (std::size_t b = 0; b < kBands; ++b)
        mine[b] &= ~info.peers[b];
    s.open[static_cast<std::size_t>(info.band)] &= ~info.bit;
    s.dirty |= 1u << d;
}

int digitAt(const State& s, int cell) {
    const CellInfo& info = kCells[static_cast<std::size_t>(cell)];
    for (int d = 0; d < kDigits; ++d) {
        if (s.pos[static_cast<std::size_t>(d)][static_cast<std::size_t>(info.band)] & info.bit) {
            return d;
        }
    }
    return -1;
}

// Fills every cell with one candidate left. False when a cell has none.
bool nakedSingles(State& s, bool& placed) {
    for (std::size_t b = 0; b < kBands; ++b) {
        const uint32_t open = s.open[b];
        if (open == 0)
            continue;
        // Counted over the whole band and masked once: bitwise, that is the same.
        uint32_t ones = 0, twos = 0;
        for (const BandSet& p : s.pos) {
            twos |= ones & p[b];
            ones |= p[b];
        }
        if ((ones & open) != open)
            return false;
        for (uint32_t singles = open & ~twos; singles != 0; singles &= singles - 1) {
            const int cell = static_cast<int>(b) * kBandCells + std::countr_zero(singles);
            const int d = digitAt(s, cell);
            if (d < 0)
                return false;  // emptied by a single placed just before
            placeAlone(s, cell, d);
            placed = true;
        }
    }
    return true;
}

// Places the digit at each open cell of singles that still may take it. A
// single struck by an earlier one leaves its unit empty, which the next
// round finds.
void placeSingles(State& s, int d, const BandSet& singles) {
    const BandSet& p = s.pos[static_cast<std::size_t>(d)];
    for (std::size_t b = 0; b < kBands; ++b) {
        for (uint32_t rest = singles[b]; rest != 0; rest &= rest - 1) {
            const uint32_t bit = rest & (0u - rest);
            if ((p[b] & bit) == 0 || (s.open[b] & bit) == 0)
                continue;
            place(s, static_cast<int>(b) * kBandCells + std::countr_zero(bit), d);
        }
    }
}

// Hidden singles of one band of a digit's cells: the cells of rows and boxes
// (of needRows, needBoxes: 3 bits each) with one cell left, and of lonely
// columns. Sets dead when such a row or box has none.
[[gnu::always_inline]] inline uint32_t bandSingles(uint32_t a, uint32_t lonelyCells,
                                                   uint32_t needRows, uint32_t needBoxes,
                                                   bool& dead) {
    uint32_t found = a & lonelyCells;
    for (int i = 0; i < 3; ++i) {
        if ((needRows >> i) & 1u) {
            uint32_t row = a & (kRowMask << (9 * i));
            dead = dead || row == 0;
            if (isSingle(row))
                found |= row;
        }
        if ((needBoxes >> i) & 1u) {
            uint32_t box = a & (kBoxMask << (3 * i));
            dead = dead || box == 0;
            if (isSingle(box))
                found |= box;
        }
    }
    return found;
}

// Every unit tight: locked candidates along rows and columns, then hidden
// singles, for one digit. False when a unit is left without a place for it.
bool narrowDigit(State& s, int d) {
    BandSet& p = s.pos[static_cast<std::size_t>(d)];
    const uint32_t k0 = kBandLocks[miniRowsOf(p[0])];
    const uint32_t k1 = kBandLocks[miniRowsOf(p[1])];
    const uint32_t k2 = kBandLocks[miniRowsOf(p[2])];
    if (k0 == 0 || k1 == 0 || k2 == 0)
        return false;
    uint32_t a0 = p[0] & kMiniCells[k0];
    uint32_t a1 = p[1] & kMiniCells[k1];
    uint32_t a2 = p[2] & kMiniCells[k2];
    {
        const uint32_t c0 = columnsOf(a0), c1 = columnsOf(a1), c2 = columnsOf(a2);
        // A box whose digit lies in one column takes it from that column's other boxes.
        const uint32_t s0 = cellsOfColumns(kStackSingles[c0]);
        const uint32_t s1 = cellsOfColumns(kStackSingles[c1]);
        const uint32_t s2 = cellsOfColumns(kStackSingles[c2]);
        // A column whose digit lies in one box takes it from that box's other columns.
        const uint32_t o0 = c0 & ~(c1 | c2), o1 = c1 & ~(c0 | c2), o2 = c2 & ~(c0 | c1);
        a0 &= ~(s1 | s2 | (kStackCells[o0] & ~cellsOfColumns(o0)));
        a1 &= ~(s0 | s2 | (kStackCells[o1] & ~cellsOfColumns(o1)));
        a2 &= ~(s0 | s1 | (kStackCells[o2] & ~cellsOfColumns(o2)));
    }
    const uint32_t c0 = columnsOf(a0), c1 = columnsOf(a1), c2 = columnsOf(a2);
    if ((c0 | c1 | c2) != kRowMask)
        return false;
    const uint32_t crowded = crowdedColumnsOf(a0) | crowdedColumnsOf(a1) | crowdedColumnsOf(a2) |
                             (c0 & c1) | (c0 & c2) | (c1 & c2);
    const uint32_t lonely = cellsOfColumns(kRowMask & ~crowded);
    bool dead = false;
    const BandSet singles{bandSingles(a0, lonely, 7, 7, dead) & s.open[0],
                          bandSingles(a1, lonely, 7, 7, dead) & s.open[1],
                          bandSingles(a2, lonely, 7, 7, dead) & s.open[2]};
    if (dead)
        return false;
    p = {a0, a1, a2};
    if ((singles[0] | singles[1] | singles[2]) != 0)
        placeSingles(s, d, singles);
    return true;
}

// The same where some units are loose: each rule only draws on units that
// must hold the digit (need: row, 9 + column, 18 + box bits). Givens are put
// back afterwards, since a rule may strike a given that clashes with another.
bool narrowDigitLoose(State& s, int d, uint32_t need, const BandSet& givens) {
    const uint32_t needRows = need & kRowMask;
    const uint32_t needCols = (need >> 9) & kRowMask;
    const uint32_t needBoxes = (need >> 18) & kRowMask;
    BandSet a = s.pos[static_cast<std::size_t>(d)];
    for (std::size_t b = 0; b < kBands; ++b) {
        const uint32_t keep = lockBand(miniRowsOf(a[b]), (needRows >> (3 * b)) & 7u,
                                       (needBoxes >> (3 * b)) & 7u, miniRowsOf(givens[b]));
        if (keep == kDeadBand)
            return false;
        a[b] &= kMiniCells[keep];
    }
    BandSet cols{columnsOf(a[0]), columnsOf(a[1]), columnsOf(a[2])};
    BandSet strike{};
    for (std::size_t b = 0; b < kBands; ++b) {
        const std::size_t b1 = (b + 1) % kBands, b2 = (b + 2) % kBands;
        const uint32_t pointed =
            cellsOfColumns(kStackSingles[cols[b]] & columnsOfStacks((needBoxes >> (3 * b)) & 7u));
        strike[b1] |= pointed;
        strike[b2] |= pointed;
        const uint32_t only = cols[b] & ~(cols[b1] | cols[b2]) & needCols;
        strike[b] |= kStackCells[only] & ~cellsOfColumns(only);
    }
    for (std::size_t b = 0; b < kBands; ++b) {
        a[b] = (a[b] & ~strike[b]) | givens[b];
        cols[b] = columnsOf(a[b]);
    }
    if ((needCols & ~(cols[0] | cols[1] | cols[2])) != 0)
        return false;
    const uint32_t crowded = crowdedColumnsOf(a[0]) | crowdedColumnsOf(a[1]) |
                             crowdedColumnsOf(a[2]) | (cols[0] & cols[1]) | (cols[0] & cols[2]) |
                             (cols[1] & cols[2]);
    const uint32_t lonely = cellsOfColumns(needCols & ~crowded);
    bool dead = false;
    BandSet singles{};
    for (std::size_t b = 0; b < kBands; ++b) {
        singles[b] = bandSingles(a[b], lonely, (needRows >> (3 * b)) & 7u,
                                 (needBoxes >> (3 * b)) & 7u, dead) &
                     s.open[b];
    }
    if (dead)
        return false;
    s.pos[static_cast<std::size_t>(d)] = a;
    placeSingles(s, d, singles);
    return true;
}

template <bool kTight>
bool propagateAs(State& s, const Rules& rules) {
    for (;;) {
        bool placed = false;
        if (!nakedSingles(s, placed))
            return false;
        if (placed)
            continue;
        if (s.dirty == 0)
            return true;
        for (uint32_t sweep = std::exchange(s.dirty, 0u); sweep != 0; sweep &= sweep - 1) {
            const int d = std::countr_zero(sweep);
            const auto di = static_cast<std::size_t>(d);
            const BandSet before = s.pos[di];
            if constexpr (kTight) {
                if (!narrowDigit(s, d))
                    return false;
            } else {
                if (!narrowDigitLoose(s, d, rules.tightUnits, rules.givens[di]))
                    return false;
            }
            if (s.pos[di] != before)
                s.dirty |= 1u << d;
        }
    }
}

// Applies every rule until nothing changes. False when the state holds no
// solution.
bool propagate(State& s, const Rules& rules) {
    return rules.AllTight() ? propagateAs<true>(s, rules) : propagateAs<false>(s, rules);
}

int firstOpenCell(const State& s) {
    for (std::size_t b = 0; b < kBands; ++b) {
        if (s.open[b] != 0)
            return static_cast<int>(b) * kBandCells + std::countr_zero(s.open[b]);
    }
    return -1;
}

[[gnu::always_inline]] inline int openPeers(const State& s, int cell) {
    const CellInfo& info = kCells[static_cast<std::size_t>(cell)];
    return std::popcount(info.peers[0] & s.open[0]) + std::popcount(info.peers[1] & s.open[1]) +
           std::popcount(info.peers[2] & s.open[2]);
}

// Of a cell with two candidates, the fewest candidates the weaker of its two
// digits strikes from the open cells it sees.
[[gnu::always_inline]] inline int weakerStrike(const State& s, int cell) {
    const CellInfo& info = kCells[static_cast<std::size_t>(cell)];
    int weakest = kGridCells;
    for (const BandSet& p : s.pos) {
        if ((p[static_cast<std::size_t>(info.band)] & info.bit) == 0)
            continue;
        const int struck = std::popcount(info.peers[0] & p[0] & s.open[0]) +
                           std::popcount(info.peers[1] & p[1] & s.open[1]) +
                           std::popcount(info.peers[2] & p[2] & s.open[2]);
        weakest = std::min(weakest, struck);
    }
    return weakest;
}

// The open cells with two candidates.
BandSet pairCells(const State& s) {
    BandSet pairs{};
    for (std::size_t b = 0; b < kBands; ++b) {
        // Counted over the whole band and masked once: bitwise, that is the same.
        uint32_t twos = 0, threes = 0;
        for (uint32_t ones = 0; const BandSet& p : s.pos) {
            threes |= twos & p[b];
            twos |= ones & p[b];
            ones |= p[b];
        }
        pairs[b] = twos & ~threes & s.open[b];
    }
    return pairs;
}

// A split of the search: the candidates of one cell, or the layouts one
// digit has left in a band or stack.
struct Branch {
    int cell = -1;         // the cell whose candidates are tried, lowest first
    int digit = -1;        // else the digit whose layouts are tried
    int region = 0;        // bands 0-2, stacks 3-5
    uint32_t layouts = 0;  // bits of kLayouts
};

// The cell to branch on: of the cells with two candidates, the one that sees
// the most open cells, since either digit then settles the most, and of
// those the one with the largest weakerStrike; without such a cell, the first with the fewest
// candidates. -1 when none is open. paired tells which of the two it is.
SHUDU_POPCNT_CLONES int branchCell(const State& s, bool& paired) {
    const BandSet pairs = pairCells(s);
    paired = (pairs[0] | pairs[1] | pairs[2]) != 0;
    int best = -1;
    int fewest = kDigits + 1;
    for (std::size_t b = 0; b < kBands && !paired; ++b) {
        for (uint32_t rest = s.open[b]; rest != 0 && fewest > 3; rest &= rest - 1) {
            const int bit = std::countr_zero(rest);
            int count = 0;
            for (const BandSet& p : s.pos)
                count += static_cast<int>((p[b] >> bit) & 1u);
            if (count < fewest) {
                fewest = count;
                best = static_cast<int>(b) * kBandCells + bit;
            }
        }
    }
    int mostPeers = -1;
    int strike = -1;  // weakerStrike(best), once a tie asks for it
    for (std::size_t b = 0; b < kBands; ++b) {
        for (uint32_t rest = pairs[b]; rest != 0; rest &= rest - 1) {
            const int cell = static_cast<int>(b) * kBandCells + std::countr_zero(rest);
            const int peers = openPeers(s, cell);
            if (peers < mostPeers)
                continue;
            if (peers == mostPeers) {
                if (strike < 0)
                    strike = weakerStrike(s, best);
                const int challenger = weakerStrike(s, cell);
                if (challenger <= strike)
                    continue;
                strike = challenger;
            } else {
                strike = -1;
            }
            mostPeers = peers;
            best = cell;
        }
    }
    return best;
}

// A digit with two layouts left in some band or stack, the first found.
// Only sound where every unit is tight. digit -1 when there is none.
SHUDU_POPCNT_CLONES Branch layoutPair(const State& s) {
    Branch branch;
    for (std::size_t d = 0; d < kDigits; ++d) {
        const BandSet& p = s.pos[d];
        for (int region = 0; region < 2 * kBands; ++region) {
            const uint32_t lines = region < kBands ? miniRowsOf(p[static_cast<std::size_t>(region)])
                                                   : miniColumnsOf(p, region - kBands);
            const uint32_t layouts = kLayoutSets[lines];
            if (std::popcount(layouts) == 2) {
                branch.digit = static_cast<int>(d);
                branch.region = region;
                branch.layouts = layouts;
                return branch;
            }
        }
    }
    return branch;
}

// Where no cell offers two candidates, a digit with two layouts splits the
// search in two all the same, and cuts the hardest trees by half; a cell
// with three or more candidates is the last resort.
Branch chooseBranch(const State& s, const Rules& rules) {
    bool paired = false;
    Branch branch;
    branch.cell = branchCell(s, paired);
    if (branch.cell >= 0 && !paired && rules.AllTight()) {
        Branch layout = layoutPair(s);
        if (layout.digit >= 0)
            return layout;
    }
    return branch;
}

// Keeps digit d to one layout in a band or stack.
void keepLayout(State& s, int d, int region, uint32_t layout) {
    BandSet& p = s.pos[static_cast<std::size_t>(d)];
    if (region < kBands) {
        p[static_cast<std::size_t>(region)] &= kMiniCells[layout];
    } else {
        const int st = region - kBands;
        for (std::size_t b = 0; b < kBands; ++b) {
            const uint32_t x = layout >> b;
            const uint32_t kept = ((x & 1u) | (x >> 2 & 2u) | (x >> 4 & 4u)) << (3 * st);
            p[b] &= ~cellsOfColumns(columnsOfStacks(1u << st) & ~kept);
        }
    }
    s.dirty |= 1u << d;
}

// Depth-first search branching on chooseBranch, probing once its tree
// grows deep; counts solutions up to a limit and keeps the first it meets.
class Search {
public:
    Search(const Rules& rules, int limit) : _rules(rules), _limit(limit) {}

    int Run(const State& start) {
        State s = start;
        explore(s);
        return _found;
    }
    const State& First() const { return _first; }
    long Nodes() const { return _nodes; }

private:
    void explore(State& s) {
        ++_nodes;
        if (!propagate(s, _rules))
            return;
        ++_explored;
        if (_explored > kProbeAfter && _rules.AllTight() && probesPay() && !probePairs(s))
            return;
        const Branch branch = chooseBranch(s, _rules);
        if (branch.digit >= 0) {
            for (uint32_t rest = branch.layouts; rest != 0 && _found < _limit; rest &= rest - 1) {
                State next = s;
                keepLayout(next, branch.digit, branch.region,
                           kLayouts[static_cast<std::size_t>(std::countr_zero(rest))]);
                explore(next);
            }
            return;
        }
        const int cell = branch.cell;
        if (cell < 0) {
            if (_found++ == 0)
                _first = s;
            return;
        }
        const CellInfo& info = kCells[static_cast<std::size_t>(cell)];
        const auto band = static_cast<std::size_t>(info.band);
        for (std::size_t d = 0; d < kDigits && _found < _limit; ++d) {
            if ((s.pos[d][band] & info.bit) == 0)
                continue;
            State next = s;
            place(next, cell, static_cast<int>(d));
            explore(next);
        }
    }

    // Probing: a search that has grown past a dozen states tries both digits
    // of the first two-candidate cells at each state, and where one of them
    // leaves no solution keeps the other at once. It goes on while at least
    // one probe in four finds such a cell: it cuts the deepest trees of sparse
    // puzzles by more than half, and costs the rest little.
    static constexpr long kProbeAfter = 12;  // states explored before the first probe
    static constexpr int kProbesPerState = 2;
    static constexpr long kProbeTrial = 8;  // probes made before their yield counts

    bool probesPay() const { return _probes < kProbeTrial || _hits * 4 >= _probes; }

    // Probes s (see above), which keeps every outcome found. False when s
    // holds no solution.
    bool probePairs(State& s) {
        for (bool again = true; again;) {
            again = false;
            const BandSet pairs = pairCells(s);
            int left = kProbesPerState;
            for (std::size_t b = 0; b < kBands && !again && left > 0; ++b) {
                for (uint32_t rest = pairs[b]; rest != 0 && !again && left > 0;
                     rest &= rest - 1, --left) {
                    const uint32_t bit = rest & (0u - rest);
                    const int cell = static_cast<int>(b) * kBandCells + std::countr_zero(bit);
                    std::array<int, 2> digits{};
                    for (int d = 0, n = 0; d < kDigits; ++d) {
                        if (s.pos[static_cast<std::size_t>(d)][b] & bit)
                            digits[static_cast<std::size_t>(n++)] = d;
                    }
                    ++_probes;
                    _nodes += 2;
                    State low = s, high = s;
                    place(low, cell, digits[0]);
                    place(high, cell, digits[1]);
                    const bool lowLives = propagate(low, _rules);
                    const bool highLives = propagate(high, _rules);
                    if (!lowLives && !highLives)
                        return false;
                    if (lowLives != highLives) {
                        s = lowLives ? low : high;
                        ++_hits;
                        again = true;
                    }
                }
            }
        }
        return true;
    }

    const Rules& _rules;
    int _limit;
    int _found = 0;
    long _nodes = 0;     // states propagated, probes included
    long _explored = 0;  // states that came through propagation
    long _probes = 0;
    long _hits = 0;  // probes that settled their cell
    State _first;
};

// The first solution in row-major, lowest-digit-first order, given start and
// one of its solutions. Cell by cell, the lowest digit that still leaves a
// solution is fixed: each digit below the known solution's is tried with a
// quick search, so the walk never backtracks.
State firstInOrder(const State& start, State known, const Rules& rules, long& nodes) {
    State s = start;
    for (;;) {
        propagate(s, rules);  // cannot fail: known is a solution of s
        const int cell = firstOpenCell(s);
        if (cell < 0)
            return s;
        const CellInfo& info = kCells[static_cast<std::size_t>(cell)];
        const auto band = static_cast<std::size_t>(info.band);
        int target = digitAt(known, cell);
        for (int d = 0; d < target; ++d) {
            if ((s.pos[static_cast<std::size_t>(d)][band] & info.bit) == 0)
                continue;
            State trial = s;
            place(trial, cell, d);
            Search probe(rules, 1);
            const bool solvable = probe.Run(trial) > 0;
            nodes += probe.Nodes();
            if (solvable) {
                known = probe.First();
                target = d;
                break;
            }
        }
        place(s, cell, target);
    }
}

struct Instance {
    State state;
    Rules rules;
    BandSet searched{};  // the cells the search fills
};

// Only needed when a given clashes or a cell is neither given nor searched.
uint32_t tightUnitsOf(const Grid& g, int start) {
    std::array<uint32_t, 27> digits{};  // given digits per unit, as bits 0-8
    std::array<int, 27> givens{};
    uint32_t loose = 0;
    for (int i = 0; i < kGridCells; ++i) {
        const int32_t v = CellAt(g, i);
        const uint32_t units = kCells[static_cast<std::size_t>(i)].units;
        if (v >= 1 && v <= 9) {
            for (uint32_t bits = units; bits != 0; bits &= bits - 1) {
                const auto u = static_cast<std::size_t>(std::countr_zero(bits));
                digits[u] |= 1u << (v - 1);
                ++givens[u];
            }
        } else if (v != 0 || i < start) {
            loose |= units;
        }
    }
    for (std::size_t u = 0; u < digits.size(); ++u) {
        if (givens[u] != std::popcount(digits[u]))
            loose |= 1u << u;
    }
    return kAllUnits & ~loose;
}

Instance makeInstance(const Grid& g, int start) {
    Instance in;
    State& s = in.state;
    std::array<BandSet, kDigits>& givens = in.rules.givens;
    bool tight = true;
    for (int i = 0; i < kGridCells; ++i) {
        const CellInfo& info = kCells[static_cast<std::size_t>(i)];
        const auto band = static_cast<std::size_t>(info.band);
        const int32_t v = CellAt(g, i);
        if (v >= 1 && v <= 9) {
            givens[static_cast<std::size_t>(v - 1)][band] |= info.bit;
        } else if (v == 0 && i >= start) {
            in.searched[band] |= info.bit;
        } else {
            tight = false;  // a cell that neither counts nor is searched
        }
    }
    s.open = in.searched;
    for (std::size_t d = 0; d < kDigits; ++d) {
        BandSet& p = s.pos[d];
        p = in.searched;
        for (std::size_t b = 0; b < kBands; ++b) {
            for (uint32_t rest = givens[d][b]; rest != 0; rest &= rest - 1) {
                const CellInfo& info =
                    kCells[b * kBandCells + static_cast<std::size_t>(std::countr_zero(rest))];
                for (std::size_t k = 0; k < kBands; ++k) {
                    p[k] &= ~info.peers[k];
                    tight = tight && (givens[d][k] & info.peers[k]) == 0;
                }
            }
        }
        for (std::size_t b = 0; b < kBands; ++b)
            p[b] |= givens[d][b];
    }
    if (!tight)
        in.rules.tightUnits = tightUnitsOf(g, start);
    return in;
}

void writeSolution(Grid& g, const Instance& in, const State& solved) {
    for (std::size_t d = 0; d < kDigits; ++d) {
        for (std::size_t b = 0; b < kBands; ++b) {
            for (uint32_t rest = solved.pos[d][b] & in.searched[b]; rest != 0; rest &= rest - 1) {
                CellAt(g, static_cast<int>(b) * kBandCells + std::countr_zero(rest)) =
                    static_cast<int32_t>(d) + 1;
            }
        }
    }
}

}  // namespace

bool SudokuSolver::FilledTry(Grid& g, int row, int col) {
    long nodes = 0;
    return FilledTry(g, row, col, &nodes);
}

bool SudokuSolver::FilledTry(Grid& g, int row, int col, long* nodes) {
    if (row < 0 || row >= kGridSize || col < 0 || col > kGridSize) {
        VKLog::ErrorFormat("Filled_try: ({0}, {1}) is no cell to start from", row, col);
        return false;
    }
    const Instance in = makeInstance(g, row * kGridSize + col);
    // Counting to two settles most grids at once: a unique solution is the
    // first one in any order.
    Search counting(in.rules, 2);
    const int found = counting.Run(in.state);
    *nodes += counting.Nodes();
    if (found == 0)
        return false;
    writeSolution(
        g, in,
        found == 1 ? counting.First() : firstInOrder(in.state, counting.First(), in.rules, *nodes));
    return true;
}

int SudokuSolver::CountSolutions(const Grid& g, int limit) {
    if (limit <= 0)
        return 0;
    const Instance in = makeInstance(g, 0);
    Search counting(in.rules, limit);
    return counting.Run(in.state);
}
