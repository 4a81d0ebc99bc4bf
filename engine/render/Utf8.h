#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

struct Utf8 {
    static constexpr char32_t kReplacement = 0xFFFD;

    // The code point at `pos`, advancing `pos` past it. A malformed sequence
    // reads as U+FFFD and advances one byte, so any bytes are safe to walk.
    static char32_t Next(std::string_view text, std::size_t& pos);
};

}  // namespace engine
