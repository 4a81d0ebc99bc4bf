#pragma once

#include <array>

namespace technique {

// Calls visit(picked) for every way to pick k of n items (k <= 4), in
// lexicographic order, until visit returns true; returns whether one did.
template <typename Visit>
bool ForEachCombination(int n, int k, Visit&& visit) {
    std::array<int, 4> picked{};
    int depth = 0;
    picked[0] = -1;
    while (depth >= 0) {
        auto& at = picked[static_cast<std::size_t>(depth)];
        ++at;
        if (at > n - (k - depth)) {
            --depth;
            continue;
        }
        if (depth + 1 == k) {
            if (visit(picked))
                return true;
        } else {
            ++depth;
            picked[static_cast<std::size_t>(depth)] = at;
        }
    }
    return false;
}

}  // namespace technique
