#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// A colour with straight (not premultiplied) alpha, channels 0..1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color FromRGBA8(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                     std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    // "#RRGGBB" or "#RRGGBBAA" (hex digits of either case); nullopt otherwise.
    static std::optional<Color> Parse(std::string_view text);
    // t is clamped to 0..1.
    static Color Lerp(const Color& from, const Color& to, float t);

    // Channels rounded to 0..255.
    std::uint8_t r8() const { return to8(r); }
    std::uint8_t g8() const { return to8(g); }
    std::uint8_t b8() const { return to8(b); }
    std::uint8_t a8() const { return to8(a); }

    // The same brightness without hue (Rec. 601 luma), alpha kept.
    constexpr Color Greyscale() const {
        const float y = 0.299f * r + 0.587f * g + 0.114f * b;
        return {y, y, y, a};
    }

    // Tinting multiplies channel by channel.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;

private:
    // Rounded half up; inline, as every drawn command converts its colour.
    static constexpr std::uint8_t to8(float channel) {
        const float c = channel < 0 ? 0 : (channel > 1 ? 1 : channel);
        return static_cast<std::uint8_t>(c * 255.0f + 0.5f);
    }
};

}  // namespace engine
