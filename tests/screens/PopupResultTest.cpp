// The win and loss popups over the level list, pressed through the EventSystem.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/Successful.h"
#include "tests/screens/PopupTestSupport.h"

namespace {

using testing_support::ScriptedAds;
using Velkor::Framework::Device::PrefsDataManager;
using SdkType = ScriptedAds::SdkType;

// Checks the win and loss popups: their labels, and where replay, back and next lead, with or
// without a rewarded video. A test puts the shared GameData into the state the board leaves
// behind, opens the popup over the level list and presses a button. Where a video is asked for,
// the scripted plug-in holds it until the test lets it end, so the state can be read both while it
// is pending and afterwards. Player progress and the first1 preference outlast a scene change, so
// tests set the values they rely on.
class PopupResultTest : public popup_test::PopupTest {
protected:
    // Rewarded videos may be requested; the plug-in plays them until the
    // test lets them end.
    ScriptedAds& videosAvailable(ScriptedAds::Script script = ScriptedAds::Playing()) {
        // An existing manager is kept, since a test may call this once per case.
        if (AdManager::Instance() == nullptr)
            adManager();
        return popup_test::AllowVideos(std::move(script));
    }
    void watchToTheEnd(ScriptedAds& ads) { popup_test::WatchVideoToTheEnd(ads, runtime); }
    // Repeats the board's order: the popup opens on the solved level, and only then does the data
    // move on. After solved(1, 4, 30, 4) the popup was opened for level 4, while _level is 5,
    // costTime 0 and nowLevel 4.
    void solved(int mode, int level, int seconds, int progressAfter) {
        GameData& data = GameData::instance();
        data.gameMoude = mode;
        data._level = level;
        data.costTime = seconds;
        open("prefabs/endPre");
        // What the board does once the popup is up.
        data.isNextOrScore = true;
        data._level = level + 1;
        data.costTime = 0;
        // The conditional below yields the field itself, so the assignment writes to the progress
        // of the chosen mode: 0 and 2 have their own, any other mode uses nowLevel.
        BasePlayerData& save = *data._baseData;
        (mode == 0   ? save.speNowLevel
         : mode == 2 ? save.hardNowLevel
                     : save.nowLevel) = progressAfter;
    }
    // Counts the level list's direct children, since a lookup by name returns one object and could
    // not show two stacked tips. Those already destroyed are left out, as they can still be
    // listed.
    int tipsOnScreen() {
        int n = 0;
        engine::GameObject& host = SelectLevel::Instance->gameObject();
        for (int i = 0; i < host.childCount(); ++i)
            n += host.GetChild(i)->name() == "TipsBg" && !host.GetChild(i)->destroyed() ? 1 : 0;
        return n;
    }
};

TEST_F(PopupResultTest, WinAndLossLabelsShowModeLevelAndTime) {
    struct Case {
        int mode;
        const char* name;
    };
    // Mode 7 is not a known mode and takes the same label as mode 0. The 65 seconds set below read
    // as 01:05.
    for (const Case c : {Case{1, "经典"}, Case{0, "简单"}, Case{2, "困难"}, Case{7, "简单"}}) {
        for (const char* popup : {"prefabs/endPre", "prefabs/losePre"}) {
            SCOPED_TRACE(std::string(popup) + " mode " + std::to_string(c.mode));
            GameData::instance().gameMoude = c.mode;
            GameData::instance()._level = 7;
            GameData::instance().costTime = 65;
            engine::GameObject& shown = open(popup);
            EXPECT_EQ(textAt("**/content/nandu/lab"), c.name);
            EXPECT_EQ(textAt("**/content/guanqia/lab"), "7");
            EXPECT_EQ(textAt("**/content/shijian/lab"), "01:05");
            // Released in each round, because the ** paths would also match a popup left from the
            // round before.
            ResMgr::instance().Release(&shown);
            runtime.Step();
        }
    }
}

TEST_F(PopupResultTest, WinReplayStepsBackToTheSolvedLevelAndBackOpensTheLevelList) {
    // Leaves _level at 5, so replay has to step back by one to reach the solved 4.
    solved(1, 4, 30, 4);
    ASSERT_TRUE(driver.Click("**/content/btn_Reset"));
    EXPECT_EQ(activeScene(), "GameScene");
    EXPECT_EQ(GameData::instance()._level, 4);

    ASSERT_TRUE(runtime.LoadScene("SelectLevel"));
    solved(1, 4, 30, 4);
    ASSERT_TRUE(driver.Click("**/content/btn_Main"));
    EXPECT_EQ(activeScene(), "SelectLevel");
    EXPECT_EQ(engine::HeadlessDriver::Find("**/endPre"), nullptr) << "a fresh level list";
}

TEST_F(PopupResultTest, WinNextLevelOpensAtOnceOrBehindAVideo) {
    struct Case {
        const char* what;
        int solvedLevel;
        int progressAfter;  // P as the solve left it
        int first;          // stored "first1", 0 for absent
        bool video;
    };
    // L is the level to be opened, solvedLevel + 1. The rows that want a video have L = 6, a third
    // level, not yet passed, and a stored first1 no higher than L. A 9 stored there, or a progress
    // of 8, opens 6 at once; a stored 6 still asks.
    const Case cases[] = {
        {"L=5 is no third level", 4, 4, 0, false},
        {"L=6 after solving the current level 5", 5, 5, 0, true},
        {"L=6 with the preference at 9", 5, 5, 9, false},
        {"L=6 with the preference at 6 asks again", 5, 5, 6, true},
        {"L=6 already passed (replayed 5 with progress 8)", 5, 8, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before ended on the board, and the popup is opened over the level list.
        ASSERT_TRUE(runtime.LoadScene("SelectLevel"));
        PrefsDataManager::DeleteData("first1");
        if (c.first != 0)
            PrefsDataManager::WriteData("first1", c.first);
        ScriptedAds& ads = videosAvailable();
        solved(1, c.solvedLevel, 40, c.progressAfter);

        ASSERT_TRUE(driver.Click("**/content/btn_Next"));
        const int next = c.solvedLevel + 1;
        if (!c.video) {
            EXPECT_EQ(activeScene(), "GameScene");
            EXPECT_TRUE(ads.Requests().empty());
            EXPECT_EQ(PrefsDataManager::ReadInt("first1", 0), c.first) << "left as it was";
            continue;
        }
        EXPECT_EQ(activeScene(), "SelectLevel") << "the popup waits for the video";
        EXPECT_EQ(ads.Requests(), std::vector<SdkType>{SdkType::RewardVideo});
        // Stored at the press, while the video is still running, not when it ends.
        EXPECT_EQ(PrefsDataManager::ReadInt("first1", 0), next);
        // Marks the pending video; it must be cleared once the video has ended.
        EXPECT_TRUE(GameData::instance()._bSuccessADLv);

        watchToTheEnd(ads);
        EXPECT_EQ(activeScene(), "GameScene");
        EXPECT_FALSE(GameData::instance()._bSuccessADLv);
        // The level had already moved on in solved(), so the end of the video must not add another
        // one.
        EXPECT_EQ(GameData::instance()._level, next);
    }
}

TEST_F(PopupResultTest, WinNextLevelWithoutAVideoStaysAndLeavesNothingPending) {
    adManager();  // a build without an ad SDK
    // Opens level 6 with progress at 5, the combination that asks for a video, but here none can
    // be shown.
    solved(1, 5, 40, 5);
    ASSERT_TRUE(driver.Click("**/content/btn_Next"));
    EXPECT_EQ(activeScene(), "SelectLevel");
    EXPECT_FALSE(GameData::instance()._bSuccessADLv) << "no video is pending";
    // The level stays where solved() left it: the failed request neither advances it nor takes it
    // back.
    EXPECT_EQ(GameData::instance()._level, 6);
}

TEST_F(PopupResultTest, WinAfterTheLastLevelShowsOneTipThatBothButtonsClose) {
    const int last = GameData::instance().levelCount();
    ASSERT_GT(last, 0);
    // Leaves _level one past the last level, so there is nothing for the next button to open.
    solved(1, last, 40, last);
    ASSERT_TRUE(driver.Click("**/content/btn_Next"));
    ASSERT_EQ(tipsOnScreen(), 1);
    EXPECT_EQ(textAt("TipsBg/content/lab"), "当前暂未开放，请选择其他关卡。");
    EXPECT_EQ(textAt("TipsBg/content/tittle"), "提示");
    EXPECT_TRUE(shown("TipsBg/content/normal/btn_ok"));
    EXPECT_FALSE(shown("TipsBg/content/ad/btn_ok"));

    // The tip covers the popup; the board's next press is the popup's own.
    component<Successful>("**/endPre").onNextLevel();
    runtime.Step();
    EXPECT_EQ(tipsOnScreen(), 1) << "replaced, not stacked";

    ASSERT_TRUE(driver.Click("TipsBg/content/normal/btn_ok"));
    EXPECT_EQ(tipsOnScreen(), 0);
    EXPECT_NE(engine::HeadlessDriver::Find("**/endPre"), nullptr) << "the win popup stays";

    // Brings the tip up once more, so that its close button is tried as well as its OK.
    component<Successful>("**/endPre").onNextLevel();
    runtime.Step();
    ASSERT_TRUE(driver.Click("TipsBg/content/btn_close"));
    EXPECT_EQ(tipsOnScreen(), 0);
}

TEST_F(PopupResultTest, LossSkipIsSingleUseAndItsVideoRecordsTheLevel) {
    ScriptedAds& ads = videosAvailable();
    GameData& data = GameData::instance();
    data._level = 2;
    data.costTime = 50;
    // The skip is available while this is true; the first press uses it up.
    data.isNextOrScore = true;
    data._baseData->nowLevel = 2;
    open("prefabs/losePre");
    EXPECT_TRUE(interactable("**/content/btn_Next"));

    ASSERT_TRUE(driver.Click("**/content/btn_Next"));
    EXPECT_FALSE(data.isNextOrScore);
    EXPECT_FALSE(interactable("**/content/btn_Next"));
    EXPECT_EQ(ads.Requests().size(), 1u);
    // The result is left unchecked, as the button is disabled by now; what matters is that no
    // second request follows.
    driver.Click("**/content/btn_Next");
    EXPECT_EQ(ads.Requests().size(), 1u) << "a second press does nothing";

    watchToTheEnd(ads);
    EXPECT_EQ(activeScene(), "GameScene");
    // The level goes from 2 to 3 only after the video has been watched to its end.
    EXPECT_EQ(data._level, 3) << "the lost level counts as passed";
}

// There is no board after a mode's last level: neither the skip video nor a
// board opened on a level the table does not have shows an empty one.
TEST_F(PopupResultTest, NothingPastTheLastLevelOpensABoard) {
    GameData& data = GameData::instance();
    const int last = data.levelCount();
    ASSERT_GT(last, 0);
    {
        SCOPED_TRACE("the loss popup's skip of the last level");
        ScriptedAds& ads = videosAvailable();
        data._level = last;
        data._baseData->nowLevel = last;
        open("prefabs/losePre");
        ASSERT_TRUE(driver.Click("**/content/btn_Next"));
        // The skip is earned, but last + 1 has no board, so the player stays with the level list.
        watchToTheEnd(ads);
        EXPECT_EQ(activeScene(), "SelectLevel");
        // Loaded again from the store rather than read from GameData, so it shows what was really
        // saved.
        const BasePlayerData file = ConfigTable::instance().LoadPlayerData();
        ASSERT_TRUE(file.levelData && !file.levelData->empty());
        EXPECT_EQ(file.levelData->back(), (LevelData{last, 0})) << "the skipped level, only";
        EXPECT_EQ(file.levelData->size(), 1u);
    }
    {
        SCOPED_TRACE("a board asked for past the last level");
        // Taken before the scene is loaded, to show that the visit past the end saves nothing.
        const BasePlayerData before = ConfigTable::instance().LoadPlayerData();
        data._level = last + 1;
        ASSERT_TRUE(runtime.LoadScene("GameScene"));
        // Gives the board scene some frames to start, find no level and return to the list.
        runtime.StepFrames(12);
        EXPECT_EQ(activeScene(), "SelectLevel");
        // Comparing the whole save as text covers its fields without naming them one by one.
        EXPECT_EQ(ConfigTable::instance().LoadPlayerData().ToJsonText(), before.ToJsonText());
    }
}

TEST_F(PopupResultTest, LossSkipVideoClosedEarlyGivesNothingAndReplayRestartsTheLevel) {
    // This script holds the video as well, but lets it end before the reward is earned.
    ScriptedAds& ads = videosAvailable(ScriptedAds::StoppedEarly());
    GameData::instance()._level = 2;
    open("prefabs/losePre");
    ASSERT_TRUE(driver.Click("**/content/btn_Next"));
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the game stands still during the video";
    // Lets the held video go on to its early end; the frames after it let the game take in the
    // result.
    ads.Continue();
    runtime.StepFrames(2);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(activeScene(), "SelectLevel");
    // Without the reward the level is not passed, and the popup stays open for the replay pressed
    // next.
    EXPECT_EQ(GameData::instance()._level, 2);

    ASSERT_TRUE(driver.Click("**/content/btn_Reset"));
    EXPECT_EQ(activeScene(), "GameScene");
    EXPECT_EQ(GameData::instance()._level, 2);
}

TEST_F(PopupResultTest, FeedAdRaisesThePanelAndGoesWithThePopup) {
    adManager();
    // Set before the popup opens, so the panel already stands 120 higher when it is read.
    AdManager::feedLoaded = true;
    engine::GameObject& popup = open("prefabs/endPre");
    EXPECT_FLOAT_EQ(component<engine::RectTransform>("**/endPre/content").anchoredPosition.y, 120);
    AdManager::feedShow = true;  // the plug-in reports it on screen

    // Releasing the popup must take the ad along: both flags, shown and loaded, are cleared a
    // frame later.
    ResMgr::instance().Release(&popup);
    runtime.Step();
    EXPECT_FALSE(AdManager::feedShow);
    EXPECT_FALSE(AdManager::feedLoaded);

    // Opened after the flags were cleared, so its panel keeps its place at 0.
    open("prefabs/losePre");
    EXPECT_FLOAT_EQ(component<engine::RectTransform>("**/losePre/content").anchoredPosition.y, 0)
        << "nothing loaded, nothing to make room for";
}

}  // namespace
