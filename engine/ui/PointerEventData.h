#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Vector2.h"

namespace engine {

// What every UI event carries. A handler that takes the event for itself
// calls Use(); the EventSystem then passes it no further.
class BaseEventData {
public:
    void Use() { used_ = true; }
    bool used() const { return used_; }
    void Reset() { used_ = false; }

private:
    bool used_ = false;
};

// The state of the pointer, delivered with pointer events and kept by the
// EventSystem from one event to the next. Positions are output pixels (y down).
class PointerEventData : public BaseEventData {
public:
    Vector2 position;
    // Since the previous pointer event.
    Vector2 delta;
    Vector2 pressPosition;
    // Wheel lines of a scroll event: y > 0 away from the player.
    Vector2 scrollDelta;
    // 1 for a single click, 2 for the second of a double click, and so on.
    int clickCount = 0;
    // Unscaled time of the latest press.
    float clickTime = 0;
    // Cleared once the press turned into a drag: its release is no click.
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    bool touch = false;

    // The top object under the pointer at this event, if any.
    Ref<GameObject> pointerCurrentRaycast;
    // The object that received the enter and will receive the exit.
    Ref<GameObject> pointerEnter;
    // The object that handled the press (or would handle its click).
    Ref<GameObject> pointerPress() const { return pointerPress_; }
    // The press before the current one, for click counting.
    Ref<GameObject> lastPress() const { return lastPress_; }
    void SetPointerPress(GameObject* object);
    // The object under the pointer at the press.
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    // pointerEnter and every ancestor that got the enter.
    std::vector<Ref<GameObject>> hovered;

private:
    Ref<GameObject> pointerPress_;
    Ref<GameObject> lastPress_;
};

}  // namespace engine
