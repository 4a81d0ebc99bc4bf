/*
 * Computes where UI objects sit from the root down: each placement is worked out from its parent's
 * placement on every call, with nothing cached here, so a changed field shows at the next query.
 * World rectangles, screen rectangles and pivot positions are all views of that one result. The
 * "rect" template key fills the fields it is computed from.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFields.h"

namespace engine {
namespace {

const GameObject& rootOf(const GameObject& object) {
    const GameObject* o = &object;
    while (o->parent() != nullptr)
        o = o->parent();
    return *o;
}

}  // namespace

void RectTransform::Deserialize(FieldReader& fields) {
    UiFields::Read(fields, "anchorMin", anchorMin);
    UiFields::Read(fields, "anchorMax", anchorMax);
    UiFields::Read(fields, "pivot", pivot);
    UiFields::Read(fields, "pos", anchoredPosition);
    UiFields::Read(fields, "size", sizeDelta);
    UiFields::Read(fields, "scale", localScale);
}

void RectTransform::SetStretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

// Anchors are fractions of the parent's rectangle, and the result has its origin at the pivot. In
// an unscaled 720 x 1640 canvas, centred anchors and pivot with pos (10, 20) and size (100, 50)
// put the pivot at (370, 840) and give a rect of (-50, -25, 100, 50).
UiPlacement RectTransform::PlaceIn(const UiPlacement& parent) const {
    const Rect& p = parent.rect;
    const Vector2 aMin = p.min() + p.size() * anchorMin;
    const Vector2 aMax = p.min() + p.size() * anchorMax;
    const Vector2 span = aMax - aMin;
    const Vector2 size = span + sizeDelta;
    const Vector2 pivotAt = aMin + span * pivot + anchoredPosition;
    UiPlacement out;
    out.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    out.space.scale = parent.space.scale * localScale;
    // The pivot goes through the parent's space only: this object's own scale works about the
    // pivot and must not move it.
    out.space.offset = parent.space.ToWorld(pivotAt);
    return out;
}

RectTransform* RectTransform::Of(const GameObject& object) {
    for (const auto& component : object.components()) {
        // The cast relies on the Rect role belonging to RectTransform alone. A destroyed component
        // can still be in the list, so it is passed over.
        if (component->uiRole() == UiRole::Rect && !component->destroyed())
            return static_cast<RectTransform*>(component.get());
    }
    return nullptr;
}

UiPlacement RectTransform::PlacementOf(const GameObject& object) {
    UiPlacement base;
    // Recurses up to the root before placing anything. Only a root's Canvas counts here; an object
    // with a parent is placed by its RectTransform even if it has a Canvas.
    if (const GameObject* parent = object.parent()) {
        base = PlacementOf(*parent);
    } else if (const auto* canvas = object.GetComponent<Canvas>()) {
        return CanvasPlacement(canvas->referenceResolution);
    } else {
        base = CanvasPlacement(Canvas::kDefaultReference);
    }
    const RectTransform* own = Of(object);
    return own != nullptr ? own->PlaceIn(base) : base;
}

Rect RectTransform::rect() const {
    return PlacementOf(gameObject()).rect;
}

Rect RectTransform::WorldRect() const {
    return PlacementOf(gameObject()).WorldRect();
}

Rect RectTransform::ScreenRect() const {
    const Canvas* canvas = rootCanvas();
    return ScreenRect(canvas != nullptr
                          ? canvas->fit()
                          : Letterbox::Fit(Canvas::kDefaultReference, Canvas::kDefaultReference));
}

Rect RectTransform::ScreenRect(const Letterbox& fit) const {
    return fit.ToScreen(WorldRect());
}

Vector2 RectTransform::position() const {
    return PlacementOf(gameObject()).space.offset;
}

void RectTransform::setPosition(Vector2 canvasPoint) {
    const GameObject* parent = gameObject().parent();
    const UiPlacement base =
        parent != nullptr ? PlacementOf(*parent) : CanvasPlacement(Canvas::kDefaultReference);
    const Vector2 scale = base.space.scale;
    if (scale.x == 0 || scale.y == 0)
        return;  // a parent scaled to nothing has no point to aim at
    // Zeroed first to measure where the anchors alone put the pivot; the rest is made up in parent
    // units. With a parent scale of 2, an unmoved pivot at x 100 and a target of 140 give 20.
    anchoredPosition = {0, 0};
    const Vector2 unmoved = PlaceIn(base).space.offset;
    anchoredPosition = {(canvasPoint.x - unmoved.x) / scale.x,
                        (canvasPoint.y - unmoved.y) / scale.y};
}

Canvas* RectTransform::rootCanvas() const {
    return rootOf(gameObject()).GetComponent<Canvas>();
}

void RegisterRectKey() {
    ComponentRegistry::RegisterKeyHandler("rect", [](GameObject& object, FieldReader& fields) {
        if (!fields.value().is_object()) {
            fields.Fail("must be an object like {\"pos\": [x, y], \"size\": [w, h]}");
            return;
        }
        auto* rect = object.GetComponent<RectTransform>();
        if (rect == nullptr)
            rect = &object.AddComponent<RectTransform>();
        rect->Deserialize(fields);
    });
}

}  // namespace engine
