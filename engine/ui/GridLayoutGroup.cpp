/*
 * Lays children out in equal cells. ShapeFor() derives columns and rows from the child count, the
 * constraint and the width, and blockSize() turns them into the extent of the whole block.
 * Preferred() and Arrange() both build on these two, so the size asked for and the placement
 * follow the same rules.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/FieldReader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFields.h"

namespace engine {
namespace {

// Rounds up, so a partly filled line counts: 7 children in lines of 3 give (7 + 2) / 3 = 3 lines.
int ceilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : 0;
}

// Maps a text field to an enum value. A missing key leaves `out` as it was; an unknown name does
// too, but also fails the field with a list of the accepted names.
template <class E, std::size_t N>
bool readName(FieldReader& fields, const char* key, const std::pair<const char*, E> (&names)[N],
              E& out) {
    std::string text;
    if (!fields.Read(key, text))
        return false;
    for (const auto& [name, value] : names) {
        if (text == name) {
            out = value;
            return true;
        }
    }
    std::string known;
    for (const auto& entry : names)
        known += fmt::format("{}\"{}\"", known.empty() ? "" : ", ", entry.first);
    fields.Fail(fmt::format("field \"{}\": unknown value \"{}\" (known: {})", key, text, known));
    return false;
}

}  // namespace

void GridLayoutGroup::Deserialize(FieldReader& fields) {
    LayoutGroup::Deserialize(fields);
    UiFields::Read(fields, "cellSize", cellSize);
    UiFields::Read(fields, "spacing", spacing);
    static constexpr std::pair<const char*, Corner> kCorners[] = {
        {"UpperLeft", Corner::UpperLeft},
        {"UpperRight", Corner::UpperRight},
        {"LowerLeft", Corner::LowerLeft},
        {"LowerRight", Corner::LowerRight}};
    readName(fields, "startCorner", kCorners, startCorner);
    static constexpr std::pair<const char*, Axis> kAxes[] = {{"horizontal", Axis::Horizontal},
                                                             {"vertical", Axis::Vertical}};
    readName(fields, "startAxis", kAxes, startAxis);
    static constexpr std::pair<const char*, Constraint> kConstraints[] = {
        {"flexible", Constraint::Flexible},
        {"fixedColumnCount", Constraint::FixedColumnCount},
        {"fixedRowCount", Constraint::FixedRowCount}};
    readName(fields, "constraint", kConstraints, constraint);
    if (fields.Read("constraintCount", constraintCount) && constraintCount < 1)
        fields.Fail("field \"constraintCount\" must be at least 1");
}

GridLayoutGroup::Shape GridLayoutGroup::ShapeFor(int count, Vector2 size) const {
    if (count <= 0)
        return {};
    // The member is public and can be set without Deserialize(), so it is held to at least 1
    // before it divides.
    const int fixed = std::max(constraintCount, 1);
    Shape shape;
    switch (constraint) {
        case Constraint::FixedColumnCount:
            // Fewer children than columns make a narrower block: 2 children with 4 fixed columns
            // give 2 columns and 1 row, and alignment then works on the real width.
            shape.columns = std::min(fixed, count);
            shape.rows = ceilDiv(count, fixed);
            break;
        case Constraint::FixedRowCount:
            shape.rows = std::min(fixed, count);
            shape.columns = ceilDiv(count, fixed);
            break;
        case Constraint::Flexible: {
            // The last cell needs no gap after it, so one spacing is added before dividing by the
            // step. For a width of 430, cells of 100 and spacing 10, 440 / 110 gives 4 columns.
            const float free = size.x - padding.left - padding.right + spacing.x;
            const float step = cellSize.x + spacing.x;
            // The small addend keeps a quotient that rounding left just below a whole number from
            // losing a column. A step of zero or less would make the division meaningless, so all
            // children go in one row.
            const int fit = step > 0 ? static_cast<int>(std::floor(free / step + 0.001f)) : count;
            // At least one column remains even when the width is less than a cell.
            shape.columns = std::clamp(fit, 1, count);
            shape.rows = ceilDiv(count, shape.columns);
            break;
        }
    }
    return shape;
}

Vector2 GridLayoutGroup::blockSize(Shape shape) const {
    const auto columns = static_cast<float>(shape.columns);
    const auto rows = static_cast<float>(shape.rows);
    // Gaps lie only between cells: 3 columns of 100 with spacing 10 take 320. The max keeps an
    // empty grid from counting a negative gap.
    return {columns * cellSize.x + std::max(columns - 1, 0.0f) * spacing.x,
            rows * cellSize.y + std::max(rows - 1, 0.0f) * spacing.y};
}

Vector2 GridLayoutGroup::Preferred() const {
    const int count = static_cast<int>(children().size());
    const auto* own = GetComponent<RectTransform>();
    // A flexible grid takes its column count from its present width, so its preferred height
    // changes with that width.
    const Vector2 size = own != nullptr ? own->rect().size() : Vector2{};
    const Vector2 block = blockSize(ShapeFor(count, size));
    return {block.x + padding.left + padding.right, block.y + padding.top + padding.bottom};
}

void GridLayoutGroup::Arrange(Vector2 size) {
    const int count = static_cast<int>(children().size());
    const Shape shape = ShapeFor(count, size);
    if (count == 0)
        return;
    const Vector2 block = blockSize(shape);
    // The space left over is split by the alignment fraction. A block larger than the area makes
    // it negative, and the overflow is split in the same way.
    const float left = padding.left + (size.x - padding.left - padding.right - block.x) *
                                          TextAnchors::Horizontal(childAlignment);
    const float top = padding.top + (size.y - padding.top - padding.bottom - block.y) *
                                        TextAnchors::Vertical(childAlignment);
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < count; ++i) {
        // With 5 children in 3 columns and 2 rows, child 3 lands in column 0, row 1 when filling
        // horizontally, and in column 1, row 1 when filling vertically.
        int column = startAxis == Axis::Horizontal ? i % shape.columns : i / shape.rows;
        int row = startAxis == Axis::Horizontal ? i / shape.columns : i % shape.rows;
        // Mirroring within the full block leaves the gaps of an unfilled line on the side away
        // from the start corner.
        if (fromRight)
            column = shape.columns - 1 - column;
        if (fromBottom)
            row = shape.rows - 1 - row;
        Place(*children()[static_cast<std::size_t>(i)],
              left + static_cast<float>(column) * (cellSize.x + spacing.x),
              top + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize);
    }
}

}  // namespace engine
