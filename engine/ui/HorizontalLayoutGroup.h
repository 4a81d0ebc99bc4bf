#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children side by side, left to right, `spacing` apart. Each keeps its own
// size unless the group controls it: a controlled width with force-expand
// shares the free width equally; a controlled height with force-expand fills
// the padded height. An uncontrolled child with force-expand gets an equal
// share of the free width as room around it, and sits in that room by
// childAlignment. Without force-expand the whole row is placed by
// childAlignment.
//
// Template fields (besides LayoutGroup's): "spacing", "childControlWidth",
// "childControlHeight", "childForceExpandWidth", "childForceExpandHeight".
class HorizontalLayoutGroup final : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void Deserialize(FieldReader& fields) override;

protected:
    Vector2 Preferred() const override;
    void Arrange(Vector2 size) override;
};

}  // namespace engine
