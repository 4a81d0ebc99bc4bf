#pragma once

#include "engine/render/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a grid of equal cells, filled from `startCorner` along
// `startAxis`; the block of cells is placed in the padded rectangle by
// childAlignment.
//
// Template fields (besides LayoutGroup's): "cellSize": [w, h], "spacing":
// [x, y], "startCorner": "UpperLeft" | "UpperRight" | "LowerLeft" |
// "LowerRight", "startAxis": "horizontal" | "vertical", "constraint":
// "flexible" | "fixedColumnCount" | "fixedRowCount", "constraintCount": n.
class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void Deserialize(FieldReader& fields) override;

    // Columns and rows for `count` children in a rectangle of this width
    // and height (canvas units).
    struct Shape {
        int columns = 0;
        int rows = 0;
    };
    Shape ShapeFor(int count, Vector2 size) const;

protected:
    Vector2 Preferred() const override;
    void Arrange(Vector2 size) override;

private:
    Vector2 blockSize(Shape shape) const;
};

}  // namespace engine
