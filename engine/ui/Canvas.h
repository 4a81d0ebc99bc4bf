#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Vector2.h"

namespace engine {

class FieldReader;

// On a root object: the UI below it is laid out on a canvas of the reference
// resolution (720 x 1640 portrait unless set) and drawn scaled to fit the
// output, centred with bars (letterboxed). Screen::SetResolution sets the
// reference of every loaded canvas. Canvases draw in ascending
// `sortingOrder`, ties in tree order; a disabled canvas draws nothing.
//
// In templates: { "type": "Canvas", "referenceResolution": [w, h],
// "sortingOrder": n }.
class Canvas final : public Behaviour {
public:
    static constexpr Vector2 kDefaultReference{720, 1640};

    Vector2 referenceResolution = kDefaultReference;
    int sortingOrder = 0;

    void Deserialize(FieldReader& fields) override;

    // The screen's output in pixels (Screen::width × height): where pointer
    // positions come from. Offscreen renders fit into their own size.
    Vector2 outputSize() const;
    Letterbox fit() const { return Letterbox::Fit(referenceResolution, outputSize()); }
    // Output pixels per canvas unit on the screen.
    float scaleFactor() const { return fit().scale; }
};

}  // namespace engine
