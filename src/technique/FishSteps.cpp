/*
 * Looks for a digit whose places in some set of rows fall within equally many columns, or the
 * reverse, and strikes it from the rest of those crossing lines. Fish tries each requested digit
 * on rows, then on columns; fishOn gathers the usable lines and lets ForEachTightCombination
 * choose among them. The first choice that strikes something is described, if asked, then applied,
 * and ends the call.
 */
#include <array>
#include <bit>

#include "technique/Combinations.h"
#include "technique/Steps.h"

// Basic fish: X-Wing, Swordfish and Jellyfish, on rows and on columns.

namespace technique {
namespace {

// The base lines hold d only where they cross the cover lines.
void describeFish(const PencilGrid& g, int d, int base, uint16_t bases, uint16_t covers,
                  Finding& found) {
    const int cover = base == 0 ? 9 : 0;
    for (int i = 0; i < 9; ++i) {
        if ((bases >> i) & 1u)
            found.units.push_back(base + i);
    }
    for (int j = 0; j < 9; ++j) {
        if ((covers >> j) & 1u)
            found.units.push_back(cover + j);
    }
    for (int i = 0; i < 9; ++i) {
        if (((bases >> i) & 1u) == 0)
            continue;
        const auto& cells = Board::Units()[static_cast<std::size_t>(base + i)];
        for (int j = 0; j < 9; ++j) {
            const int c = cells[static_cast<std::size_t>(j)];
            // These absences are what confine d to the cover lines, so they become the premises.
            if (((covers >> j) & 1u) == 0)
                found.premises.push_back(Candidate(c, d));
            else if (g.Has(c, d))
                found.cells.push_back(c);
        }
    }
}

// base: first unit of the base lines (0 rows, 9 columns); the cover lines
// are those of the other kind.
bool fishOn(PencilGrid& g, int d, int size, int base, Finding* found) {
    const int cover = base == 0 ? 9 : 0;
    std::array<int, 9> lines{};
    int count = 0;
    std::array<uint16_t, 9> places{};
    for (int i = 0; i < 9; ++i) {
        if (g.Holds(base + i, d))
            continue;
        places[static_cast<std::size_t>(i)] = g.Places(base + i, d);
        int n = CountOf(places[static_cast<std::size_t>(i)]);
        // More than size places could never fit into size cover lines.
        if (n >= 2 && n <= size)
            lines[static_cast<std::size_t>(count++)] = i;
    }
    if (count < size)
        return false;
    // Packed by position in lines, so a pick must go back through lines to give a real line
    // number.
    std::array<uint16_t, 9> spots{};
    for (int i = 0; i < count; ++i)
        spots[static_cast<std::size_t>(i)] =
            places[static_cast<std::size_t>(lines[static_cast<std::size_t>(i)])];
    // With size 2, rows 1 and 4 both having places 0x24 unite to 0x24, two bits: columns 2 and 5
    // are the covers.
    return ForEachTightCombination(count, size, spots, [&](const auto& pick, unsigned all) {
        const auto covers = static_cast<uint16_t>(all);
        uint16_t bases = 0;
        for (int i = 0; i < size; ++i) {
            int line = lines[static_cast<std::size_t>(pick[static_cast<std::size_t>(i)])];
            bases = static_cast<uint16_t>(bases | (1u << line));
        }
        // The cover lines' places of d off the base lines.
        bool strikes = false;
        for (int j = 0; j < 9; ++j) {
            // Bit i of a cover line's places is base line i, so masking out bases leaves just what
            // can be struck.
            strikes =
                strikes || (((covers >> j) & 1u) != 0 && (g.Places(cover + j, d) & ~bases) != 0);
        }
        // Returning false moves the search on to the next combination.
        if (!strikes)
            return false;
        if (found != nullptr)
            describeFish(g, d, base, bases, covers, *found);
        for (int j = 0; j < 9; ++j) {
            if (((covers >> j) & 1u) == 0)
                continue;
            const auto& cells = Board::Units()[static_cast<std::size_t>(cover + j)];
            for (int i = 0; i < 9; ++i) {
                if (((bases >> i) & 1u) == 0)
                    g.Eliminate(cells[static_cast<std::size_t>(i)], d);
            }
        }
        return true;
    });
}

}  // namespace

bool Fish(PencilGrid& g, int size, Finding* found, DigitSet digits) {
    for (int d = 1; d <= 9; ++d) {
        if ((digits & DigitBit(d)) == 0)
            continue;
        if (fishOn(g, d, size, 0, found) || fishOn(g, d, size, 9, found))
            return true;
    }
    return false;
}

}  // namespace technique
