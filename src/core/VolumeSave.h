#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

// The sound and consent settings, file Volume.json. A default-made record
// is the file of a first start.
struct VolumeSave {
    float music = 1.0f;     // music volume; 0 = off
    float sound = 1.0f;     // sound-effect volume
    bool bNoFirst = false;  // the player has agreed to the user agreement

    // nullopt when the value is no JSON object; a wrong or missing field
    // takes its first-start value (logged).
    static std::optional<VolumeSave> FromJson(const nlohmann::json& value);
    // nullopt when the text is no JSON object.
    static std::optional<VolumeSave> Parse(std::string_view text);

    nlohmann::ordered_json ToJson() const;
    // Compact JSON text, keys in the order above.
    std::string ToJsonText() const;

    bool operator==(const VolumeSave&) const = default;
};
