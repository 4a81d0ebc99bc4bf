/*
 * Keeps a single outline object, made on first use, and moves it under whichever object is to be
 * ringed. When ring_ no longer gives an object, the next Follow with a target makes a new one.
 */
#include "engine/ui/FocusRing.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void FocusRing::Follow(GameObject* target) {
    GameObject* ring = ring_.get();
    if (target == nullptr) {
        if (ring != nullptr && ring->activeSelf())
            ring->SetActive(false);
        return;
    }
    if (ring == nullptr) {
        ring = &GameObject::Create("focusRing");
        ring->AddComponent<RectTransform>().SetStretch();
        Image& image = ring->AddComponent<Image>();
        image.setRaycastTarget(false);
        image.fillCenter = false;
        image.outlineWidth = kWidth;
        image.outlineColor = kColor;
        ring_ = Ref<GameObject>(*ring);
    }
    if (ring->parent() != target)
        ring->SetParent(target);
    // Children added since the last call would otherwise draw over the ring.
    if (target->GetChild(target->childCount() - 1) != ring)
        ring->SetAsLastSibling();
    const Image* shape = target->GetComponent<Image>();
    auto* image = ring->GetComponent<Image>();
    // Widening the radius by the gap keeps the two curves concentric: a corner of 12 gets a ring
    // corner of 18.
    image->cornerRadius = (shape != nullptr ? shape->cornerRadius : 0) + kGap;
    auto* rect = ring->GetComponent<RectTransform>();
    rect->SetStretch();
    // On stretched anchors this is added to the target's size: 12 in all, 6 on each side.
    rect->sizeDelta = {2 * kGap, 2 * kGap};
    if (!ring->activeSelf())
        ring->SetActive(true);
}

}  // namespace engine
