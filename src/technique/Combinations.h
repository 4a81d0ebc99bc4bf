#pragma once

#include <array>
#include <cstdint>

#include "technique/PencilGrid.h"

namespace technique {

// Calls visit(picked, united) for every way to pick k of n items (k <= 4,
// n <= 9), in lexicographic order, whose masks (bits 0-8) together hold
// exactly k bits, until visit returns true; returns whether one did. united
// is the picked masks together. A pick that already holds more than k bits
// is not followed further: no way on from it can fit.
template <typename Visit>
bool ForEachTightCombination(int n, int k, const std::array<uint16_t, 9>& masks, Visit&& visit) {
    std::array<int, 4> picked{};
    std::array<unsigned, 5> united{};  // [depth]: the masks of picked[0 .. depth - 1]
    int depth = 0;
    picked[0] = -1;
    while (depth >= 0) {
        auto& at = picked[static_cast<std::size_t>(depth)];
        ++at;
        if (at > n - (k - depth)) {
            --depth;
            continue;
        }
        const unsigned u =
            united[static_cast<std::size_t>(depth)] | masks[static_cast<std::size_t>(at)];
        const int bits = CountOf(u);
        if (bits > k)
            continue;
        if (depth + 1 == k) {
            if (bits == k && visit(picked, u))
                return true;
        } else {
            ++depth;
            united[static_cast<std::size_t>(depth)] = u;
            picked[static_cast<std::size_t>(depth)] = at;
        }
    }
    return false;
}

}  // namespace technique
