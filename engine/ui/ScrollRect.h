#pragma once

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Vector2.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class FieldReader;
class RectTransform;

// A scroll view: its `content` moves inside its `viewport` (by default its
// own rectangle; put a RectMask2D there to clip) by mouse wheel and by
// dragging, on the enabled axes. Clamped: the content never leaves a gap at
// an edge of the viewport; content smaller than the viewport stays at the
// top (and the left).
//
// Template fields: "content": path, "viewport": path, "horizontal",
// "vertical", "scrollSensitivity" (canvas units per wheel line),
// "onValueChanged": a binding or a list.
class ScrollRect final : public MonoBehaviour,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 40;

    // Raised with the normalized position after the content moved.
    Event<Vector2>& onValueChanged() { return onValueChanged_; }

    // 0 at the bottom (left) end, 1 at the top (right) end; 1 vertically
    // when the content fits.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);

    bool dragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void Deserialize(FieldReader& fields) override;

protected:
    void LateUpdate() override;

private:
    RectTransform* viewRect() const;
    // Places the content on the enabled axes, clamped, and reports a move.
    void MoveContentTo(Vector2 anchoredPosition);
    Vector2 ClampOffset() const;
    Vector2 WorldToContentParent(Vector2 worldDelta) const;

    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Event<Vector2> onValueChanged_;
};

}  // namespace engine
