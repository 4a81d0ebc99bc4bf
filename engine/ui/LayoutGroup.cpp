/*
 * Runs a layout pass: gather the children that take part, resize the group itself if a fitter asks
 * for it, then let the subclass arrange them. Preferred and Arrange both work on the list
 * collectChildren has just rebuilt, so that step comes first.
 */
#include "engine/ui/LayoutGroup.h"

#include <vector>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFields.h"

namespace engine {

void LayoutGroup::Deserialize(FieldReader& fields) {
    std::vector<float> pad;
    if (fields.Read("padding", pad)) {
        if (pad.size() != 4) {
            fields.Fail("field \"padding\" must be [left, right, top, bottom]");
            return;
        }
        padding = {pad[0], pad[1], pad[2], pad[3]};
    }
    UiFields::Read(fields, "childAlignment", childAlignment);
}

void LayoutGroup::collectChildren() {
    children_.clear();
    const GameObject& self = gameObject();
    for (int i = 0; i < self.childCount(); ++i) {
        GameObject* child = self.GetChild(i);
        if (child == nullptr || child->destroyed() || !child->activeSelf())
            continue;
        if (RectTransform* rect = RectTransform::Of(*child))
            children_.push_back(rect);
    }
}

Vector2 LayoutGroup::PreferredSize() {
    collectChildren();
    return Preferred();
}

void LayoutGroup::ApplyLayout() {
    collectChildren();
    auto* own = GetComponent<RectTransform>();
    const auto* fitter = GetComponent<ContentSizeFitter>();
    if (own != nullptr && fitter != nullptr && fitter->enabled() &&
        (fitter->fitWidth || fitter->fitHeight)) {
        const Vector2 preferred = Preferred();
        // sizeDelta adds to the anchors' span: take the span off to land on the size.
        const Vector2 span = own->rect().size() - own->sizeDelta;
        // With anchors spanning 100 and a preferred width of 250, sizeDelta.x becomes 150.
        if (fitter->fitWidth)
            own->sizeDelta.x = preferred.x - span.x;
        if (fitter->fitHeight)
            own->sizeDelta.y = preferred.y - span.y;
    }
    // Read after the fitting above, so the children are arranged in the new size.
    Arrange(RectTransform::PlacementOf(gameObject()).rect.size());
}

void LayoutGroup::Place(RectTransform& child, float x, float y, Vector2 size) {
    child.SetAnchors({0, 1});
    child.sizeDelta = size;
    // Converts a top-left corner with y down into a pivot position with y up. A 40x20 child with a
    // centred pivot at (10, 5) gets (10 + 20, -(5 + 10)) = (30, -15).
    child.anchoredPosition = {x + child.pivot.x * size.x, -(y + (1 - child.pivot.y) * size.y)};
}

}  // namespace engine
