#pragma once

#include <string_view>

#include "engine/render/Color.h"
#include "engine/render/Vector2.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class FieldReader;

// Template field readers for UI value types. Like FieldReader::Read they leave
// `out` alone when the key is absent, fail the load on a malformed value and
// return whether they set it.
struct UiFields {
    // [x, y]
    static bool Read(FieldReader& fields, std::string_view key, Vector2& out);
    // "#RRGGBB" or "#RRGGBBAA"
    static bool Read(FieldReader& fields, std::string_view key, Color& out);
    // "UpperLeft" … "LowerRight" or a short name (see TextAnchors::Parse)
    static bool Read(FieldReader& fields, std::string_view key, TextAnchor& out);
};

}  // namespace engine
