/*
 * Each reader fetches a raw or string value, checks its form and writes `out` only after the whole
 * value has passed, so a failed read leaves the caller's default in place.
 */
#include "engine/ui/UiFields.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/FieldReader.h"

namespace engine {

bool UiFields::Read(FieldReader& fields, std::string_view key, Vector2& out) {
    const nlohmann::json* raw = fields.Raw(key);
    if (raw == nullptr)
        return false;
    // The order of tests matters: elements are looked at only once the value is known to be an
    // array of exactly two. [1, 2, 3] and [1, "2"] both fail.
    if (!raw->is_array() || raw->size() != 2 || !(*raw)[0].is_number() || !(*raw)[1].is_number()) {
        fields.Fail(fmt::format("field \"{}\" must be a pair of numbers [x, y]", key));
        return false;
    }
    out = {(*raw)[0].get<float>(), (*raw)[1].get<float>()};
    return true;
}

bool UiFields::Read(FieldReader& fields, std::string_view key, Color& out) {
    const nlohmann::json* raw = fields.Raw(key);
    if (raw == nullptr)
        return false;
    // Stays empty for a value that is not a string as well as for a string that does not parse, so
    // both reach the same error.
    std::optional<Color> parsed;
    if (raw->is_string())
        parsed = Color::Parse(raw->get_ref<const std::string&>());
    if (!parsed) {
        fields.Fail(fmt::format("field \"{}\" must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"", key));
        return false;
    }
    out = *parsed;
    return true;
}

bool UiFields::Read(FieldReader& fields, std::string_view key, TextAnchor& out) {
    std::string name;
    if (!fields.Read(key, name))
        return false;
    const std::optional<TextAnchor> parsed = TextAnchors::Parse(name);
    if (!parsed) {
        fields.Fail(fmt::format(
            "field \"{}\": unknown alignment \"{}\" (UpperLeft … LowerRight, center, left, "
            "right, top, bottom)",
            key, name));
        return false;
    }
    out = *parsed;
    return true;
}

}  // namespace engine
