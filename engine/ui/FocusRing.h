#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace engine {

class GameObject;

// The ring drawn round the control that has the keyboard focus: a rounded
// outline a little outside the control, following its corners, in front of
// it and of its children (the ring is its last child while shown, so it
// moves, clips and goes with it). It takes no pointer.
class FocusRing {
public:
    static constexpr Color kColor{0.35f, 0.27f, 0.2f, 1};
    static constexpr float kWidth = 4;
    static constexpr float kGap = 6;  // between the control and the ring

    // Shows the ring round `target`, or hides it (nullptr).
    void Follow(GameObject* target);
    GameObject* ring() const { return ring_.get(); }

private:
    Ref<GameObject> ring_;
};

}  // namespace engine
