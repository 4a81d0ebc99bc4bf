/*
 * Places children side by side from left to right. Preferred() adds up their present sizes, while
 * Arrange() either gives them equal widths, spreads spare room around them, or aligns the row as
 * one block.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

Vector2 ownSize(const RectTransform& child) {
    return child.rect().size();
}

}  // namespace

void HorizontalLayoutGroup::Deserialize(FieldReader& fields) {
    LayoutGroup::Deserialize(fields);
    fields.Read("spacing", spacing);
    fields.Read("childControlWidth", childControlWidth);
    fields.Read("childControlHeight", childControlHeight);
    fields.Read("childForceExpandWidth", childForceExpandWidth);
    fields.Read("childForceExpandHeight", childForceExpandHeight);
}

Vector2 HorizontalLayoutGroup::Preferred() const {
    float width = 0;
    float height = 0;
    for (const RectTransform* child : children()) {
        const Vector2 size = ownSize(*child);
        width += size.x;
        height = std::max(height, size.y);
    }
    const auto n = static_cast<float>(children().size());
    // Two children of 50 and 60 with spacing 10 need 120 before padding.
    if (n > 1)
        width += spacing * (n - 1);
    return {width + padding.left + padding.right, height + padding.top + padding.bottom};
}

void HorizontalLayoutGroup::Arrange(Vector2 size) {
    const auto& items = children();
    if (items.empty())
        return;
    const auto n = static_cast<float>(items.size());
    const float innerWidth = size.x - padding.left - padding.right;
    const float innerHeight = size.y - padding.top - padding.bottom;
    const float gaps = spacing * (n - 1);
    // An inner width of 320 with 3 children and spacing 10 leaves 300, so 100 each.
    const float share = (innerWidth - gaps) / n;
    const bool shareWidth = childControlWidth && childForceExpandWidth;

    float used = gaps;
    for (const RectTransform* child : items)
        used += shareWidth ? share : ownSize(*child).x;
    const float free = std::max(innerWidth - used, 0.0f);
    // Expanding without control of the width leaves each child its size and enlarges only the room
    // it stands in.
    const bool spread = childForceExpandWidth && !shareWidth;
    const float h = TextAnchors::Horizontal(childAlignment);
    const float v = TextAnchors::Vertical(childAlignment);

    // When spreading, the rooms already use up the spare width, so the row starts at the padding.
    float x = padding.left + (spread ? 0 : (innerWidth - used) * h);
    for (RectTransform* child : items) {
        Vector2 childSize = ownSize(*child);
        if (shareWidth)
            childSize.x = share;
        // The height is stretched only when both flags are set; otherwise the child keeps its own
        // and is aligned.
        if (childControlHeight && childForceExpandHeight)
            childSize.y = innerHeight;
        const float room = childSize.x + (spread ? free / n : 0);
        const float y = padding.top + (innerHeight - childSize.y) * v;
        // In a room of 100, a child of 60 with a fraction of 0.5 is shifted by 20.
        Place(*child, x + (room - childSize.x) * h, y, childSize);
        x += room + spacing;
    }
}

}  // namespace engine
