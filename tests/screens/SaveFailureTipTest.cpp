// The tip a player gets when progress cannot be saved: on a data folder that
// takes no writes, levels won through real clicks tell the player once, in
// the tip popup, and never again in the same run.
//
// The notice is once a process: ctest runs each test in a process of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ConfigTable.h"
#include "core/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/HeadlessDriver.h"
#include "framework/device/PrefsDataManager.h"
#include "screens/SaveFailureTip.h"
#include "tests/screens/GameSceneTestSupport.h"
#include "tests/support/DataFolderFault.h"
#include "tests/support/StorageFolder.h"

namespace {

using testing_support::DataFolderFault;

int countNamed(const engine::GameObject& object, std::string_view name) {
    int count = object.name() == name ? 1 : 0;
    for (int i = 0; i < object.childCount(); ++i)
        count += countNamed(*object.GetChild(i), name);
    return count;
}

class SaveFailureTipTest : public board_test::BoardTest,
                           public ::testing::WithParamInterface<DataFolderFault::Kind> {
protected:
    // Tip popups open in the screen, whoever opened them.
    static int tipsOpen() {
        int count = 0;
        for (const engine::GameObject* root :
             engine::SceneManager::GetActiveScene().GetRootGameObjects())
            count += countNamed(*root, "TipsBg");
        return count;
    }

    // The board opened as the start screen leaves the shell: with its
    // root object and the tip's watcher on it.
    void openBoard(int level) {
        open(1, level);
        SaveFailureTip::Attach();
    }

    // The answer of the first empty cell entered by tapping cell and digit;
    // false when the board did not take it.
    bool enterAnAnswer() {
        const std::vector<std::pair<int, int>> empty = emptyCells();
        if (empty.empty())
            return false;
        const auto [y, x] = empty.front();
        enter(y, x, answer(y, x));
        runtime.StepFrames(2);
        return shown(y, x) == std::to_string(answer(y, x));
    }

    std::unique_ptr<DataFolderFault> fault(const std::filesystem::path& folder) {
        std::string why;
        std::unique_ptr<DataFolderFault> made = DataFolderFault::Make(GetParam(), folder, why);
        if (!made)
            ADD_FAILURE() << "no " << DataFolderFault::Name(GetParam()) << " folder: " << why;
        return made;
    }
};

TEST_P(SaveFailureTipTest, AnEntryThatCannotBeSavedTellsThePlayerOnceInTheTip) {
    openBoard(1);
    ASSERT_TRUE(std::filesystem::exists(ConfigTable::instance().jsonPath));
    auto broken = fault(testing_support::StorageFolder().path());
    if (!broken)
        return;
    EXPECT_EQ(tipsOpen(), 0) << "nothing to tell before a save fails";

    EXPECT_TRUE(enterAnAnswer()) << "the board takes the digit whether or not it is kept";
    ASSERT_EQ(tipsOpen(), 1);
    EXPECT_EQ(textAt("**/TipsBg/content/lab"), SaveFailureTip::kMessage);
    EXPECT_EQ(textAt("**/TipsBg/content/tittle"), SaveFailureTip::kTitle);
    EXPECT_FALSE(object("**/TipsBg/content/ad/btn_ok").activeInHierarchy())
        << "a plain tip, no video offer";
    ASSERT_TRUE(driver.Click("**/TipsBg/content/normal/btn_ok"));
    runtime.StepFrames(2);
    EXPECT_EQ(tipsOpen(), 0) << "its OK closes it";

    // Play goes on; the next entries fail to save too, and say nothing more.
    for (int entry = 0; entry < 3; ++entry) {
        EXPECT_TRUE(enterAnAnswer()) << entry;
        EXPECT_EQ(tipsOpen(), 0) << entry;
    }
}

TEST_P(SaveFailureTipTest, PreferencesThatCannotBeSavedTellThePlayerToo) {
    using Velkor::Framework::Device::PrefsDataManager;
    openBoard(1);
    // The preferences file is there, as after any earlier start.
    PrefsDataManager::WriteData("NewAppRVLeftTimes", 3);
    PrefsDataManager::Save();
    runtime.StepFrames(2);
    ASSERT_EQ(tipsOpen(), 0);
    auto broken = fault(prefsFolder.path());
    if (!broken)
        return;

    // What a watched video does to the allowance, saved at once.
    PrefsDataManager::WriteData("NewAppRVLeftTimes", 2);
    PrefsDataManager::Save();
    runtime.StepFrames(2);
    ASSERT_EQ(tipsOpen(), 1);
    EXPECT_EQ(textAt("**/TipsBg/content/lab"), SaveFailureTip::kMessage);
    ASSERT_TRUE(driver.Click("**/TipsBg/content/normal/btn_ok"));

    PrefsDataManager::WriteData("NewAppRVLeftTimes", 1);
    PrefsDataManager::Save();
    runtime.StepFrames(2);
    EXPECT_EQ(tipsOpen(), 0) << "once a run";
}

INSTANTIATE_TEST_SUITE_P(
    Folders, SaveFailureTipTest,
    ::testing::Values(DataFolderFault::Kind::ReadOnly, DataFolderFault::Kind::Full),
    DataFolderFault::TestName<::testing::TestParamInfo<DataFolderFault::Kind>>);

}  // namespace
