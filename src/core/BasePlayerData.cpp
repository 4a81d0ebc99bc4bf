/*
 * Converts the player save between JSON and memory, and looks up or updates the level records of
 * each mode. Loading goes from Parse through FromJson, where bad fields and records are replaced
 * or dropped one at a time rather than costing the whole save; ToJsonText goes back through
 * ToJson. The accessors by mode share two templates that pick a field from the mode number, and
 * FindLevel and RecordLevel build on them, so an unknown mode reaches them as a null pointer.
 */
#include "core/BasePlayerData.h"

#include <algorithm>
#include <limits>

#include "core/GameMode.h"
#include "core/SaveFields.h"
#include "diagnostics/VKLog.h"

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

constexpr std::string_view kRecord = "localData.json";
// Level numbers start at 1, and the level after the highest must still be a number.
constexpr int kHighestLevel = std::numeric_limits<int>::max() - 1;

// Gives nullopt for a missing, null or non-list value, but an empty list for an empty array, so
// absent and empty stay distinct when writeList writes them back as null and [].
std::optional<BasePlayerData::LevelList> readList(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    if (!it->is_array()) {
        VKLog::WarnFormat("{0}: key \"{1}\" is no list, reading it as empty", kRecord, key);
        return std::nullopt;
    }
    BasePlayerData::LevelList list;
    list.reserve(it->size());
    for (const json& entry : *it) {
        if (!entry.is_object()) {
            VKLog::WarnFormat("{0}: a record of \"{1}\" is no object, skipped", kRecord, key);
            continue;
        }
        // A record of no level is of no use; a negative time reads as none.
        const int levelID = SaveFields::ReadIntIn(entry, kRecord, "levelID", 1, kHighestLevel, 0);
        // The fallback 0 lies below the allowed range, which starts at 1, so it cannot be confused
        // with a stored level number.
        if (levelID == 0) {
            VKLog::WarnFormat("{0}: a record of \"{1}\" names no level, skipped", kRecord, key);
            continue;
        }
        list.push_back({levelID, SaveFields::ReadIntIn(entry, kRecord, "time", 0,
                                                       std::numeric_limits<int>::max(), 0)});
    }
    return list;
}

ordered_json writeList(const std::optional<BasePlayerData::LevelList>& list) {
    if (!list)
        return nullptr;
    ordered_json out = ordered_json::array();
    for (const LevelData& record : *list) {
        // A braced list made up only of pairs that start with a string becomes a JSON object, so
        // level 3 with time 40 is written as {"levelID":3,"time":40}.
        out.push_back({{"levelID", record.levelID}, {"time", record.time}});
    }
    return out;
}

// One lookup for the const and non-const accessors.
template <typename Self>
auto* nowLevelIn(Self& data, int gameMoude) {
    // The type follows the constness of Self, so a const save yields a pointer to const and gives
    // no write access.
    decltype(&data.nowLevel) field = nullptr;
    switch (AsMode(gameMoude)) {
        case GameMode::Simple:
            field = &data.speNowLevel;
            break;
        case GameMode::Classic:
            field = &data.nowLevel;
            break;
        case GameMode::Hard:
            field = &data.hardNowLevel;
            break;
        default:
            break;
    }
    return field;
}

// Points at the optional, not at the list inside it: a null pointer means an unknown mode, an
// empty optional a known mode without a list. Callers have to test both.
template <typename Self>
auto* recordsIn(Self& data, int gameMoude) {
    decltype(&data.levelData) field = nullptr;
    switch (AsMode(gameMoude)) {
        case GameMode::Simple:
            field = &data.levelData4x4;
            break;
        case GameMode::Classic:
            field = &data.levelData;
            break;
        case GameMode::Hard:
            field = &data.levelDataHard;
            break;
        default:
            break;
    }
    return field;
}

}  // namespace

int* BasePlayerData::NowLevelOf(int gameMoude) {
    return nowLevelIn(*this, gameMoude);
}
const int* BasePlayerData::NowLevelOf(int gameMoude) const {
    return nowLevelIn(*this, gameMoude);
}

