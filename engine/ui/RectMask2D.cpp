/*
 * Tests a canvas point against the enabled masks from an object up to its root, stopping at the
 * first one that excludes it.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectMask2D::IsVisibleAt(const GameObject& object, Vector2 canvasPoint) {
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        const auto* mask = o->GetComponent<RectMask2D>();
        if (mask != nullptr && mask->enabled() &&
            !RectTransform::WorldRectOf(*o).Contains(canvasPoint))
            return false;
    }
    return true;
}

}  // namespace engine
