/*
 * Reads the two fit modes from template fields into flags, one per axis.
 */
#include "engine/ui/ContentSizeFitter.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/FieldReader.h"

namespace engine {
namespace {

void readFit(FieldReader& fields, const char* key, bool& out) {
    std::string mode;
    // Without a string to read, the flag keeps its value; an unknown mode also leaves it alone but
    // reports a failure.
    if (!fields.Read(key, mode))
        return;
    if (mode == "preferred") {
        out = true;
    } else if (mode == "unconstrained") {
        out = false;
    } else {
        fields.Fail(fmt::format("field \"{}\" must be \"unconstrained\" or \"preferred\"", key));
    }
}

}  // namespace

void ContentSizeFitter::Deserialize(FieldReader& fields) {
    readFit(fields, "horizontalFit", fitWidth);
    readFit(fields, "verticalFit", fitHeight);
}

}  // namespace engine