std::optional<BasePlayerData::LevelList>* BasePlayerData::RecordsOf(int gameMoude) {
    return recordsIn(*this, gameMoude);
}
const std::optional<BasePlayerData::LevelList>* BasePlayerData::RecordsOf(int gameMoude) const {
    return recordsIn(*this, gameMoude);
}

// The result points into the stored vector, so it must not be kept across a RecordLevel call that
// may append and move the elements.
const LevelData* BasePlayerData::FindLevel(int gameMoude, int levelID) const {
    const std::optional<LevelList>* records = RecordsOf(gameMoude);
    if (records == nullptr || !*records)
        return nullptr;
    // The search stops at the first match: with times 80 and 60 stored in that order for level 5,
    // the record with 80 is returned. RecordLevel searches the same way, so it updates the record
    // shown here.
    auto it = std::ranges::find(**records, levelID, &LevelData::levelID);
    return it == (*records)->end() ? nullptr : &*it;
}

bool BasePlayerData::RecordLevel(int gameMoude, int levelID, int time) {
    std::optional<LevelList>* records = RecordsOf(gameMoude);
    if (records == nullptr)
        return false;
    if (!*records)
        records->emplace();
    LevelList& list = **records;
    auto it = std::ranges::find(list, levelID, &LevelData::levelID);
    if (it == list.end()) {
        // A negative time such as -5 is stored as 0, which keeps the record inside the range
        // readList accepts.
        list.push_back({levelID, std::max(time, 0)});
    } else {
        it->ImproveTime(time);
    }
    return true;
}

std::optional<BasePlayerData> BasePlayerData::FromJson(const json& value) {
    if (!value.is_object())
        return std::nullopt;
    // The fallbacks come from the member initialisers of the class, so a missing score reads as
    // 100 and a missing nowLevel as 1.
    const BasePlayerData fresh;
    BasePlayerData data;
    data.score = SaveFields::ReadInt(value, kRecord, "score", fresh.score);
    data.LevelCount = SaveFields::ReadInt(value, kRecord, "LevelCount", fresh.LevelCount);
    data.speLevelCount = SaveFields::ReadInt(value, kRecord, "speLevelCount", fresh.speLevelCount);
    data.headIcon = SaveFields::ReadString(value, kRecord, "headIcon", fresh.headIcon);
    data.nowLevel =
        SaveFields::ReadIntIn(value, kRecord, "nowLevel", 1, kHighestLevel, fresh.nowLevel);
    data.speNowLevel =
        SaveFields::ReadIntIn(value, kRecord, "speNowLevel", 1, kHighestLevel, fresh.speNowLevel);
    data.hardNowLevel =
        SaveFields::ReadIntIn(value, kRecord, "hardNowLevel", 1, kHighestLevel, fresh.hardNowLevel);
    data.levelData = readList(value, "levelData");
    data.levelData4x4 = readList(value, "levelData4x4");
    data.levelDataHard = readList(value, "levelDataHard");
    return data;
}

std::optional<BasePlayerData> BasePlayerData::Parse(std::string_view text) {
    // The false turns exceptions off, so malformed text comes back as a discarded value instead of
    // a throw.
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    return FromJson(value);
}

// ordered_json keeps insertion order, so the order of these assignments is the key order in the
// file; plain json would sort the keys.
ordered_json BasePlayerData::ToJson() const {
    ordered_json out = ordered_json::object();
    out["score"] = score;
    out["LevelCount"] = LevelCount;
    out["speLevelCount"] = speLevelCount;
    out["headIcon"] = headIcon;
    out["nowLevel"] = nowLevel;
    out["speNowLevel"] = speNowLevel;
    out["hardNowLevel"] = hardNowLevel;
    out["levelData"] = writeList(levelData);
    out["levelData4x4"] = writeList(levelData4x4);
    out["levelDataHard"] = writeList(levelDataHard);
    return out;
}

std::string BasePlayerData::ToJsonText() const {
    // An indent of -1 puts everything on one line. The replace handler writes U+FFFD for bytes
    // that are not valid UTF-8, for instance in headIcon, where the default handler would throw
    // and stop the save.
    return ToJson().dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}
