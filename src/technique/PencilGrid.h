#pragma once

#include <array>
#include <cstdint>

#include "core/Grid.h"
#include "technique/CellBits.h"

namespace technique {

// Candidate digits as bits: bit d - 1 for digit d.
using DigitSet = uint16_t;

constexpr DigitSet DigitBit(int d) {
    return static_cast<DigitSet>(1u << (d - 1));
}

inline constexpr std::array<uint8_t, 512> kNineBitCounts = [] {
    std::array<uint8_t, 512> counts{};
    for (std::size_t i = 1; i < counts.size(); ++i)
        counts[i] = static_cast<uint8_t>(counts[i / 2] + (i & 1));
    return counts;
}();

// How many of bits 0-8 are set: the digits of a set, or the places of a digit
// in a unit. Looked up: on the x86-64 baseline std::popcount is a library call.
inline int CountOf(unsigned nine) {
    return kNineBitCounts[nine & 0x1FF];
}

// Units: rows 0-8, columns 9-17, boxes 18-26; cells row-major 0-80.
struct Board {
    static constexpr int kUnits = 27;
    static const std::array<std::array<int, 9>, kUnits>& Units();
    static const std::array<std::array<int, 3>, kGridCells>& UnitsOf();
    static const std::array<std::array<int, 20>, kGridCells>& Peers();
    // Where the cell stands in each of its units (row, column, box), 0-8.
    static const std::array<std::array<int, 3>, kGridCells>& PlacesOf();
    static constexpr int RowOf(int cell) { return cell / 9; }
    static constexpr int ColOf(int cell) { return cell % 9; }
    static constexpr int BoxOf(int cell) { return (cell / 27) * 3 + (cell % 9) / 3; }
    // Two cells of one unit; a cell does not see itself.
    static constexpr bool Sees(int a, int b) {
        return a != b && (RowOf(a) == RowOf(b) || ColOf(a) == ColOf(b) || BoxOf(a) == BoxOf(b));
    }
};

// Built at compile time, so that the steps' many look-ups are plain loads.
struct BoardTables {
    std::array<std::array<int, 9>, Board::kUnits> units{};
    std::array<std::array<int, 3>, kGridCells> unitsOf{};
    std::array<std::array<int, 20>, kGridCells> peers{};
    std::array<std::array<int, 3>, kGridCells> placesOf{};
};

constexpr BoardTables MakeBoardTables() {
    BoardTables t;
    for (int i = 0; i < 9; ++i) {
        for (int j = 0; j < 9; ++j) {
            t.units[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = i * 9 + j;
            t.units[static_cast<std::size_t>(9 + i)][static_cast<std::size_t>(j)] = j * 9 + i;
            t.units[static_cast<std::size_t>(18 + i)][static_cast<std::size_t>(j)] =
                (i / 3 * 3 + j / 3) * 9 + i % 3 * 3 + j % 3;
        }
    }
    for (int c = 0; c < kGridCells; ++c) {
        t.unitsOf[static_cast<std::size_t>(c)] = {Board::RowOf(c), 9 + Board::ColOf(c),
                                                  18 + Board::BoxOf(c)};
        t.placesOf[static_cast<std::size_t>(c)] = {Board::ColOf(c), Board::RowOf(c),
                                                   Board::RowOf(c) % 3 * 3 + Board::ColOf(c) % 3};
        std::size_t n = 0;
        for (int o = 0; o < kGridCells; ++o) {
            if (Board::Sees(c, o))
                t.peers[static_cast<std::size_t>(c)][n++] = o;
        }
    }
    return t;
}

inline constexpr BoardTables kBoardTables = MakeBoardTables();

inline const std::array<std::array<int, 9>, Board::kUnits>& Board::Units() {
    return kBoardTables.units;
}
inline const std::array<std::array<int, 3>, kGridCells>& Board::UnitsOf() {
    return kBoardTables.unitsOf;
}
inline const std::array<std::array<int, 20>, kGridCells>& Board::Peers() {
    return kBoardTables.peers;
}
inline const std::array<std::array<int, 3>, kGridCells>& Board::PlacesOf() {
    return kBoardTables.placesOf;
}

// A board as a person works it: placed digits and the pencil marks of the
// empty cells.
class PencilGrid {
public:
    explicit PencilGrid(const Grid& puzzle);

    int Value(int cell) const { return _values[static_cast<std::size_t>(cell)]; }
    DigitSet Candidates(int cell) const { return _candidates[static_cast<std::size_t>(cell)]; }
    bool Has(int cell, int d) const { return (Candidates(cell) & DigitBit(d)) != 0; }
    int Givens() const { return _givens; }
    bool Solved() const { return _empty == 0; }
    // A clash or an empty cell without candidates: the board cannot be finished.
    bool Broken() const { return _broken; }

    // Cells of a unit where d may still go, as bits 0-8 of the unit's order.
    uint16_t Places(int unit, int d) const {
        return _places[static_cast<std::size_t>(unit)][static_cast<std::size_t>(d - 1)];
    }
    // The empty cells where d may still go.
    const CellBits& CellsWith(int d) const { return _cellsWith[static_cast<std::size_t>(d - 1)]; }
    // How many cells of the unit are empty.
    int Open(int unit) const { return _open[static_cast<std::size_t>(unit)]; }
    // The digits placed in the unit.
    DigitSet Held(int unit) const { return _held[static_cast<std::size_t>(unit)]; }
    // Whether d is placed somewhere in the unit.
    bool Holds(int unit, int d) const {
        return (_held[static_cast<std::size_t>(unit)] & DigitBit(d)) != 0;
    }

    void Place(int cell, int d);
    // True when d was a candidate of the cell.
    bool Eliminate(int cell, int d);

private:
    PencilGrid() = default;
    // Sets the board up from the givens at once; false, having set part of
    // it, when a given is out of range or clashes with another.
    bool fill(const Grid& puzzle);
    // Places the givens one by one from an empty board, as a person would,
    // finding where a broken board breaks.
    void placeEach(const Grid& puzzle);
    void dropPlace(int cell, int d);

    std::array<int, kGridCells> _values{};
    std::array<DigitSet, kGridCells> _candidates{};
    // Kept with the candidates, as the steps ask for them far more often
    // than a candidate changes.
    std::array<std::array<uint16_t, 9>, Board::kUnits> _places{};  // [unit][d - 1]
    std::array<DigitSet, Board::kUnits> _held{};                   // digits placed in each unit
    std::array<int, Board::kUnits> _open{};
    std::array<CellBits, 9> _cellsWith{};  // [d - 1]
    int _givens = 0;
    int _empty = 0;
    bool _broken = false;
};

}  // namespace technique
