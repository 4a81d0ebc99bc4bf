#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/LevelData.h"

// The player save, file localData.json. A default-made record is the save
// of a first start. Mode numbers are those of GameData::gameMoude:
// 0 simple, 1 classic, 2 hard.
class BasePlayerData {
public:
    using LevelList = std::vector<LevelData>;

    int score = 100;
    int LevelCount = 100;     // written, never read
    int speLevelCount = 100;  // written, never read
    std::string headIcon;
    int nowLevel = 1;      // classic: the next level to play
    int speNowLevel = 1;   // simple
    int hardNowLevel = 1;  // hard
    // Completed levels in order of first completion. Absent lists are
    // written as null; a list may hold several records of one level, and
    // the first one counts.
    std::optional<LevelList> levelData;      // classic
    std::optional<LevelList> levelData4x4;   // simple
    std::optional<LevelList> levelDataHard;  // hard

    // The mode's next-level value; nullptr for an unknown mode.
    int* NowLevelOf(int gameMoude);
    const int* NowLevelOf(int gameMoude) const;
    // The mode's record list as stored (absent stays absent); nullptr for an unknown mode.
    std::optional<LevelList>* RecordsOf(int gameMoude);
    const std::optional<LevelList>* RecordsOf(int gameMoude) const;

    // The first record of the level, as the level list shows it; nullptr when there is none.
    const LevelData* FindLevel(int gameMoude, int levelID) const;

    // Adds or improves the record of a completed level, found by its number;
    // a level without a record gets one at the end. False for an unknown mode.
    bool RecordLevel(int gameMoude, int levelID, int time);

    // nullopt when the value is no JSON object; inside an object, a wrong or
    // missing field takes its first-start value (logged), and missing or null
    // lists stay absent.
    static std::optional<BasePlayerData> FromJson(const nlohmann::json& value);
    // nullopt when the text is no JSON object.
    static std::optional<BasePlayerData> Parse(std::string_view text);

    nlohmann::ordered_json ToJson() const;
    // Compact JSON text, keys in the order above.
    std::string ToJsonText() const;

    bool operator==(const BasePlayerData&) const = default;
};
