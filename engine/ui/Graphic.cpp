/*
 * Combines a graphic's own colour with a tint that fades over time, and tests points against its
 * rectangle and masks. CrossFadeColor() only records a fade; Update() advances it each frame, and
 * drawColor() multiplies the current tint in when asked.
 */
#include "engine/ui/Graphic.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFields.h"

namespace engine {

void Graphic::Deserialize(FieldReader& fields) {
    UiFields::Read(fields, "color", color_);
    fields.Read("raycastTarget", raycastTarget_);
    std::string materialPath;
    if (fields.Read("material", materialPath)) {
        material_ = Material::Load(materialPath);
        if (material_ == nullptr)
            fields.Fail(fmt::format("material \"{}\" not found or not valid", materialPath));
    }
}

bool Graphic::grey() const {
    return material_ != nullptr && material_->grey();
}

Color Graphic::drawColor() const {
    const Color tinted = color_ * tint_;
    return grey() ? tinted.Greyscale() : tinted;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    // With the present alpha as its target, the fade leaves alpha unchanged.
    if (!useAlpha)
        target.a = tint_.a;
    // Besides applying the colour at once, this keeps a zero duration out of the division in
    // Update().
    if (duration <= 0) {
        tint_ = target;
        fading_ = false;
        return;
    }
    // Starting from the present tint lets a new fade take over a running one without a jump.
    fadeFrom_ = tint_;
    fadeTo_ = target;
    fadeDuration_ = duration;
    fadeElapsed_ = 0;
    fadeUnscaled_ = ignoreTimeScale;
    fading_ = true;
}

void Graphic::Update() {
    if (!fading_)
        return;
    fadeElapsed_ += fadeUnscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime();
    // After 0.05 of 0.2 seconds the fraction is 0.25.
    tint_ = Color::Lerp(fadeFrom_, fadeTo_, fadeElapsed_ / fadeDuration_);
    if (fadeElapsed_ >= fadeDuration_)
        fading_ = false;
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Rect Graphic::WorldRect() const {
    return RectTransform::WorldRectOf(gameObject());
}

bool Graphic::Raycast(Vector2 canvasPoint) const {
    return WorldRect().Contains(canvasPoint) && RectMask2D::IsVisibleAt(gameObject(), canvasPoint);
}

}  // namespace engine
