#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/render/Vector2.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class FieldReader;
class RectTransform;

struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

// Base of the layout groups: they place the active children that have a
// RectTransform, in sibling order, inside the group's rectangle less the
// padding, anchoring each child at the group's top left. Layout runs when the
// group is enabled and in every LateUpdate (so children added during a frame
// are in place before it is drawn); ApplyLayout places them at once.
// With a ContentSizeFitter on the same object the group first takes its
// preferred size along the fitted axes.
//
// Template fields: "padding": [left, right, top, bottom], "childAlignment".
class LayoutGroup : public MonoBehaviour {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void ApplyLayout();
    // The size that holds every child with the padding, canvas units.
    Vector2 PreferredSize();

    void Deserialize(FieldReader& fields) override;
    // Layout follows what changed in the frame: it needs no frame of its own.
    double SecondsUntilDue() const override { return kNotDue; }

protected:
    void OnEnable() override { ApplyLayout(); }
    void LateUpdate() override { ApplyLayout(); }

    // Both over children(): the preferred size, and placing the children
    // inside `size` (the group's own size).
    virtual Vector2 Preferred() const = 0;
    virtual void Arrange(Vector2 size) = 0;
    // The children that take part, refreshed before every layout pass.
    const std::vector<RectTransform*>& children() const { return children_; }
    void collectChildren();
    // Sets a child to a top-left anchored rectangle at (x, y) from the group's
    // top left (y down), of this size.
    static void Place(RectTransform& child, float x, float y, Vector2 size);

private:
    std::vector<RectTransform*> children_;
};

}  // namespace engine
