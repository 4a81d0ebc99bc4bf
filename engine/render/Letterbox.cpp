/*
 * Scales the reference size by the smaller axis ratio and halves what is left over: 720 x 1640 in
 * 1440 x 1640 gives scale 1, offset (360, 0).
 */
#include "engine/render/Letterbox.h"

#include <algorithm>

namespace engine {

Letterbox Letterbox::Fit(Vector2 reference, Vector2 output) {
    Letterbox fit;
    fit.reference = reference;
    fit.output = output;
    if (reference.x <= 0 || reference.y <= 0 || output.x <= 0 || output.y <= 0) {
        fit.scale = 0;
        return fit;
    }
    fit.scale = std::min(output.x / reference.x, output.y / reference.y);
    fit.offset = {(output.x - reference.x * fit.scale) / 2,
                  (output.y - reference.y * fit.scale) / 2};
    return fit;
}

}  // namespace engine
