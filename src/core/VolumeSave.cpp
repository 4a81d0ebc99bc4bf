/*
 * Converts the settings record to JSON and back: Parse hands parsed text to FromJson, and
 * ToJsonText dumps what ToJson builds.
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
    // Supplies each field's fallback, so the first-start values are stated only in the header.
    const VolumeSave fresh;
    VolumeSave data;
    // Volumes run from 0 (off) to 1 (full).
    data.music = SaveFields::ReadFloatIn(value, kRecord, "music", 0.0f, 1.0f, fresh.music);
    data.sound = SaveFields::ReadFloatIn(value, kRecord, "sound", 0.0f, 1.0f, fresh.sound);
    data.bNoFirst = SaveFields::ReadBool(value, kRecord, "bNoFirst", fresh.bNoFirst);
    return data;
}

std::optional<VolumeSave> VolumeSave::Parse(std::string_view text) {
    // With exceptions turned off, malformed text comes back as a discarded value.
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    return FromJson(value);
}

ordered_json VolumeSave::ToJson() const {
    // The ordered type keeps insertion order, so the assignments below fix the key order.
    ordered_json out = ordered_json::object();
    out["music"] = SaveFields::ForWriting(music);
    out["sound"] = SaveFields::ForWriting(sound);
    out["bNoFirst"] = bNoFirst;
    return out;
}

std::string VolumeSave::ToJsonText() const {
    return ToJson().dump();
}
