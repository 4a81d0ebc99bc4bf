#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/InitLevelData.h"

// A level table, one JSON document per mode: {"initLevelData": [...]}.
// Entry i is level i + 1.
struct BaseLevelData {
    std::vector<InitLevelData> initLevelData;

    // nullopt (logged, naming source) when the text is no level table: no
    // JSON, no object, or an entry of the wrong shape. A leading byte-order
    // mark is skipped; a missing or null list reads as empty, as does a
    // level's missing or null "levelData"; a missing "Difficulty" reads as 0.
    static std::optional<BaseLevelData> Parse(std::string_view text,
                                              std::string_view source = "level table");
    static std::optional<BaseLevelData> FromJson(const nlohmann::json& value,
                                                 std::string_view source = "level table");

    nlohmann::json ToJson() const;
    // JSON text with one level per line, so tables read and diff well.
    std::string ToJsonText() const;

    bool operator==(const BaseLevelData&) const = default;
};
