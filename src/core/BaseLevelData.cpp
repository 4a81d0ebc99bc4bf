/*
 * Converts level tables between JSON and BaseLevelData. Parse turns text into a JSON value and
 * FromJson checks its shape, using readLevel for the entries and asInt for the numbers. Reading is
 * all or nothing: the first bad entry is logged and the whole table is refused, so level numbers
 * cannot shift because an entry was skipped. ToJson and ToJsonText share levelJson, so both write
 * the same keys.
 */
#include "core/BaseLevelData.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "diagnostics/VKLog.h"

using nlohmann::json;

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Whole numbers only; 3.0 counts as 3, 3.5 or "3" do not.
std::optional<int32_t> asInt(const json& value) {
    constexpr int64_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int64_t highest = std::numeric_limits<int32_t>::max();
    // Unsigned goes first because is_number_integer is true for unsigned values too; 3000000000 is
    // then compared as uint64_t and refused.
    if (value.is_number_unsigned()) {
        auto n = value.get<uint64_t>();
        if (n <= static_cast<uint64_t>(highest))
            return static_cast<int32_t>(n);
    } else if (value.is_number_integer()) {
        auto n = value.get<int64_t>();
        if (n >= lowest && n <= highest)
            return static_cast<int32_t>(n);
    } else if (value.is_number_float()) {
        double n = value.get<double>();
        // NaN fails the trunc test and infinity the range test, so the cast below sees only whole
        // values that fit int32_t.
        if (std::trunc(n) == n && n >= static_cast<double>(lowest) &&
            n <= static_cast<double>(highest)) {
            return static_cast<int32_t>(n);
        }
    }
    return std::nullopt;
}

std::optional<InitLevelData> readLevel(const json& entry, std::size_t index,
                                       std::string_view source) {
    if (!entry.is_object()) {
        // Levels are counted from 1 in the log: entry 0 is reported as level 1.
        VKLog::ErrorFormat("{0}: level {1} is no object", source, index + 1);
        return std::nullopt;
    }
    InitLevelData level;
    if (auto it = entry.find("Difficulty"); it != entry.end() && !it->is_null()) {
        auto difficulty = asInt(*it);
        if (!difficulty) {
            VKLog::ErrorFormat("{0}: level {1} has a \"Difficulty\" that is no integer", source,
                               index + 1);
            return std::nullopt;
        }
        level.Difficulty = *difficulty;
    }
    auto it = entry.find("levelData");
    // A level without cells is still a level: it keeps its place in the table with an empty list.
    if (it == entry.end() || it->is_null())
        return level;
    if (!it->is_array()) {
        VKLog::ErrorFormat("{0}: level {1} has a \"levelData\" that is no list", source, index + 1);
        return std::nullopt;
    }
    level.levelData.reserve(it->size());
    for (const json& cell : *it) {
        auto v = asInt(cell);
        if (!v) {
            VKLog::ErrorFormat("{0}: level {1} has a cell value that is no integer", source,
                               index + 1);
            return std::nullopt;
        }
        level.levelData.push_back(*v);
    }
    return level;
}

json levelJson(const InitLevelData& level) {
    return json{{"Difficulty", level.Difficulty}, {"levelData", level.levelData}};
}

}  // namespace

std::optional<BaseLevelData> BaseLevelData::Parse(std::string_view text, std::string_view source) {
    if (text.substr(0, kBom.size()) == kBom)
        text.remove_prefix(kBom.size());
    // With exceptions turned off, parse reports bad text as a discarded value, which is not the
    // same as a JSON null: null passes here and is refused by FromJson.
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        VKLog::ErrorFormat("{0}: no valid JSON", source);
        return std::nullopt;
    }
    return FromJson(value, source);
}

std::optional<BaseLevelData> BaseLevelData::FromJson(const json& value, std::string_view source) {
    if (!value.is_object()) {
        VKLog::ErrorFormat("{0}: no JSON object", source);
        return std::nullopt;
    }
    BaseLevelData table;
    auto it = value.find("initLevelData");
    if (it == value.end() || it->is_null())
        return table;
    if (!it->is_array()) {
        VKLog::ErrorFormat("{0}: \"initLevelData\" is no list", source);
        return std::nullopt;
    }
    table.initLevelData.reserve(it->size());
    for (std::size_t i = 0; i < it->size(); ++i) {
        auto level = readLevel((*it)[i], i, source);
        if (!level)
            return std::nullopt;
        table.initLevelData.push_back(std::move(*level));
    }
    return table;
}

json BaseLevelData::ToJson() const {
    json levels = json::array();
    for (const InitLevelData& level : initLevelData)
        levels.push_back(levelJson(level));
    return json{{"initLevelData", std::move(levels)}};
}

std::string BaseLevelData::ToJsonText() const {
    std::string text = "{\n  \"initLevelData\": [";
    for (std::size_t i = 0; i < initLevelData.size(); ++i) {
        // The separator comes before each entry, with a comma for all but the first, so none
        // trails the last level; an empty table closes on the same line as "[]".
        text += i == 0 ? "\n    " : ",\n    ";
        text += levelJson(initLevelData[i]).dump();
    }
    text += initLevelData.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return text;
}
