/*
 * Converts the settings record to and from JSON, reading field by field with a fallback for each,
 * so one bad field need not cost the others.
 */
#include "core/VolumeSave.h"

#include "core/SaveFields.h"

using nlohmann::json;
using nlohmann::ordered_json;

namespace {
constexpr std::string_view kRecord = "Volume.json";
}

std::optional<VolumeSave> VolumeSave::FromJson(const json& value) {
    if (!value.is_object())
        return std::nullopt;
    // Source of the fallbacks, which keeps the defaults in the struct's initialisers.
    const VolumeSave fresh;
    VolumeSave data;
    data.music = SaveFields::ReadFloat(value, kRecord, "music", fresh.music);
    data.sound = SaveFields::ReadFloat(value, kRecord, "sound", fresh.sound);
    data.bNoFirst = SaveFields::ReadBool(value, kRecord, "bNoFirst", fresh.bNoFirst);
    return data;
}

std::optional<VolumeSave> VolumeSave::Parse(std::string_view text) {
    // With false, malformed text gives a discarded value instead of throwing.
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    return FromJson(value);
}

ordered_json VolumeSave::ToJson() const {
    // Keeps insertion order; plain json would sort bNoFirst ahead of music.
    ordered_json out = ordered_json::object();
    out["music"] = SaveFields::ForWriting(music);
    out["sound"] = SaveFields::ForWriting(sound);
    out["bNoFirst"] = bNoFirst;
    return out;
}

std::string VolumeSave::ToJsonText() const {
    return ToJson().dump();
}
