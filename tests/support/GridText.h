#pragma once

#include <cstddef>
#include <string_view>

#include "core/Grid.h"

namespace testing_support {

// A board from 81 characters, row by row: '1'-'9' are digits, anything else
// (a '.' or a '0') an empty cell; a shorter text leaves the rest empty.
inline Grid GridOf(std::string_view text) {
    Grid g{};
    for (int i = 0; i < kGridCells && static_cast<std::size_t>(i) < text.size(); ++i) {
        const char c = text[static_cast<std::size_t>(i)];
        CellAt(g, i) = c >= '1' && c <= '9' ? c - '0' : 0;
    }
    return g;
}

}  // namespace testing_support
