/*
 * Records the pressed object, shifting the previous one to last press; setting the same object
 * again changes neither.
 */
#include "engine/ui/PointerEventData.h"

namespace engine {

void PointerEventData::SetPointerPress(GameObject* object) {
    if (pointerPress_ == object)
        return;
    lastPress_ = pointerPress_;
    pointerPress_ = Ref<GameObject>(object);
}

}  // namespace engine
