// A data folder that turns read-only or fills up: every save and the
// preferences fail with a log line naming the file, what is on disk stays
// as it was saved, reads go on, and once the folder takes writes again the
// next change is saved. And what a run killed mid-save leaves is cleared.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/BasePlayerData.h"
#include "core/VolumeSave.h"
#include "engine/platform/PrefsStore.h"
#include "tests/core/StorageFixture.h"
#include "tests/support/DataFolderFault.h"
#include "tests/support/LogCapture.h"

namespace {

using testing_support::DataFolderFault;
namespace fs = std::filesystem;

using StorageLeftoversTest = storage_testing::StorageFixture;

class DataFolderFaultTest : public storage_testing::StorageFixture,
                            public ::testing::WithParamInterface<DataFolderFault::Kind> {
protected:
    // The fault, or a skip saying why this machine cannot make it.
    void Break() {
        std::string why;
        fault_ = DataFolderFault::Make(GetParam(), folder_, why);
        if (!fault_)
            GTEST_SKIP() << "no " << DataFolderFault::Name(GetParam()) << " folder here: " << why;
    }

    bool temporariesLeft() const {
        for (const auto& entry : fs::directory_iterator(folder_)) {
            if (entry.path().filename().string().find(".tmp-") != std::string::npos)
                return true;
        }
        return false;
    }

    std::unique_ptr<DataFolderFault> fault_;
};

TEST_P(DataFolderFaultTest, SavesFailWithALogLineAndKeepWhatWasSaved) {
    ASSERT_TRUE(table().addLevelData(1, 42, 1));
    ASSERT_TRUE(table().setVol(0.0f, 1.0f, true));
    const std::string player = bytes(save());
    const std::string settings = bytes(volume());
    Break();
    if (!fault_)
        return;

    testing_support::LogCapture log;
    EXPECT_FALSE(table().SaveScore(7));
    EXPECT_FALSE(table().addLevelData(2, 50, 1));
    EXPECT_FALSE(table().changeLevelData(1, 10, 1));
    EXPECT_FALSE(table().setVol(1.0f, 1.0f, true));
    EXPECT_TRUE(log.contains(save().string() + " could not be written"));
    EXPECT_TRUE(log.contains(volume().string() + " could not be written"));

    EXPECT_EQ(bytes(save()), player);
    EXPECT_EQ(bytes(volume()), settings);
    EXPECT_FALSE(temporariesLeft()) << "an unfinished copy would hold on to the space";
    // Reads go on from what was saved: the folder is not taken for empty.
    EXPECT_EQ(table().LoadPlayerData().nowLevel, 2);
    EXPECT_EQ(table().LoadVolume().music, 0.0f);

    fault_->Lift();
    EXPECT_TRUE(table().SaveScore(7));
    EXPECT_EQ(table().LoadPlayerData().score, 7);
    EXPECT_EQ(table().LoadPlayerData().nowLevel, 2);
}

TEST_P(DataFolderFaultTest, PreferencesOpenReadOnlyAndKeepChangesForALaterSave) {
    {
        engine::PrefsStore prefs(folder_.string());
        prefs.SetInt("level", 3);
        ASSERT_TRUE(prefs.Save());
    }
    Break();
    if (!fault_)
        return;

    testing_support::LogCapture log;
    auto prefs = std::make_unique<engine::PrefsStore>(folder_.string());
    EXPECT_EQ(prefs->GetInt("level"), 3) << "what was saved is read";
    prefs->SetInt("level", 4);
    EXPECT_FALSE(prefs->Save());
    EXPECT_TRUE(log.contains("Preferences not saved"));
    EXPECT_EQ(prefs->GetInt("level"), 4) << "the game goes on with its change";
    {
        engine::PrefsStore again(folder_.string());
        EXPECT_EQ(again.GetInt("level"), 3) << "the file still holds the last save";
    }

    fault_->Lift();
    if (prefs->isOpen()) {
        // Kept: the next save writes it.
        EXPECT_TRUE(prefs->Save());
        prefs.reset();
        EXPECT_EQ(engine::PrefsStore(folder_.string()).GetInt("level"), 4);
    }
}

// What a run killed in the middle of a save leaves: its unfinished copy.
// The next start removes those of its own files and nothing else.
TEST_F(StorageLeftoversTest, UnfinishedCopiesOfAKilledRunAreRemovedAtStart) {
    const std::string save = storage_testing::kBom + BasePlayerData().ToJsonText();
    for (const char* name :
         {"localData.json", "localData.json.tmp-a1B2c3", "Volume.json.tmp-Zz9yX8",
          "localData.json.tmp-longer-name", "prefs.sqlite.tmp-a1B2c3"})
        std::ofstream(folder_ / name, std::ios::binary) << save;

    table();

    EXPECT_FALSE(fs::exists(folder_ / "localData.json.tmp-a1B2c3"));
    EXPECT_FALSE(fs::exists(folder_ / "Volume.json.tmp-Zz9yX8"));
    EXPECT_TRUE(fs::exists(folder_ / "localData.json.tmp-longer-name"));
    EXPECT_TRUE(fs::exists(folder_ / "prefs.sqlite.tmp-a1B2c3"));
    EXPECT_EQ(bytes(folder_ / "localData.json"), save);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DataFolderFaultTest,
    ::testing::Values(DataFolderFault::Kind::ReadOnly, DataFolderFault::Kind::Full),
    DataFolderFault::TestName<::testing::TestParamInfo<DataFolderFault::Kind>>);

}  // namespace
