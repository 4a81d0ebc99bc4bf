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

void UiRenderer::Render(Renderer& renderer, Color background) {
    renderer.BeginFrame(background);
    const Vector2 output = renderer.outputSize();
    UiRoots::Collect(roots_);
    for (GameObject* root : roots_) {
        auto* canvas = root->GetComponent<Canvas>();
        Vector2 reference = Canvas::kDefaultReference;
        if (canvas != nullptr)
            reference = canvas->referenceResolution;
        const Letterbox fit = Letterbox::Fit(reference, output);
        renderer.PushClip(fit.viewport());
        const UiPlacement whole = RectTransform::CanvasPlacement(reference);
        if (canvas != nullptr) {
            drawPlaced(renderer, *root, whole, fit);  // a canvas root is the whole canvas
        } else {
            drawTree(renderer, *root, whole, fit);
        }
        renderer.PopClip();
    }
    renderer.EndFrame();
}

void UiRenderer::drawTree(Renderer& renderer, const GameObject& object, const UiPlacement& parent,
                          const Letterbox& fit) {
    if (object.destroyed() || !object.activeSelf())
        return;
    const auto* rect = object.GetComponent<RectTransform>();
    const UiPlacement placement = rect != nullptr ? rect->PlaceIn(parent) : parent;
    drawPlaced(renderer, object, placement, fit);
}

void UiRenderer::drawPlaced(Renderer& renderer, const GameObject& object,
                            const UiPlacement& placement, const Letterbox& fit) {
    const Rect screen = fit.ToScreen(placement.WorldRect());
    const auto* mask = object.GetComponent<RectMask2D>();
    const bool clips = mask != nullptr && mask->enabled();
    if (clips)
        renderer.PushClip(screen);
    // Clips only narrow: below an empty one nothing can show.
    if (!renderer.clippedAway()) {
        const UiDrawArgs args{screen, placement.rect,
                              fit.scale * std::fabs(placement.space.scale.y)};
        for (const auto& component : object.components()) {
            if (component->destroyed())
                continue;
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (graphic != nullptr && graphic->isActiveAndEnabled())
                graphic->Draw(renderer, args);
        }
        for (int i = 0; i < object.childCount(); ++i) {
            if (const GameObject* child = object.GetChild(i))
                drawTree(renderer, *child, placement, fit);
        }
    }
    if (clips)
        renderer.PopClip();
}

bool Screenshot(const std::string& file, int width, int height) {
    OffscreenTarget target(width, height);
    if (!target.valid())
        return false;
    UiRenderer ui;
    ui.Render(target.renderer());
    return target.SavePng(file);
}

}  // namespace engine
