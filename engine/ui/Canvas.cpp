/*
 * Reads a canvas's settings from template fields and reports the screen's size as a vector.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/FieldReader.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiFields.h"

namespace engine {

void Canvas::Deserialize(FieldReader& fields) {
    // Read into a copy, so a rejected size leaves the current one in place; sortingOrder is then
    // not read either.
    Vector2 reference = referenceResolution;
    if (UiFields::Read(fields, "referenceResolution", reference)) {
        if (reference.x <= 0 || reference.y <= 0) {
            fields.Fail("field \"referenceResolution\" must be a positive size");
            return;
        }
        referenceResolution = reference;
    }
    fields.Read("sortingOrder", sortingOrder);
}

Vector2 Canvas::outputSize() const {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

}  // namespace engine
