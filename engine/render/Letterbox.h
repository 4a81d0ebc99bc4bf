#pragma once

#include "engine/render/Rect.h"
#include "engine/render/Vector2.h"

namespace engine {

// How a canvas of reference size (canvas units, y up, origin bottom left) is
// fitted into an output of some pixel size (y down, origin top left): scaled
// uniformly to fit whole, centred, with bars on the two free sides.
struct Letterbox {
    Vector2 reference{720, 1640};
    Vector2 output{720, 1640};
    float scale = 1;
    Vector2 offset;  // pixels from the output's top left to the canvas's top left

    static Letterbox Fit(Vector2 reference, Vector2 output);

    // The canvas area in output pixels.
    Rect viewport() const { return {offset.x, offset.y, reference.x * scale, reference.y * scale}; }

    Vector2 ToScreen(Vector2 canvasPoint) const {
        return {offset.x + canvasPoint.x * scale, offset.y + (reference.y - canvasPoint.y) * scale};
    }
    Vector2 ToCanvas(Vector2 screenPoint) const {
        const float s = scale > 0 ? scale : 1;
        return {(screenPoint.x - offset.x) / s, reference.y - (screenPoint.y - offset.y) / s};
    }
    Rect ToScreen(const Rect& canvasRect) const {
        return Rect::FromCorners(ToScreen(canvasRect.min()), ToScreen(canvasRect.max()));
    }
};

}  // namespace engine
