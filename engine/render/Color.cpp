/*
 * Reads hex colour text into float channels and blends two colours; text that does not fit the
 * format yields nullopt, never a partly read colour.
 */
#include "engine/render/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    // Checking the length first keeps text[0] off an empty view and text[i + 1] in range.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return std::nullopt;
    // Alpha starts at 255: "#FF8000" sets 255, 128, 0 and stays opaque.
    std::uint8_t channels[4] = {255, 255, 255, 255};
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        const int high = hexDigit(text[i]);
        const int low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        channels[c] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return FromRGBA8(channels[0], channels[1], channels[2], channels[3]);
}

Color Color::Lerp(const Color& from, const Color& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

}  // namespace engine
