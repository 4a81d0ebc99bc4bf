#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "core/Grid.h"

namespace technique {

// A set of board cells (row * 9 + column) as two words, walked in rising
// order: the wings and chains ask "which cells with d see both of these"
// far too often to walk the board each time.
struct CellBits {
    std::array<uint64_t, 2> words{};

    static CellBits All() { return {{~uint64_t{0}, (uint64_t{1} << (kGridCells - 64)) - 1}}; }
    // The cells a cell sees; not itself.
    static const CellBits& PeersOf(int cell);

    constexpr void Set(int cell) { words[word(cell)] |= bit(cell); }
    void Reset(int cell) { words[word(cell)] &= ~bit(cell); }
    bool Has(int cell) const { return (words[word(cell)] & bit(cell)) != 0; }
    bool Any() const { return (words[0] | words[1]) != 0; }

    CellBits operator&(const CellBits& o) const {
        return {{words[0] & o.words[0], words[1] & o.words[1]}};
    }
    CellBits operator|(const CellBits& o) const {
        return {{words[0] | o.words[0], words[1] | o.words[1]}};
    }
    CellBits operator~() const { return CellBits{{~words[0], ~words[1]}} & All(); }
    CellBits& operator|=(const CellBits& o) {
        words[0] |= o.words[0];
        words[1] |= o.words[1];
        return *this;
    }
    CellBits& operator&=(const CellBits& o) {
        words[0] &= o.words[0];
        words[1] &= o.words[1];
        return *this;
    }
    bool operator==(const CellBits&) const = default;

    template <typename Visit>
    void ForEach(Visit&& visit) const {
        for (std::size_t w = 0; w < 2; ++w) {
            for (uint64_t left = words[w]; left != 0; left &= left - 1)
                visit(static_cast<int>(w * 64) + std::countr_zero(left));
        }
    }
    // Like ForEach, until visit returns true; whether it did.
    template <typename Visit>
    bool ForEachUntil(Visit&& visit) const {
        for (std::size_t w = 0; w < 2; ++w) {
            for (uint64_t left = words[w]; left != 0; left &= left - 1) {
                if (visit(static_cast<int>(w * 64) + std::countr_zero(left)))
                    return true;
            }
        }
        return false;
    }

private:
    static constexpr std::size_t word(int cell) { return static_cast<std::size_t>(cell / 64); }
    static constexpr uint64_t bit(int cell) { return uint64_t{1} << (cell % 64); }
};

inline constexpr std::array<CellBits, kGridCells> kPeerBits = [] {
    std::array<CellBits, kGridCells> peers{};
    for (int c = 0; c < kGridCells; ++c) {
        for (int o = 0; o < kGridCells; ++o) {
            const bool line = o / 9 == c / 9 || o % 9 == c % 9;
            const bool box = o / 27 == c / 27 && o % 9 / 3 == c % 9 / 3;
            if (o != c && (line || box))
                peers[static_cast<std::size_t>(c)].Set(o);
        }
    }
    return peers;
}();

inline const CellBits& CellBits::PeersOf(int cell) {
    return kPeerBits[static_cast<std::size_t>(cell)];
}

}  // namespace technique
