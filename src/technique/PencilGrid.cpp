/*
 * Keeps a board's digits and pencil marks, together with per-unit and per-digit indexes of the
 * same candidates. A consistent puzzle is loaded in bulk by fill; otherwise placeEach starts again
 * through Place. After that, changes go through Place and Eliminate, which call dropPlace so that
 * the indexes stay in step with the candidates.
 */
#include "technique/PencilGrid.h"

#include <bit>

namespace technique {
PencilGrid::PencilGrid(const Grid& puzzle) {
    if (!fill(puzzle))
        placeEach(puzzle);
}

bool PencilGrid::fill(const Grid& puzzle) {
    _open.fill(9);
    for (int c = 0; c < kGridCells; ++c) {
        const int v = CellAt(puzzle, c);
        if (v < 0 || v > 9)
            return false;
        if (v == 0)
            continue;
        for (int u : Board::UnitsOf()[static_cast<std::size_t>(c)]) {
            auto& held = _held[static_cast<std::size_t>(u)];
            if (held & DigitBit(v))
                return false;  // a clash: placeEach tells where the board breaks
            held = static_cast<DigitSet>(held | DigitBit(v));
            --_open[static_cast<std::size_t>(u)];
        }
        _values[static_cast<std::size_t>(c)] = v;
        ++_givens;
    }
    _empty = kGridCells - _givens;
    // A second pass, because a cell's candidates depend on every given in its units, including
    // those that come later in the board.
    for (int c = 0; c < kGridCells; ++c) {
        if (Value(c) != 0)
            continue;
        const auto& units = Board::UnitsOf()[static_cast<std::size_t>(c)];
        const auto& at = Board::PlacesOf()[static_cast<std::size_t>(c)];
        const auto seen = static_cast<DigitSet>(_held[static_cast<std::size_t>(units[0])] |
                                                _held[static_cast<std::size_t>(units[1])] |
                                                _held[static_cast<std::size_t>(units[2])]);
        // If the three units hold 1, 2 and 3, seen is 0x007 and own becomes 0x1F8, digits 4 to 9.
        const auto own = static_cast<DigitSet>(0x1FF & ~seen);
        _candidates[static_cast<std::size_t>(c)] = own;
        _broken = _broken || own == 0;
        // Walks the set bits from the lowest: 0b10010 yields d = 1, then 4, meaning digits 2 and
        // 5.
        for (DigitSet left = own; left != 0; left = static_cast<DigitSet>(left & (left - 1))) {
            const auto d = static_cast<std::size_t>(std::countr_zero(left));
            _cellsWith[d].Set(c);
            for (std::size_t k = 0; k < 3; ++k)
                _places[static_cast<std::size_t>(units[k])][d] |=
                    static_cast<uint16_t>(1u << at[k]);
        }
    }
    return true;
}

void PencilGrid::placeEach(const Grid& puzzle) {
    *this = PencilGrid();
    // The reset discards what fill had set. Every cell starts with all nine digits, as Place works
    // by taking candidates away.
    _candidates.fill(0x1FF);
    _cellsWith.fill(CellBits::All());
    _open.fill(9);
    for (auto& unit : _places)
        unit.fill(0x1FF);
    _empty = kGridCells;
    for (int c = 0; c < kGridCells; ++c) {
        int v = CellAt(puzzle, c);
        if (v < 0 || v > 9) {
            _broken = true;
        } else if (v != 0) {
            ++_givens;
            if (!Has(c, v))
                _broken = true;  // clashes with an earlier given
            Place(c, v);
        }
    }
}

void PencilGrid::Place(int cell, int d) {
    auto& v = _values[static_cast<std::size_t>(cell)];
    // Repeating the same digit changes nothing; a different one marks the grid broken and keeps
    // the first.
    if (v != 0) {
        _broken = _broken || v != d;
        return;
    }
    if (!Has(cell, d))
        _broken = true;
    v = d;
    --_empty;
    auto& cand = _candidates[static_cast<std::size_t>(cell)];
    // All marks of the cell leave the indexes, d's own included, since those cover empty cells
    // only.
    for (DigitSet left = cand; left != 0; left = static_cast<DigitSet>(left & (left - 1)))
        dropPlace(cell, std::countr_zero(left) + 1);
    cand = 0;
    for (int u : Board::UnitsOf()[static_cast<std::size_t>(cell)]) {
        _held[static_cast<std::size_t>(u)] |= DigitBit(d);
        --_open[static_cast<std::size_t>(u)];
    }
    for (int p : Board::Peers()[static_cast<std::size_t>(cell)])
        Eliminate(p, d);
}

bool PencilGrid::Eliminate(int cell, int d) {
    auto& cand = _candidates[static_cast<std::size_t>(cell)];
    // Filled cells have no candidates, so they also end here.
    if ((cand & DigitBit(d)) == 0)
        return false;
    cand = static_cast<DigitSet>(cand & ~DigitBit(d));
    dropPlace(cell, d);
    // An empty cell has just lost its last candidate, which can happen while Place clears the
    // peers.
    if (cand == 0 && Value(cell) == 0)
        _broken = true;
    return true;
}

// Updates the indexes only; callers change _candidates themselves. Cell 12 lies in units 1, 12 and
// 19 at places 3, 1 and 3, so those bits are cleared.
void PencilGrid::dropPlace(int cell, int d) {
    _cellsWith[static_cast<std::size_t>(d - 1)].Reset(cell);
    const auto& units = Board::UnitsOf()[static_cast<std::size_t>(cell)];
    const auto& at = Board::PlacesOf()[static_cast<std::size_t>(cell)];
    for (std::size_t k = 0; k < 3; ++k) {
        auto& places = _places[static_cast<std::size_t>(units[k])][static_cast<std::size_t>(d - 1)];
        places = static_cast<uint16_t>(places & ~(1u << at[k]));
    }
}

}  // namespace technique
