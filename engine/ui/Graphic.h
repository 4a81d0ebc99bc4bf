#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/Vector2.h"

namespace engine {

class FieldReader;
class Material;
class Renderer;
class RectTransform;

// What a graphic gets to draw itself: its rectangle in output pixels (y down),
// its rectangle in its own space (canvas units, before scale) and how many
// output pixels one of its own units is.
struct UiDrawArgs {
    Rect screenRect;
    Rect localRect;
    float pixelScale = 1;
};

// Base of everything the UI draws. Drawn by the UiRenderer in tree order
// (parents before children, siblings in order), so later ones are in front.
// `color` is the graphic's own colour; a selectable's visual state fades a
// separate tint over it (CrossFadeColor) and the two multiply.
//
// Template fields: "color": "#RRGGBB[AA]", "raycastTarget": bool,
// "material": resource path of a shared material.
class Graphic : public MonoBehaviour {
public:
    Graphic() { setUiRole(UiRole::Graphic); }

    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }

    // nullptr is the default material; shared materials come from Material::Load.
    const Material* material() const { return material_; }
    void setMaterial(const Material* material) { material_ = material; }
    bool grey() const;

    // Whether pointer hit tests stop at this graphic.
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool value) { raycastTarget_ = value; }

    // Fades the tint to `target` over `duration` seconds (at once when 0), in
    // unscaled time when `ignoreTimeScale`; alpha is left as it is unless
    // `useAlpha`.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha = true);
    Color tint() const { return tint_; }
    // Colour and tint together, desaturated under a grey material: what is drawn.
    Color drawColor() const;

    RectTransform* rectTransform() const;
    Rect WorldRect() const;

    // A pointer at this point (canvas units) hits the graphic: inside its
    // rectangle and inside every enabled RectMask2D above it. The caller checks
    // raycastTarget and activity.
    virtual bool Raycast(Vector2 canvasPoint) const;

    // Called by the UiRenderer for active and enabled graphics.
    virtual void Draw(Renderer& renderer, const UiDrawArgs& args) = 0;

    void Deserialize(FieldReader& fields) override;
    // Every frame while a colour fades.
    double SecondsUntilDue() const override { return fading_ ? 0.0 : kNotDue; }

protected:
    void Update() override;

private:
    const Material* material_ = nullptr;
    Color color_ = Color::White();
    Color tint_ = Color::White();
    Color fadeFrom_ = Color::White();
    Color fadeTo_ = Color::White();
    float fadeDuration_ = 0;
    float fadeElapsed_ = 0;
    bool fading_ = false;
    bool fadeUnscaled_ = true;
    bool raycastTarget_ = true;
};

}  // namespace engine
