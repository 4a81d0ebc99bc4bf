#pragma once

#include <array>
#include <cstddef>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Rect.h"
#include "engine/render/Vector2.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class FieldReader;
class RectTransform;

// A scroll view: its `content` moves inside its `viewport` (by default its
// own rectangle; put a RectMask2D there to clip) by mouse wheel and by
// dragging, on the enabled axes. Clamped: the content never leaves a gap at
// an edge of the viewport; content smaller than the viewport stays at the
// top (and the left). With `inertia`, a flick (a drag released while still
// moving) carries the content on, slowing down, until it rests or meets an
// edge; a drag that came to rest before the release stops where it is. A
// press (which then clicks nothing), the wheel or a placement stops it.
//
// Template fields: "content": path, "viewport": path, "horizontal",
// "vertical", "scrollSensitivity" (canvas units per wheel line), "inertia",
// "decelerationRate" (the share of its speed a flick keeps after a second),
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
    bool inertia = true;
    float decelerationRate = 0.135f;

    // Raised with the normalized position after the content moved.
    Event<Vector2>& onValueChanged() { return onValueChanged_; }

    // 0 at the bottom (left) end, 1 at the top (right) end; 1 vertically
    // when the content fits.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);

    bool dragging() const { return dragging_; }
    // Whether a flick is carrying the content.
    bool moving() const { return velocity_.x != 0 || velocity_.y != 0; }
    void StopMovement() { velocity_ = {}; }
    // Moves the content the least that brings `worldRect` (canvas units)
    // inside the viewport on the enabled axes, clamped as ever.
    void ScrollIntoView(const Rect& worldRect);

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void Deserialize(FieldReader& fields) override;
    // Every frame while a flick glides or the content is out of bounds.
    double SecondsUntilDue() const override;

protected:
    void LateUpdate() override;
    void OnDisable() override { StopMovement(); }

private:
    RectTransform* viewRect() const;
    // Places the content on the enabled axes, clamped, and reports a move.
    void MoveContentTo(Vector2 anchoredPosition);
    Vector2 ClampOffset() const;
    Vector2 WorldToContentParent(Vector2 worldDelta) const;
    void RecordPointer(Vector2 canvasPoint);
    Vector2 FlickVelocity() const;
    void Glide(float deltaTime);

    // Where the pointer was in the last frames of a drag, one entry a frame.
    struct PointerSample {
        float time = 0;
        Vector2 point;
    };
    static constexpr std::size_t kSamples = 12;

    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    std::array<PointerSample, kSamples> samples_{};
    std::size_t sampleCount_ = 0;
    Vector2 velocity_;
    Event<Vector2> onValueChanged_;
};

}  // namespace engine
