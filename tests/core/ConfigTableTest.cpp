/*
 * Checks how player progress, volume settings and level tables are read from and written to a data
 * folder. A typical test puts raw bytes into the folder, calls an operation through table(), then
 * reads the file back with bytes, onDisk or saved, so the verdict rests on the disk and not on the
 * return value alone. Later groups cover best times, bad arguments, replacing a file as a whole,
 * and files that cannot be parsed. LogCapture objects are made before the failing calls, because
 * the tests also check what was logged.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "core/BasePlayerData.h"
#include "core/ConfigTable.h"
#include "core/SaveFile.h"
#include "core/VolumeSave.h"
#include "engine/core/EngineLog.h"
#include "tests/core/StorageFixture.h"
#include "tests/support/LogCapture.h"

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::LogCapture;

namespace {

using storage_testing::kBom;
using Records = BasePlayerData::LevelList;

// A ConfigTable over a fresh data folder and a few level-table resources.
class ConfigTableTest : public storage_testing::StorageFixture {
protected:
    // Only the normal table exists by default. LevelTablesOrTheMissingMessage relies on the other
    // two being absent.
    ConfigTableTest() { resources_["Config/norLevelData"] = R"({"initLevelData":[]})"; }

    // Binary mode keeps line ends as given, so byte comparisons hold. The temporary stream closes
    // at the end of the statement, so the content has reached the file before the next call reads
    // it.
    static void put(const fs::path& path, const std::string& content) {
        std::ofstream(path, std::ios::binary) << content;
    }
    // Demands the three-byte mark and parses what follows it. The mark check does not stop the
    // test, so parsing still runs after a mismatch; content that is not JSON then throws and fails
    // the test.
    static json onDisk(const fs::path& path) {
        std::string content = bytes(path);
        EXPECT_EQ(content.substr(0, 3), kBom) << path;
        return json::parse(content.substr(3));
    }
    // Writes the same form the table writes itself, mark first. Tests that need a foreign or
    // broken file call put directly.
    void putSave(const BasePlayerData& data) { put(save(), kBom + data.ToJsonText()); }
    // JSON that yields no record reads as a default one, while a missing mark still fails through
    // onDisk.
    BasePlayerData saved() const {
        return BasePlayerData::FromJson(onDisk(save())).value_or(BasePlayerData());
    }
    std::vector<fs::path> filesInFolder() const {
        std::vector<fs::path> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            names.push_back(entry.path().filename());
        }
        // The order of a directory_iterator is unspecified, so names are sorted before they are
        // compared with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<fs::path> asideFiles(const std::string& fileName) const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            // rfind with position 0 can match only at the start, so this is a prefix test:
            // "localData.json" itself does not match, a name starting with
            // "localData.json.corrupt-" does.
            if (entry.path().filename().string().rfind(fileName + ".corrupt-", 0) == 0) {
                found.push_back(entry.path());
            }
        }
        return found;
    }
};

// Sets the mode 1 fields and leaves the rest at their defaults. withClassic({{1, 75}}, 2) is the
// save that a first win of level 1 in 75 leaves.
BasePlayerData withClassic(Records records, int nowLevel) {
    BasePlayerData data;
    data.nowLevel = nowLevel;
    data.levelData = std::move(records);
    return data;
}

TEST_F(ConfigTableTest, PathsAndResourceNames) {
    EXPECT_EQ(table().jsonPath, folder_.string() + "/localData.json");
    EXPECT_EQ(table().volumePath, folder_.string() + "/Volume.json");
    EXPECT_EQ(table().norLevelPath, "Config/norLevelData");
    EXPECT_EQ(table().speLevelPath, "Config/speLevelData");
    EXPECT_EQ(table().hardLevelPath, "Config/hardLevelData");
}

TEST_F(ConfigTableTest, FirstStartCreatesSaveWithBomAndReturnsItsText) {
    std::string text = table().ReadPlayerLevelJson();
    EXPECT_EQ(bytes(save()), kBom + text);
    // Comparing parsed JSON ignores key order and spacing. A mode without records is stored as
    // null, which is not the same as an empty list.
    EXPECT_EQ(json::parse(text), json::parse(R"({"score":100,"LevelCount":100,
        "speLevelCount":100,"headIcon":"","nowLevel":1,"speNowLevel":1,"hardNowLevel":1,
        "levelData":null,"levelData4x4":null,"levelDataHard":null})"));
    // An existing save is returned as it stands, without its mark.
    putSave(withClassic({{1, 75}}, 2));
    EXPECT_EQ(table().ReadPlayerLevelJson(), withClassic({{1, 75}}, 2).ToJsonText());
    EXPECT_EQ(table().LoadPlayerData(), withClassic({{1, 75}}, 2));
}

TEST_F(ConfigTableTest, FirstStartCreatesSettings) {
    std::string text = table().ReadVolJson();
    EXPECT_EQ(bytes(volume()), kBom + text);
    EXPECT_EQ(json::parse(text), json::parse(R"({"music":1,"sound":1,"bNoFirst":false})"));

    EXPECT_TRUE(table().setVol(0.5f, 0.0f, true));
    // 0.5 and 0.0 are exact in float and in double, so the comparison needs no tolerance.
    EXPECT_EQ(onDisk(volume()), json::parse(R"({"music":0.5,"sound":0.0,"bNoFirst":true})"));
    EXPECT_EQ(table().LoadVolume(), (VolumeSave{0.5f, 0.0f, true}));
}

TEST_F(ConfigTableTest, LevelTablesOrTheMissingMessage) {
    EXPECT_EQ(table().ReadNorLevelData(), R"({"initLevelData":[]})");
    EXPECT_EQ(table().ReadLevelData(1), R"({"initLevelData":[]})");
    LogCapture log;
    EXPECT_EQ(table().ReadSpeLevelData(), "配置文件不存在，请检查配置。");
    EXPECT_EQ(table().ReadHardLevelData(), "配置文件不存在，请检查配置。");
    EXPECT_EQ(table().ReadLevelData(7), "配置文件不存在，请检查配置。");
    // One error for each of the three calls that found no table. The unknown mode 7 is handled
    // like a missing table and does not throw.
    EXPECT_EQ(log.messages(engine::LogType::Error).size(), 3u);
}

TEST_F(ConfigTableTest, FirstCompletedLevelOpensTheNext) {
    table().ReadPlayerLevelJson();
    EXPECT_TRUE(table().addLevelData(1, 75, 1));
    BasePlayerData data = saved();
    EXPECT_EQ(data.nowLevel, 2);
    EXPECT_EQ(data.levelData, (Records{{1, 75}}));
    // The other two modes must stay without a list; an empty list here would also be a change.
    EXPECT_FALSE(data.levelData4x4.has_value());
    EXPECT_FALSE(data.levelDataHard.has_value());
    EXPECT_EQ(data.speNowLevel, 1);
    EXPECT_EQ(data.hardNowLevel, 1);
}

TEST_F(ConfigTableTest, AddLevelDataPerModeUsesItsOwnKeys) {
    BasePlayerData start;
    start.headIcon = "old";
    start.levelDataHard = Records{{1, 10}, {2, 20}, {3, 30}};
    start.hardNowLevel = 4;
    putSave(start);

    // Mode 2 works on levelDataHard and hardNowLevel, mode 0 on levelData4x4 and speNowLevel. Hard
    // level 4 joins the three stored records and opens 5; level 1 in mode 0 creates the list and
    // opens 2. The mode 1 nowLevel stays 1.
    EXPECT_TRUE(table().addLevelData(4, 40, 2));
    EXPECT_TRUE(table().addLevelData(1, 9, 0));
    BasePlayerData data = saved();
    EXPECT_EQ(data.hardNowLevel, 5);
    EXPECT_EQ(data.levelDataHard, (Records{{1, 10}, {2, 20}, {3, 30}, {4, 40}}));
    EXPECT_EQ(data.speNowLevel, 2);
    EXPECT_EQ(data.levelData4x4, (Records{{1, 9}}));
    EXPECT_EQ(data.nowLevel, 1);
    EXPECT_EQ(data.headIcon, "");
}

// Replaying the last completed level used to append a second record of it,
// after which every later best time went to the record of the level before.
TEST_F(ConfigTableTest, ReplayOfLastLevelImprovesItsRecordInsteadOfAddingOne) {
    putSave(withClassic({{1, 60}, {2, 50}, {3, 40}, {4, 90}}, 5));
    // Level 4 already has a record of 90, so 70 replaces it in place, and nowLevel is 4 + 1 = 5 as
    // before.
    EXPECT_TRUE(table().addLevelData(4, 70, 1));
    EXPECT_EQ(saved().levelData, (Records{{1, 60}, {2, 50}, {3, 40}, {4, 70}}));
    EXPECT_EQ(saved().nowLevel, 5);

    // Level 5 has no record yet, so it is appended and opens 6. The change to level 2 afterwards
    // must still reach the record of level 2.
    EXPECT_TRUE(table().addLevelData(5, 33, 1));
    EXPECT_TRUE(table().changeLevelData(2, 20, 1));
    EXPECT_EQ(saved().levelData, (Records{{1, 60}, {2, 20}, {3, 40}, {4, 70}, {5, 33}}));
    EXPECT_EQ(saved().nowLevel, 6);
}

TEST_F(ConfigTableTest, SavesHoldingDuplicatesKeepTheirShapeAndFirstRecordCounts) {
    putSave(withClassic({{1, 60}, {2, 50}, {2, 45}, {3, 0}}, 4));
    // With two records of level 2, level 3 sits at index 3 and not 2, so a lookup by position
    // would hit the second record of level 2. The 0 stored for level 3 gives way to 80, and 30
    // goes to the first record of level 2 while the 45 stays.
    EXPECT_TRUE(table().changeLevelData(3, 80, 1));
    EXPECT_TRUE(table().changeLevelData(2, 30, 1));
    EXPECT_EQ(saved().levelData, (Records{{1, 60}, {2, 30}, {2, 45}, {3, 80}}));
}

// Times of level 2 before the call, passed to the call, and wanted afterwards. A time of 0 means
// the level was passed without one.
struct BestTimeCase {
    const char* name;
    int stored;
    int offered;
    int expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failure would print the raw bytes of the case.
void PrintTo(const BestTimeCase& c, std::ostream* os) {
    *os << c.name;
}

class ConfigTableBestTimeTest : public ConfigTableTest,
                                public ::testing::WithParamInterface<BestTimeCase> {};

TEST_P(ConfigTableBestTimeTest, BothOperationsOnlyImproveTheTime) {
    const BestTimeCase& c = GetParam();
    for (bool viaAdd : {true, false}) {
        // The save is written anew for each operation, so the second one does not start from the
        // result of the first.
        putSave(withClassic({{1, 60}, {2, c.stored}, {3, 40}, {4, 45}}, 5));
        EXPECT_TRUE(viaAdd ? table().addLevelData(2, c.offered, 1)
                           : table().changeLevelData(2, c.offered, 1));
        EXPECT_EQ(saved().levelData, (Records{{1, 60}, {2, c.expected}, {3, 40}, {4, 45}}))
            << (viaAdd ? "addLevelData" : "changeLevelData");
        // addLevelData opens exactly the level after the one recorded.
        EXPECT_EQ(saved().nowLevel, viaAdd ? 3 : 5);
    }
}

// In SkipNeverErases the offered 0 is below 50 yet loses, since it is no time; in
// FirstRealTimeAfterSkip 70 is above 0 yet wins for the same reason. A plain minimum would fail
// both. The names become part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Times, ConfigTableBestTimeTest,
                         ::testing::Values(BestTimeCase{"Faster", 50, 30, 30},
                                           BestTimeCase{"Slower", 50, 70, 50},
                                           BestTimeCase{"SkipNeverErases", 50, 0, 50},
                                           BestTimeCase{"FirstRealTimeAfterSkip", 0, 70, 70}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ConfigTableTest, ChangeLevelDataRewritesTheFileAndAddsAMissingRecord) {
    BasePlayerData start;
    start.levelData4x4 = Records{{1, 30}, {2, 45}};
    start.speNowLevel = 3;
    // Written by another writer: different key order and no mark.
    put(save(), R"({"levelData4x4":[{"levelID":1,"time":30},{"levelID":2,"time":45}],
        "speNowLevel":3,"score":100,"LevelCount":100,"speLevelCount":100,"headIcon":"",
        "nowLevel":1,"hardNowLevel":1,"levelData":null,"levelDataHard":null})");
    // 50 is slower than the stored 45, so no record changes, yet the call succeeds and the file is
    // written again with the mark and the usual key order.
    EXPECT_TRUE(table().changeLevelData(2, 50, 0));
    EXPECT_EQ(bytes(save()), kBom + start.ToJsonText());

    // Level 3 has no record, so one is appended, but speNowLevel stays 3.
    EXPECT_TRUE(table().changeLevelData(3, 20, 0));
    EXPECT_EQ(saved().levelData4x4, (Records{{1, 30}, {2, 45}, {3, 20}}));
    EXPECT_EQ(saved().speNowLevel, 3) << "only addLevelData opens levels";
}

TEST_F(ConfigTableTest, SaveScoreKeepsTheRestOfTheSave) {
    putSave(withClassic({{1, 75}}, 2));
    // A negative score is stored as it is, without a floor at 0.
    EXPECT_TRUE(table().SaveScore(-30));
    BasePlayerData expected = withClassic({{1, 75}}, 2);
    expected.score = -30;
    EXPECT_EQ(saved(), expected);
}

TEST_F(ConfigTableTest, BadArgumentsWriteNothing) {
    putSave(withClassic({{1, 75}}, 2));
    std::string before = bytes(save());
    LogCapture log;
    // Modes are 0 to 2 and levels start at 1. Each of the four calls breaks one of these rules,
    // returns false and logs one error.
    EXPECT_FALSE(table().addLevelData(1, 10, 3));
    EXPECT_FALSE(table().addLevelData(0, 10, 1));
    EXPECT_FALSE(table().changeLevelData(-1, 10, 1));
    EXPECT_FALSE(table().changeLevelData(1, 10, -1));
    EXPECT_EQ(bytes(save()), before);
    EXPECT_EQ(log.messages(engine::LogType::Error).size(), 4u);
}

// A save replaced in place could be left torn by a crash mid-write. The old
// file must stay whole until the new one replaces it: a second name for the
// old file still shows the old bytes, and no temporary file is left behind.
TEST_F(ConfigTableTest, WritesReplaceTheFileInsteadOfRewritingIt) {
    putSave(withClassic({{1, 75}}, 2));
    std::string before = bytes(save());
    // A hard link is a second name for the same file data. Writing in place would change what both
    // names show; renaming a new file over the save leaves the link with the old data.
    fs::create_hard_link(save(), folder_ / "old-link");

    EXPECT_TRUE(table().SaveScore(7));
    EXPECT_EQ(bytes(folder_ / "old-link"), before);
    EXPECT_EQ(saved().score, 7);
    EXPECT_EQ(filesInFolder(), (std::vector<fs::path>{"localData.json", "old-link"}));
}

// A save content that yields no record, with the name shown for the case.
struct Unusable {
    const char* name;
    std::string content;
};

void PrintTo(const Unusable& c, std::ostream* os) {
    *os << c.name;
}

class ConfigTableUnusableSaveTest : public ConfigTableTest,
                                    public ::testing::WithParamInterface<Unusable> {};

// An unreadable save is kept aside under a new name, never overwritten.
TEST_P(ConfigTableUnusableSaveTest, IsKeptAsideAndAWriteContinuesFromANewSave) {
    put(save(), GetParam().content);
    LogCapture log;
    EXPECT_TRUE(table().addLevelData(1, 75, 1));

    std::vector<fs::path> aside = asideFiles("localData.json");
    ASSERT_EQ(aside.size(), 1u);
    // The copy must match byte for byte, because it is all that remains of the player's file.
    EXPECT_EQ(bytes(aside[0]), GetParam().content);
    EXPECT_TRUE(log.contains(aside[0].string()));
    // The new save starts from defaults, so it holds the level just recorded and nothing from the
    // broken file.
    EXPECT_EQ(saved(), withClassic({{1, 75}}, 2));
}

TEST_P(ConfigTableUnusableSaveTest, IsKeptAsideWhenTheGameLoadsIt) {
    put(save(), GetParam().content);
    LogCapture log;
    // Loading alone already moves the broken file away and puts a default save in its place, which
    // saved() then finds on disk.
    EXPECT_EQ(table().LoadPlayerData(), BasePlayerData());
    ASSERT_EQ(asideFiles("localData.json").size(), 1u);
    EXPECT_EQ(bytes(asideFiles("localData.json")[0]), GetParam().content);
    EXPECT_EQ(saved(), BasePlayerData());
}

// Torn stops inside a key. Array and Null are valid JSON but no object, so a successful parse is
// not enough. In BadUtf8 the byte C3 announces a two-byte character, and 28 is not a valid second
// byte.
INSTANTIATE_TEST_SUITE_P(
    Contents, ConfigTableUnusableSaveTest,
    ::testing::Values(Unusable{"Torn", std::string(kBom) + R"({"score":90,"levelData":[{"lev)"},
                      Unusable{"NotJson", "score=90"}, Unusable{"Array", "[1,2,3]"},
                      Unusable{"Null", "null"},
                      Unusable{"BadUtf8", std::string(R"({"headIcon":")") + "\xC3\x28\"}"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ConfigTableTest, UnusableSettingsAreKeptAsideToo) {
    put(volume(), "{\"music\":0.3,");
    LogCapture log;
    // setVol supplies all three settings, so nothing from the unreadable file is needed for the
    // new one.
    EXPECT_TRUE(table().setVol(0.2f, 0.4f, true));
    ASSERT_EQ(asideFiles("Volume.json").size(), 1u);
    EXPECT_EQ(bytes(asideFiles("Volume.json")[0]), "{\"music\":0.3,");
    EXPECT_EQ(table().LoadVolume(), (VolumeSave{0.2f, 0.4f, true}));
}

TEST_F(ConfigTableTest, SecondBrokenSaveGetsItsOwnAsideName) {
    put(save(), "broken one");
    // Occupies the name that AsideName gives at this moment, so moving the broken save there would
    // destroy "taken".
    put(SaveFile::AsideName(save().string()), "taken");
    LogCapture log;
    EXPECT_TRUE(table().SaveScore(5));
    // The previous call left a sound save behind, so this breaks the file a second time and a
    // further name is needed.
    put(save(), "broken two");
    EXPECT_TRUE(table().SaveScore(6));

    std::vector<std::string> kept;
    for (const fs::path& p : asideFiles("localData.json"))
        kept.push_back(bytes(p));
    // The folder's listing order is unspecified, so the contents are sorted before the comparison.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"broken one", "broken two", "taken"}));
}

TEST_F(ConfigTableTest, EmptyOrMissingSaveAtAWriteStartsANewOne) {
    // An empty file, the mark alone and white space alone hold no data, so they count as no save
    // and are not kept aside.
    for (const char* content : {"", "\xEF\xBB\xBF", " \n"}) {
        put(save(), content);
        LogCapture log;
        EXPECT_TRUE(table().SaveScore(-30));
        EXPECT_TRUE(asideFiles("localData.json").empty()) << "nothing to keep";
        EXPECT_EQ(saved().score, -30);
        EXPECT_EQ(saved().nowLevel, 1);
    }
    // The save vanishes between two calls on the same folder. The result has the default score
    // again and not -30, so nothing is carried over from the earlier write.
    fs::remove(save());
    EXPECT_TRUE(table().addLevelData(1, 75, 1));
    EXPECT_EQ(saved(), withClassic({{1, 75}}, 2));
}

TEST_F(ConfigTableTest, WrongFieldsAreReadWithDefaultsAndWrittenBackSound) {
    // The text is an object, so it is read field by field and not moved aside. The string score
    // becomes 100, the number in place of the 4x4 list becomes no list, and the sound nowLevel and
    // level 2 record survive. The null time is no best time, so 50 takes its place.
    put(save(), R"({"score":"12","nowLevel":3,"levelData":[{"levelID":1,"time":null},
        {"levelID":2,"time":44}],"levelData4x4":7,"headIcon":5})");
    LogCapture log;
    EXPECT_TRUE(table().changeLevelData(1, 50, 1));
    BasePlayerData data = saved();
    EXPECT_EQ(data.score, 100);
    EXPECT_EQ(data.nowLevel, 3);
    EXPECT_EQ(data.levelData, (Records{{1, 50}, {2, 44}}));
    EXPECT_FALSE(data.levelData4x4.has_value());
    EXPECT_TRUE(asideFiles("localData.json").empty());
    EXPECT_FALSE(log.messages(engine::LogType::Warning).empty());
}

TEST_F(ConfigTableTest, FolderMadeWhenMissing) {
    fs::remove_all(folder_);
    EXPECT_TRUE(table().SaveScore(1));
    EXPECT_EQ(saved().score, 1);
}

TEST(ConfigTableNoFolderTest, KeepsNothingAndReportsIt) {
    LogCapture log;
    // A default Platform gives no folder. The capture is made first so that it also sees errors
    // logged during construction.
    ConfigTable table(ConfigTable::Platform{});
    EXPECT_TRUE(table.jsonPath.empty());
    EXPECT_EQ(table.LoadPlayerData(), BasePlayerData());
    EXPECT_EQ(table.LoadVolume(), VolumeSave());
    // Without a folder, reads fall back to defaults while writes return false, so a caller can
    // tell that nothing was kept.
    EXPECT_FALSE(table.addLevelData(1, 75, 1));
    EXPECT_FALSE(table.SaveScore(1));
    EXPECT_FALSE(table.setVol(1, 1, true));
    EXPECT_EQ(table.ReadNorLevelData(), ConfigTable::kMissingTable);
    EXPECT_GE(log.messages(engine::LogType::Error).size(), 4u);
}

}  // namespace
