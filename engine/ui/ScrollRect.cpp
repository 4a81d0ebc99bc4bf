/*
 * Scrolls a content rectangle inside a view by drag, flick, wheel or request. Changes of position
 * go through MoveContentTo, which leaves a disabled axis alone, pulls the content back over any
 * gap and raises onValueChanged. A drag runs from OnBeginDrag through OnDrag, which also samples
 * the pointer, to OnEndDrag, which turns the samples into velocity_ for LateUpdate to spend in
 * Glide. Geometry is compared in canvas units, and WorldToContentParent converts the result before
 * it is added to anchoredPosition.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/FieldReader.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

Vector2 canvasPointOf(const RectTransform& rect, Vector2 screenPoint) {
    const Canvas* canvas = rect.rootCanvas();
    // Without a root canvas the default reference is fitted onto itself, so there is still a
    // mapping to use.
    const Letterbox fit =
        canvas != nullptr ? canvas->fit()
                          : Letterbox::Fit(Canvas::kDefaultReference, Canvas::kDefaultReference);
    return fit.ToCanvas(screenPoint);
}

// A release later than this after the pointer's last move is no flick; the
// pointer's speed over this last stretch is the flick's.
constexpr float kFlickWindow = 0.1f;
// Canvas units per second: the fastest flick, and the speed at which a
// flick has come to rest.
constexpr float kMaxFlickSpeed = 8000;
constexpr float kRestSpeed = 20;

float length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

float clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// How far the content must move on one axis to leave no gap.
float axisOffset(float viewMin, float viewMax, float contentMin, float contentMax, bool pinMax) {
    const float viewSize = viewMax - viewMin;
    const float contentSize = contentMax - contentMin;
    if (contentSize <= viewSize)
        return pinMax ? viewMax - contentMax : viewMin - contentMin;
    if (contentMax < viewMax)
        return viewMax - contentMax;
    if (contentMin > viewMin)
        return viewMin - contentMin;
    return 0;
}

}  // namespace

void ScrollRect::Deserialize(FieldReader& fields) {
    fields.ReadRef("content", content);
    fields.ReadRef("viewport", viewport);
    fields.Read("horizontal", horizontal);
    fields.Read("vertical", vertical);
    fields.Read("scrollSensitivity", scrollSensitivity);
    fields.Read("inertia", inertia);
    // Checked only when the key was read. The negated range test also rejects NaN. Glide raises
    // this rate to a power of the elapsed time, so a rate of 1 would never slow a flick.
    if (fields.Read("decelerationRate", decelerationRate) &&
        !(decelerationRate >= 0 && decelerationRate < 1))
        fields.Fail("field \"decelerationRate\" must be at least 0 and below 1");
    std::function<void()> bound;
    if (fields.ReadAction("onValueChanged", bound))
        onValueChanged_.AddListener([bound = std::move(bound)](Vector2) { bound(); });
}

// The object's own rectangle serves as the view when no viewport is set.
RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* view = viewport.get())
        return view;
    return GetComponent<RectTransform>();
}

// anchoredPosition is in the units of the content's parent, so a canvas distance is divided by
// that parent's scale: 10 canvas units under a scale of 2 become 5. A zero scale gives 0 instead
// of dividing by it. Needs content to be set.
Vector2 ScrollRect::WorldToContentParent(Vector2 worldDelta) const {
    const GameObject* parent = content->gameObject().parent();
    const Vector2 scale =
        parent != nullptr ? RectTransform::PlacementOf(*parent).space.scale : Vector2{1, 1};
    return {scale.x != 0 ? worldDelta.x / scale.x : 0, scale.y != 0 ? worldDelta.y / scale.y : 0};
}

Vector2 ScrollRect::ClampOffset() const {
    const RectTransform* view = viewRect();
    if (!content || view == nullptr)
        return {};
    const Rect v = view->WorldRect();
    const Rect c = content->WorldRect();
    // Vertical content that fits rests at the top, horizontal content at the left; a disabled axis
    // is never corrected.
    const Vector2 world{horizontal ? axisOffset(v.xMin(), v.xMax(), c.xMin(), c.xMax(), false) : 0,
                        vertical ? axisOffset(v.yMin(), v.yMax(), c.yMin(), c.yMax(), true) : 0};
    return WorldToContentParent(world);
}

void ScrollRect::MoveContentTo(Vector2 anchoredPosition) {
    if (!content)
        return;
    Vector2 target = content->anchoredPosition;
    if (horizontal)
        target.x = anchoredPosition.x;
    if (vertical)
        target.y = anchoredPosition.y;
    const Vector2 before = content->anchoredPosition;
    // ClampOffset reads the content's current rectangle, so the target has to be assigned before
    // the correction is computed.
    content->anchoredPosition = target;
    content->anchoredPosition += ClampOffset();
    // Compared after clamping, so pushing against an edge raises no event.
    if (!(content->anchoredPosition == before))
        onValueChanged_.Invoke(normalizedPosition());
}

Vector2 ScrollRect::normalizedPosition() const {
    const RectTransform* view = viewRect();
    if (!content || view == nullptr)
        return {0, 1};
    const Rect v = view->WorldRect();
    const Rect c = content->WorldRect();
    auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize, float fits) {
        const float room = contentSize - viewSize;
        // For a view at 0..100 and content at -150..150, room is 200 and the result is 150 / 200 =
        // 0.75; 1 is the top or right end. Content that fits has no room to divide by and reports
        // the end it is pinned to.
        return room > 0 ? clamp01((viewMin - contentMin) / room) : fits;
    };
    return {axis(v.xMin(), v.width, c.xMin(), c.width, 0),
            axis(v.yMin(), v.height, c.yMin(), c.height, 1)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    const RectTransform* view = viewRect();
    if (!content || view == nullptr)
        return;
    const Rect v = view->WorldRect();
    const Rect c = content->WorldRect();
    // The inverse of normalizedPosition: the content's min corner goes below the view's by that
    // share of the room.
    const Vector2 wantedMin{v.xMin() - clamp01(position.x) * std::fmax(0.0f, c.width - v.width),
                            v.yMin() - clamp01(position.y) * std::fmax(0.0f, c.height - v.height)};
    const Vector2 move = WorldToContentParent(wantedMin - c.min());
    StopMovement();
    MoveContentTo(content->anchoredPosition + move);
}

void ScrollRect::ScrollIntoView(const Rect& worldRect) {
    const RectTransform* view = viewRect();
    if (!content || view == nullptr)
        return;
    const Rect shown = view->WorldRect();
    // Positive when the target must come down (or left) into view.
    auto shiftFor = [](float low, float high, float viewLow, float viewHigh) {
        // Takes the smaller move, so a target longer than the view stops at its nearer edge. With
        // a view of 0..100, a target at 90..130 gives -30, and one at 50..250 gives -50, not -150.
        // A target that already spans the view gives 0.
        if (high > viewHigh && low > viewLow)
            return std::max(viewHigh - high, viewLow - low);
        if (low < viewLow && high < viewHigh)
            return std::min(viewLow - low, viewHigh - high);
        return 0.0f;
    };
    const Vector2 shift{
        horizontal ? shiftFor(worldRect.xMin(), worldRect.xMax(), shown.xMin(), shown.xMax()) : 0,
        vertical ? shiftFor(worldRect.yMin(), worldRect.yMax(), shown.yMin(), shown.yMax()) : 0};
    if (shift.x == 0 && shift.y == 0)
        return;
    StopMovement();
    MoveContentTo(content->anchoredPosition + WorldToContentParent(shift));
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    // A finger put down on a moving list holds it, and that touch is no tap
    // on what happened to pass under it.
    if (moving())
        eventData.eligibleForClick = false;
    StopMovement();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!content)
        return;
    // From the press, so the content keeps under the finger across the
    // drag threshold.
    pointerStart_ = canvasPointOf(*content, eventData.pressPosition);
    contentStart_ = content->anchoredPosition;
    dragging_ = true;
    // Forgets the samples of the previous drag, so they cannot count towards this flick.
    sampleCount_ = 0;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || !content)
        return;
    const Vector2 point = canvasPointOf(*content, eventData.position);
    RecordPointer(point);
    // Measured from the start of the drag, not added up move by move, so distance dragged past an
    // edge has to be dragged back before the content follows again.
    MoveContentTo(contentStart_ + WorldToContentParent(point - pointerStart_));
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
    velocity_ = inertia ? FlickVelocity() : Vector2{};
}

void ScrollRect::RecordPointer(Vector2 canvasPoint) {
    const float now = Time::unscaledTime();
    // Several moves in one frame: only where the frame left the pointer counts.
    if (sampleCount_ > 0 && samples_[(sampleCount_ - 1) % kSamples].time == now) {
        samples_[(sampleCount_ - 1) % kSamples].point = canvasPoint;
        return;
    }
    // A ring buffer: sampleCount_ keeps growing and the modulo picks the slot, overwriting the
    // oldest sample.
    samples_[sampleCount_ % kSamples] = {now, canvasPoint};
    ++sampleCount_;
}

Vector2 ScrollRect::FlickVelocity() const {
    if (sampleCount_ < 2)
        return {};
    const PointerSample& last = samples_[(sampleCount_ - 1) % kSamples];
    // The oldest frame of the window before the last one.
    const PointerSample* first = nullptr;
    const std::size_t kept = sampleCount_ < kSamples ? sampleCount_ : kSamples;
    // Walks back from the sample before the last and stops at the first one outside the window.
    // With the last at 1.00 s, a sample at 0.95 is used and one at 0.88 is not; 100 units since
    // 0.95 make 2000 per second.
    for (std::size_t back = 2; back <= kept; ++back) {
        const PointerSample& sample = samples_[(sampleCount_ - back) % kSamples];
        if (last.time - sample.time > kFlickWindow)
            break;
        first = &sample;
    }
    if (first == nullptr || last.time <= first->time)
        return {};
    Vector2 speed = (last.point - first->point) * (1.0f / (last.time - first->time));
    // Scales both axes together, so the cap keeps the flick's direction.
    if (const float magnitude = length(speed); magnitude > kMaxFlickSpeed)
        speed = speed * (kMaxFlickSpeed / magnitude);
    if (length(speed) < kRestSpeed)
        return {};
    speed = WorldToContentParent(speed);
    return {horizontal ? speed.x : 0, vertical ? speed.y : 0};
}

void ScrollRect::Glide(float deltaTime) {
    if (deltaTime <= 0)
        return;
    const Vector2 wanted = content->anchoredPosition + velocity_ * deltaTime;
    MoveContentTo(wanted);
    // An edge stops the flick on its axis.
    if (content->anchoredPosition.x != wanted.x)
        velocity_.x = 0;
    if (content->anchoredPosition.y != wanted.y)
        velocity_.y = 0;
    // The rate is the share of speed left after one second, whatever the frame rate: at 0.25, half
    // a second leaves 0.25^0.5 = 0.5 of it.
    velocity_ = velocity_ * std::pow(decelerationRate, deltaTime);
    if (length(velocity_) < kRestSpeed)
        StopMovement();
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!content)
        return;
    Vector2 delta = eventData.scrollDelta;
    // The wheel moves the only axis there is.
    if (vertical && !horizontal) {
        // The stronger direction drives the single axis: a delta of (3, 1) on a vertical list
        // scrolls by 3.
        if (std::fabs(delta.x) > std::fabs(delta.y))
            delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x))
            delta.x = delta.y;
        delta.y = 0;
    }
    StopMovement();
    // Wheel away from the player shows what is above: the content moves down.
    const Vector2 world{-delta.x * scrollSensitivity, -delta.y * scrollSensitivity};
    MoveContentTo(content->anchoredPosition + WorldToContentParent(world));
}

double ScrollRect::SecondsUntilDue() const {
    if (!content)
        return kNotDue;
    const Vector2 offset = ClampOffset();
    // Asks for a frame at once in the cases where LateUpdate has work: a glide, or a gap to close.
    return (!dragging_ && moving()) || offset.x != 0 || offset.y != 0 ? 0.0 : kNotDue;
}

void ScrollRect::LateUpdate() {
    if (!content)
        return;
    if (!dragging_ && moving())
        Glide(Time::unscaledDeltaTime());
    // Closes gaps that arise without scrolling, such as when the content shrinks or the view is
    // resized.
    const Vector2 offset = ClampOffset();
    if (offset.x != 0 || offset.y != 0)
        MoveContentTo(content->anchoredPosition + offset);
}

}  // namespace engine
