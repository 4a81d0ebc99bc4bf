#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Rect.h"
#include "engine/render/Vector2.h"

namespace engine {

class GameObject;

// Clips the drawing of its object and everything below it to its rectangle,
// and keeps pointers outside that rectangle from hitting what is below it
// (a scroll view's viewport). Nested masks intersect. Only while enabled.
class RectMask2D final : public Behaviour {
public:
    RectMask2D() { setUiRole(UiRole::Mask); }

    // Whether `canvasPoint` is inside every enabled mask on `object` and its
    // ancestors.
    static bool IsVisibleAt(const GameObject& object, Vector2 canvasPoint);
};

}  // namespace engine
