#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class FieldReader;

// Beside a layout group: resizes the group's rectangle to the group's
// preferred size along the chosen axes (a scroll view's content that grows
// with its children). The group applies it as part of its layout.
//
// Template fields: "horizontalFit", "verticalFit": "unconstrained" | "preferred".
class ContentSizeFitter final : public Behaviour {
public:
    bool fitWidth = false;
    bool fitHeight = false;

    void Deserialize(FieldReader& fields) override;
};

}  // namespace engine
