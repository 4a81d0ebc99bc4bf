#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Where text sits in its rectangle, and where a layout group puts its block
// of children.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextAnchors {
    // The nine names ("UpperLeft" … "LowerRight", any letter case) and short
    // ones: "center", "left", "right", "top", "bottom", "topLeft",
    // "topRight", "bottomLeft", "bottomRight".
    static std::optional<TextAnchor> Parse(std::string_view name);
    // 0 left, 0.5 centre, 1 right.
    static float Horizontal(TextAnchor anchor);
    // 0 top, 0.5 middle, 1 bottom.
    static float Vertical(TextAnchor anchor);
};

}  // namespace engine
