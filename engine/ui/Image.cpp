/*
 * Paints one UI rectangle in layers: a sprite or a rounded fill first, then the outline on top.
 * Deserialize reads the fields after Graphic's own, and Draw reads them afresh at every call, so a
 * changed field shows at the next draw. Lengths are multiplied by the draw arguments' pixel scale
 * here.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiFields.h"

namespace engine {
namespace {

// The largest rectangle of the image's shape centred in `box`.
Rect fitAspect(const Rect& box, Vector2 image) {
    if (image.x <= 0 || image.y <= 0 || box.width <= 0 || box.height <= 0)
        return box;
    // The smaller ratio keeps both sides inside the box: a 50x50 image in a 200x100 box gets
    // min(4, 2) = 2, so it becomes 100x100 and starts 50 in from the left.
    const float scale = std::min(box.width / image.x, box.height / image.y);
    const Vector2 size = image * scale;
    return {box.x + (box.width - size.x) / 2, box.y + (box.height - size.y) / 2, size.x, size.y};
}

}  // namespace

void Image::Deserialize(FieldReader& fields) {
    Graphic::Deserialize(fields);
    fields.Read("sprite", sprite_);
    fields.Read("preserveAspect", preserveAspect);
    fields.Read("radius", cornerRadius);
    fields.Read("outline", outlineWidth);
    UiFields::Read(fields, "outlineColor", outlineColor);
    fields.Read("fillCenter", fillCenter);
}

void Image::Draw(Renderer& renderer, const UiDrawArgs& args) {
    // Everything an image draws is inside its rectangle: one scrolled out of
    // sight need not even look its sprite up.
    if (!renderer.Reaches(args.screenRect))
        return;
    const Color fill = drawColor();
    const float radius = cornerRadius * args.pixelScale;
    bool drawn = false;
    if (!sprite_.empty()) {
        const Rect at = preserveAspect ? fitAspect(args.screenRect, renderer.SpriteSize(sprite_))
                                       : args.screenRect;
        drawn = renderer.DrawSprite(sprite_, at, fill, grey());
    }
    // Runs with no sprite set or when DrawSprite returned false, so a failed sprite still leaves a
    // visible shape.
    if (!drawn && fillCenter)
        renderer.FillRoundedRect(args.screenRect, radius, fill);
    if (outlineWidth > 0) {
        Color line = outlineColor * tint();
        if (grey())
            line = line.Greyscale();
        renderer.StrokeRoundedRect(args.screenRect, radius, outlineWidth * args.pixelScale, line);
    }
}

}  // namespace engine
