#pragma once

#include "engine/core/Component.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Rect.h"
#include "engine/render/Vector2.h"

namespace engine {

class Canvas;
class FieldReader;
class GameObject;

// Maps a RectTransform's own space (origin at its pivot, canvas units) to the
// canvas: world = local * scale + offset. Axis-aligned only.
struct UiSpace {
    Vector2 scale{1, 1};
    Vector2 offset;

    Vector2 ToWorld(Vector2 local) const { return local * scale + offset; }
    Rect ToWorld(const Rect& local) const {
        return Rect::FromCorners(ToWorld(local.min()), ToWorld(local.max()));
    }
};

// Where an object sits: its rectangle in its own space and that space.
struct UiPlacement {
    Rect rect;
    UiSpace space;

    Rect WorldRect() const { return space.ToWorld(rect); }
};

// The layout rectangle of a UI object, with the semantics of the engine the
// game was written for: y up; the anchors are fractions of the parent's
// rectangle; `anchoredPosition` places the pivot relative to the anchor
// reference point; `sizeDelta` is what the size adds to the anchors' span (so
// it is the size when both anchors meet, and 0 stretches with the parent);
// `localScale` scales the object and its children about the pivot.
//
// Defaults: anchors and pivot at the centre, sizeDelta 0 (give a size, or
// stretch with the anchors), scale 1. A root's parent rectangle is its canvas
// (the reference resolution, origin bottom left; 720 x 1640 for a root
// without a Canvas). An object without a RectTransform passes its parent's
// rectangle on unchanged, so plain grouping objects need none.
//
// In templates: "rect": { "anchorMin": [x, y], "anchorMax": [x, y],
// "pivot": [x, y], "pos": [x, y], "size": [w, h], "scale": [x, y] }, every key
// optional; a placed template's rect is changed only in the keys given.
class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta;
    Vector2 localScale{1, 1};

    RectTransform() { setUiRole(UiRole::Rect); }
    void Deserialize(FieldReader& fields) override;

    // Sets both anchors to one point (the usual fixed-size layout).
    void SetAnchors(Vector2 point) { anchorMin = anchorMax = point; }
    // Stretches over the whole parent.
    void SetStretch();

    // The rectangle in its own space (origin at the pivot), unscaled.
    Rect rect() const;
    // The rectangle in canvas units (y up), scale applied.
    Rect WorldRect() const;
    // The rectangle in output pixels (y down) under the canvas's current fit.
    Rect ScreenRect() const;
    Rect ScreenRect(const Letterbox& fit) const;
    // Where the pivot is on the canvas (canvas units): the engine's
    // transform.position. Setting it moves anchoredPosition so the pivot lands
    // there, whatever the anchors (placing a mark over another object).
    Vector2 position() const;
    void setPosition(Vector2 canvasPoint);

    // A point in canvas units inside the world rectangle.
    bool Contains(Vector2 canvasPoint) const { return WorldRect().Contains(canvasPoint); }

    // The canvas of this object's root, nullptr when there is none.
    Canvas* rootCanvas() const;

    // This rectangle under a parent placed at `parent`.
    UiPlacement PlaceIn(const UiPlacement& parent) const;

    // Placement of any object: from its RectTransform, else its parent's. A
    // root with a Canvas is placed as that canvas (its own rect is ignored).
    static UiPlacement PlacementOf(const GameObject& object);
    // The object's RectTransform (nullptr when it has none), found by its
    // role: the per-frame passes ask this of every object.
    static RectTransform* Of(const GameObject& object);
    // A whole canvas of this reference size.
    static UiPlacement CanvasPlacement(Vector2 reference) {
        return {{0, 0, reference.x, reference.y}, {}};
    }
    static Rect WorldRectOf(const GameObject& object) { return PlacementOf(object).WorldRect(); }
};

// Registers the "rect" template key (adds or updates the object's RectTransform).
void RegisterRectKey();

}  // namespace engine
