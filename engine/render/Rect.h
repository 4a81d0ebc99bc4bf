#pragma once

#include <algorithm>

#include "engine/render/Vector2.h"

namespace engine {

// An axis-aligned rectangle: (x, y) is its minimum corner. In canvas units
// that is the bottom left (y up); in pixels the top left (y down).
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(float xValue, float yValue, float w, float h)
        : x(xValue), y(yValue), width(w), height(h) {}
    // The rectangle spanned by two corners in any order.
    static constexpr Rect FromCorners(Vector2 a, Vector2 b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) - std::min(a.x, b.x),
                std::max(a.y, b.y) - std::min(a.y, b.y)};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }

    // Edges included at the minimum, excluded at the maximum, so that two
    // rectangles sharing an edge never both contain a point on it.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr bool empty() const { return width <= 0 || height <= 0; }

    // The overlap; empty (zero size) when there is none.
    constexpr Rect Intersect(const Rect& o) const {
        const float left = std::max(x, o.x);
        const float bottom = std::max(y, o.y);
        const float right = std::min(xMax(), o.xMax());
        const float top = std::min(yMax(), o.yMax());
        if (right <= left || top <= bottom)
            return {left, bottom, 0, 0};
        return {left, bottom, right - left, top - bottom};
    }

    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
