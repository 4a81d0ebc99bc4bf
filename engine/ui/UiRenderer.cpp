/*
 * Walks each UI root depth first and draws it into the renderer, passing each object's placement
 * down to its children. An object's own graphics are drawn before its children, so children appear
 * on top. Clips are pushed and popped around each subtree, and the two must stay paired or the
 * clip leaks into whatever is drawn next. Record() leaves the frame open, and Render() also ends
 * it.
 */
#include "engine/ui/UiRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiRoots.h"

namespace engine {
namespace {

// What the pass needs of an object's components, found in one look at each
// (by role, not by dynamic_cast): the pass runs every frame over every
// object, so this is most of what an unchanged frame costs.
struct Parts {
    // Null when the object has no rectangle of its own; drawTree() then reuses the parent's
    // placement.
    const RectTransform* rect = nullptr;
    const RectMask2D* mask = nullptr;
    bool drawn = false;  // has a graphic
};

// The first live rectangle and mask win. The static casts rely on uiRole() matching the
// component's real type, so a class that reports a role must derive from the type cast to here.
Parts partsOf(const GameObject& object) {
    Parts parts;
    for (const auto& component : object.components()) {
        const UiRole role = component->uiRole();
        if (role == UiRole::None || component->destroyed())
            continue;
        if (role == UiRole::Rect && parts.rect == nullptr)
            parts.rect = static_cast<const RectTransform*>(component.get());
        else if (role == UiRole::Mask && parts.mask == nullptr)
            parts.mask = static_cast<const RectMask2D*>(component.get());
        else if (role == UiRole::Graphic)
            parts.drawn = true;
    }
    return parts;
}

// The object's graphics, then its children, at a placement already known.
void drawPlaced(Renderer& renderer, const GameObject& object, const Parts& parts,
                const UiPlacement& placement, const Letterbox& fit);

void drawTree(Renderer& renderer, const GameObject& object, const UiPlacement& parent,
              const Letterbox& fit) {
    // Returning here skips the whole subtree, so children of an inactive object are not visited.
    if (object.destroyed() || !object.activeSelf())
        return;
    const Parts parts = partsOf(object);
    const UiPlacement placement = parts.rect != nullptr ? parts.rect->PlaceIn(parent) : parent;
    drawPlaced(renderer, object, parts, placement, fit);
}

void drawPlaced(Renderer& renderer, const GameObject& object, const Parts& parts,
                const UiPlacement& placement, const Letterbox& fit) {
    const Rect screen = fit.ToScreen(placement.WorldRect());
    // Read once, so the push and the pop below agree even if drawing changes the mask's enabled
    // flag.
    const bool clips = parts.mask != nullptr && parts.mask->enabled();
    if (clips)
        renderer.PushClip(screen);
    // Clips only narrow: below an empty one nothing can show.
    if (!renderer.clippedAway()) {
        // The absolute value keeps the pixel scale from going negative on a flipped object: a fit
        // scale of 2 and a y scale of -1 give 2.
        const UiDrawArgs args{screen, placement.rect,
                              fit.scale * std::fabs(placement.space.scale.y)};
        // Skipped outright when partsOf() found no graphic. The index and the size are checked
        // afresh on each pass, so no iterator is held across Draw().
        for (std::size_t i = 0; parts.drawn && i < object.components().size(); ++i) {
            Component& component = *object.components()[i];
            if (component.uiRole() != UiRole::Graphic || component.destroyed())
                continue;
            auto& graphic = static_cast<Graphic&>(component);
            if (graphic.isActiveAndEnabled())
                graphic.Draw(renderer, args);
        }
        for (int i = 0; i < object.childCount(); ++i) {
            if (const GameObject* child = object.GetChild(i))
                drawTree(renderer, *child, placement, fit);
        }
    }
    if (clips)
        renderer.PopClip();
}

}  // namespace

void UiRenderer::Render(Renderer& renderer, Color background) {
    Record(renderer, background);
    renderer.EndFrame();
}

void UiRenderer::Record(Renderer& renderer, Color background) {
    renderer.BeginFrame(background);
    const Vector2 output = renderer.outputSize();
    // The member list is passed in to be filled, then walked in the order Collect() left it; later
    // roots are drawn over earlier ones.
    UiRoots::Collect(roots_);
    for (GameObject* root : roots_) {
        auto* canvas = root->GetComponent<Canvas>();
        Vector2 reference = Canvas::kDefaultReference;
        if (canvas != nullptr)
            reference = canvas->referenceResolution;
        const Letterbox fit = Letterbox::Fit(reference, output);
        // Confines the root to the fitted viewport, so content that overflows the canvas does not
        // spill into the bars around it.
        renderer.PushClip(fit.viewport());
        const UiPlacement whole = RectTransform::CanvasPlacement(reference);
        // The canvas root skips drawTree(), so a RectTransform on it has no effect on its
        // placement here.
        if (canvas != nullptr) {
            // A canvas root is the whole canvas.
            drawPlaced(renderer, *root, partsOf(*root), whole, fit);
        } else {
            drawTree(renderer, *root, whole, fit);
        }
        renderer.PopClip();
    }
}

// Draws one complete frame into an offscreen target of the given size. False means either that the
// target could not be made or that the PNG was not saved.
bool Screenshot(const std::string& file, int width, int height) {
    OffscreenTarget target(width, height);
    if (!target.valid())
        return false;
    UiRenderer ui;
    ui.Render(target.renderer());
    return target.SavePng(file);
}

}  // namespace engine
