/*
 * Checks the two saved records, player progress and volume settings, through their JSON text and
 * through the methods that update progress. Both Parse functions share one policy: text without a
 * JSON object gives no record, while a bad field falls back to its first-start value with a
 * warning, so one damaged field does not cost the player the rest. Mode numbers 0, 1 and 2 choose
 * which current level and which record list a call works on. Expected defaults are therefore
 * repeated in many cases: 100 for score, 1 for the level numbers.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <vector>

#include "core/BasePlayerData.h"
#include "core/LevelData.h"
#include "core/VolumeSave.h"
#include "engine/core/EngineLog.h"
#include "tests/support/LogCapture.h"

using nlohmann::json;
using testing_support::LogCapture;

namespace {

// Both sides are compared as parsed JSON, so key order and spacing are free, but a missing or
// additional key fails.
TEST(BasePlayerDataTest, FirstStartRecordWritesEveryKeyWithNullLists) {
    json written = json::parse(BasePlayerData().ToJsonText());
    EXPECT_EQ(written, json::parse(R"({"score":100,"LevelCount":100,"speLevelCount":100,
        "headIcon":"","nowLevel":1,"speNowLevel":1,"hardNowLevel":1,
        "levelData":null,"levelData4x4":null,"levelDataHard":null})"));
}

// An absent list is written as null and an empty one as [], and the two must stay distinct after
// reading. The repeated level 2 shows that duplicates are kept, in order.
TEST(BasePlayerDataTest, RoundTripKeepsValuesAndAbsentVersusEmptyLists) {
    BasePlayerData data;
    data.score = -30;
    data.headIcon = "头像";
    data.nowLevel = 8;
    data.speNowLevel = 3;
    data.hardNowLevel = 2;
    data.levelData = BasePlayerData::LevelList{{1, 75}, {2, 0}, {2, 40}};
    data.levelData4x4 = BasePlayerData::LevelList{};

    std::optional<BasePlayerData> back = BasePlayerData::Parse(data.ToJsonText());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, data);
    EXPECT_EQ(json::parse(back->ToJsonText())["levelData4x4"], json::array());
    EXPECT_TRUE(json::parse(back->ToJsonText())["levelDataHard"].is_null());
}

TEST(BasePlayerDataTest, ReadsFileWrittenWithByteOrderMarkAndKeysInAnyOrder) {
    std::string text =
        "\xEF\xBB\xBF"
        R"({"levelData":[{"time":75,"levelID":1}],"nowLevel":2,
        "score":90,"LevelCount":100,"speLevelCount":100,"headIcon":"",
        "speNowLevel":1,"hardNowLevel":1})";
    LogCapture log;
    std::optional<BasePlayerData> data = BasePlayerData::Parse(text);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->score, 90);
    EXPECT_EQ(data->nowLevel, 2);
    EXPECT_EQ(data->levelData, (BasePlayerData::LevelList{{1, 75}}));
    EXPECT_FALSE(data->levelData4x4.has_value());
    EXPECT_TRUE(log.lines().empty()) << "missing lists are no fault";
}

TEST(BasePlayerDataTest, TextThatHoldsNoObjectIsUnreadable) {
    // The last text is an object except for its trailing comma, which strict JSON forbids.
    for (const char* text : {"", "{", "[]", "null", "12", "\"save\"", "{\"score\":1,}"}) {
        EXPECT_FALSE(BasePlayerData::Parse(text).has_value()) << text;
    }
}

struct WrongField {
    const char* name;
    const char* json;
    int score;
    int nowLevel;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const WrongField& c, std::ostream* os) {
    *os << c.name;
}

class BasePlayerDataWrongFieldTest : public ::testing::TestWithParam<WrongField> {};

// Each case pairs a bad or missing field with the values expected afterwards; a good neighbour has
// to survive, as nowLevel 4 does beside a broken score.
TEST_P(BasePlayerDataWrongFieldTest, FallsBackToFirstStartValueAndLogs) {
    LogCapture log;
    std::optional<BasePlayerData> data = BasePlayerData::Parse(GetParam().json);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->score, GetParam().score);
    EXPECT_EQ(data->nowLevel, GetParam().nowLevel);
    EXPECT_FALSE(log.messages(engine::LogType::Warning).empty());
}

// 4294967295 fits an unsigned 32-bit integer but not a signed one, so it must fall back to 100
// rather than wrap to -1. In "Fraction" it is nowLevel that falls back, to 1, while score keeps
// its 5.
INSTANTIATE_TEST_SUITE_P(
    Fields, BasePlayerDataWrongFieldTest,
    ::testing::Values(WrongField{"IntAsText", R"({"score":"12","nowLevel":4})", 100, 4},
                      WrongField{"Null", R"({"score":null,"nowLevel":4})", 100, 4},
                      WrongField{"Bool", R"({"score":true,"nowLevel":4})", 100, 4},
                      WrongField{"Fraction", R"({"score":5,"nowLevel":4.5})", 5, 1},
                      WrongField{"TooLarge", R"({"score":1e12,"nowLevel":4})", 100, 4},
                      WrongField{"Unsigned", R"({"score":4294967295,"nowLevel":4})", 100, 4},
                      WrongField{"Object", R"({"score":{},"nowLevel":[]})", 100, 1},
                      WrongField{"MissingKeys", R"({})", 100, 1}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(BasePlayerDataTest, WholeNumbersWrittenAsFloatsAndNegativesAreInts) {
    LogCapture log;
    std::optional<BasePlayerData> data = BasePlayerData::Parse(R"({"score":-30,"nowLevel":4.0})");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->score, -30);
    EXPECT_EQ(data->nowLevel, 4);
}

TEST(BasePlayerDataTest, BrokenListsReadAsEmptyOrSkipBrokenRecords) {
    LogCapture log;
    std::optional<BasePlayerData> data = BasePlayerData::Parse(
        R"({"levelData":"many","levelData4x4":[{"levelID":1,"time":"9"},3,null,{"levelID":2}],
            "levelDataHard":null})");
    ASSERT_TRUE(data.has_value());
    EXPECT_FALSE(data->levelData.has_value());
    // The text "9" is no number, so level 1 keeps time 0; 3 and null are no objects and are
    // dropped; level 2 has no time and gets 0.
    EXPECT_EQ(data->levelData4x4, (BasePlayerData::LevelList{{1, 0}, {2, 0}}));
    EXPECT_FALSE(data->levelDataHard.has_value());
    // A lower bound, because absent keys such as score add warnings of their own.
    EXPECT_GE(log.messages(engine::LogType::Warning).size(), 4u);
}

// Addresses are compared, not values, since every field starts out alike: the pointers must lead
// into the record itself. Mode 0 pairs speNowLevel with the 4x4 list. Any other number yields null
// or false.
TEST(BasePlayerDataTest, ModeNumbersSelectTheirFields) {
    BasePlayerData data;
    EXPECT_EQ(data.NowLevelOf(0), &data.speNowLevel);
    EXPECT_EQ(data.NowLevelOf(1), &data.nowLevel);
    EXPECT_EQ(data.NowLevelOf(2), &data.hardNowLevel);
    EXPECT_EQ(data.RecordsOf(0), &data.levelData4x4);
    EXPECT_EQ(data.RecordsOf(1), &data.levelData);
    EXPECT_EQ(data.RecordsOf(2), &data.levelDataHard);
    for (int mode : {-1, 3}) {
        EXPECT_EQ(data.NowLevelOf(mode), nullptr);
        EXPECT_EQ(data.RecordsOf(mode), nullptr);
        EXPECT_FALSE(data.RecordLevel(mode, 1, 10));
        EXPECT_EQ(data.FindLevel(mode, 1), nullptr);
    }
}

struct TimeCase {
    const char* name;
    int stored;
    int offered;
    int expected;
};

void PrintTo(const TimeCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelTimeTest : public ::testing::TestWithParam<TimeCase> {};

// ImproveTime has to return true exactly when it changes the stored time, so the expected result
// follows from comparing expected with stored.
TEST_P(LevelTimeTest, BestTimeOnlyImproves) {
    LevelData record{2, GetParam().stored};
    EXPECT_EQ(record.ImproveTime(GetParam().offered), GetParam().expected != GetParam().stored);
    EXPECT_EQ(record.time, GetParam().expected);
    EXPECT_EQ(record.levelID, 2);
}

// Zero stands for a level passed without a time. An offered 0 or negative value therefore does not
// replace 50, although it is smaller, while a stored 0 gives way to 70.
INSTANTIATE_TEST_SUITE_P(
    Times, LevelTimeTest,
    ::testing::Values(TimeCase{"Faster", 50, 30, 30}, TimeCase{"Slower", 50, 70, 50},
                      TimeCase{"Equal", 50, 50, 50}, TimeCase{"SkipKeepsTime", 50, 0, 50},
                      TimeCase{"FirstRealTime", 0, 70, 70}, TimeCase{"SkipOnSkip", 0, 0, 0},
                      TimeCase{"NegativeIsNoTime", 50, -5, 50}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(BasePlayerDataTest, RecordLevelAddressesTheFirstRecordOfTheLevel) {
    BasePlayerData data;
    // A replay of the last level once appended a second record of level 4.
    data.levelData = BasePlayerData::LevelList{{1, 60}, {2, 50}, {3, 40}, {4, 90}, {4, 0}, {5, 80}};

    // Level 5 improves from 80 to 70, the first record of level 4 from 90 to 85 while its
    // duplicate keeps 0, and level 6 is not found and gets appended with time 0.
    EXPECT_TRUE(data.RecordLevel(1, 5, 70));
    EXPECT_TRUE(data.RecordLevel(1, 4, 85));
    EXPECT_TRUE(data.RecordLevel(1, 6, 0));
    EXPECT_EQ(data.levelData, (BasePlayerData::LevelList{
                                  {1, 60}, {2, 50}, {3, 40}, {4, 85}, {4, 0}, {5, 70}, {6, 0}}));
    ASSERT_NE(data.FindLevel(1, 4), nullptr);
    EXPECT_EQ(data.FindLevel(1, 4)->time, 85);
    EXPECT_EQ(data.FindLevel(1, 7), nullptr);
}

TEST(BasePlayerDataTest, RecordLevelCreatesAbsentListAndLeavesOtherModes) {
    BasePlayerData data;
    EXPECT_TRUE(data.RecordLevel(2, 1, 75));
    EXPECT_EQ(data.levelDataHard, (BasePlayerData::LevelList{{1, 75}}));
    EXPECT_FALSE(data.levelData.has_value());
    EXPECT_FALSE(data.levelData4x4.has_value());
}

TEST(VolumeSaveTest, FirstStartFileAndRoundTrip) {
    EXPECT_EQ(json::parse(VolumeSave().ToJsonText()),
              json::parse(R"({"music":1,"sound":1,"bNoFirst":false})"));

    VolumeSave settings{0.7f, 0.0f, true};
    // Compared as text, which fixes key order and number format: 0.7f widened to double would
    // print as 0.699999988079071 instead of 0.7.
    EXPECT_EQ(settings.ToJsonText(), R"({"music":0.7,"sound":0.0,"bNoFirst":true})");
    std::optional<VolumeSave> back = VolumeSave::Parse("\xEF\xBB\xBF" + settings.ToJsonText());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, settings);
}

TEST(VolumeSaveTest, WrongFieldsFallBackToFirstStartValues) {
    LogCapture log;
    std::optional<VolumeSave> data =
        VolumeSave::Parse(R"({"music":"0.5","sound":0.25,"bNoFirst":1})");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(*data, (VolumeSave{1.0f, 0.25f, false}));
    // One warning for the quoted music value and one for the number 1, which does not count as a
    // bool.
    EXPECT_EQ(log.messages(engine::LogType::Warning).size(), 2u);

    // 1e300 is a valid double but far above the largest float, about 3.4e38, so the default is
    // used instead of infinity.
    EXPECT_EQ(VolumeSave::Parse(R"({"music":1e300})")->music, 1.0f);
    EXPECT_FALSE(VolumeSave::Parse("[1,1,false]").has_value());
}

}  // namespace
