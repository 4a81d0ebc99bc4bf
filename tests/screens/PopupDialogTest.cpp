// The pause, ad offer and tip popups over the level list, pressed through
// the EventSystem.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Ref.h"
#include "framework/device/PrefsDefine.h"
#include "screens/GamePause.h"
#include "screens/LookAD.h"
#include "screens/Tips.h"
#include "tests/screens/PopupTestSupport.h"

namespace {

// Opens popup prefabs over the level list, presses their buttons and checks the callbacks, the
// scene and whether the popup is still there. The popups differ in who closes them: pause closes
// itself before calling back, a tip waits for its opener, and the ad offer closes only on its
// close button. The ad tests set cool-down, ban and remaining videos on the shared
// StrategyManager, then step a frame before reading the texts that follow from them.
class PopupDialogTest : public popup_test::PopupTest {};

TEST_F(PopupDialogTest, PauseContinueClosesFirstThenResumes) {
    engine::GameObject& popup = open("prefabs/GamePause");
    // The reference turns false once the popup is destroyed, so its end can be observed without
    // touching a dead object.
    engine::Ref<engine::GameObject> held(popup);
    int resumed = 0;
    bool goneWhenResumed = false;
    component<GamePause>("**/GamePause").setContinueData([&] {
        ++resumed;
        // Evaluated inside the callback, which records the order: the popup must already be gone
        // at that moment, not merely by the end of the click.
        goneWhenResumed = !held;
    });
    ASSERT_TRUE(driver.Click("**/GamePause/btn_contunue"));
    EXPECT_EQ(resumed, 1);
    EXPECT_TRUE(goneWhenResumed);
    EXPECT_EQ(engine::HeadlessDriver::Find("**/GamePause"), nullptr);

    // A new popup that is given no callback; the count staying at 1 also shows that the earlier
    // popup's callback is not carried over.
    open("prefabs/GamePause");
    ASSERT_TRUE(driver.Click("**/GamePause/btn_close")) << "the close button continues too";
    EXPECT_EQ(engine::HeadlessDriver::Find("**/GamePause"), nullptr);
    EXPECT_EQ(resumed, 1) << "with no callback set, continue only closes";
}

TEST_F(PopupDialogTest, PauseRestartAndBackChangeScene) {
    GameData::instance()._level = 4;
    open("prefabs/GamePause");
    ASSERT_TRUE(driver.Click("**/GamePause/btn_restart"));
    EXPECT_EQ(activeScene(), "GameScene");
    EXPECT_EQ(GameData::instance()._level, 4);

    // Restart has moved on to the board, so the level list is loaded again for the second popup.
    ASSERT_TRUE(runtime.LoadScene("SelectLevel"));
    open("prefabs/GamePause");
    ASSERT_TRUE(driver.Click("**/GamePause/btn_back"));
    EXPECT_EQ(activeScene(), "SelectLevel");
    // The active scene had this name before the press as well, so it is the missing popup that
    // shows something happened.
    EXPECT_EQ(engine::HeadlessDriver::Find("**/GamePause"), nullptr);
}

TEST_F(PopupDialogTest, TipConfirmAndCancelCallBackWithoutClosing) {
    // Videos must be left, or the watch-ad tip would show a reason and block its OK.
    StrategyManager::Instance().m_nLeftRVTimes = 3;
    open("prefabs/TipsBg");
    int ok = 0;
    int cancel = 0;
    auto& tips = component<Tips>("TipsBg");
    // The last argument picks the layout: true shows the ad group's OK, false the normal one.
    tips.Init(
        "看广告可以获得提示!", [&] { ++ok; }, [&] { ++cancel; }, "提示", true);
    runtime.Step();
    EXPECT_EQ(textAt("TipsBg/content/lab"), "看广告可以获得提示!");
    EXPECT_TRUE(shown("TipsBg/content/ad/btn_ok"));
    EXPECT_FALSE(shown("TipsBg/content/normal/btn_ok"));
    EXPECT_FALSE(shown("TipsBg/content/ad/coolTxt"));

    ASSERT_TRUE(driver.Click("TipsBg/content/ad/btn_ok"));
    ASSERT_TRUE(driver.Click("TipsBg/content/btn_close"));
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cancel, 1);
    EXPECT_NE(engine::HeadlessDriver::Find("TipsBg"), nullptr) << "the opener closes it";

    // Called on the tip that is still open, now with empty callbacks, so the earlier ones must no
    // longer be reached.
    tips.Init("plain", nullptr, nullptr, "提示", false);
    runtime.Step();
    driver.Click("TipsBg/content/normal/btn_ok");
    EXPECT_EQ(ok, 1) << "each Init replaces the callbacks";
    EXPECT_TRUE(shown("TipsBg/content/normal/btn_ok"));
}

TEST_F(PopupDialogTest, TipReasonLineExplainsWhyAVideoIsBlocked) {
    struct Case {
        const char* what;
        int cool;  // seconds, 0 for none
        AdCoolType type;
        int videosLeft;
        bool ban;
        const char* reason;  // nullptr: hidden and confirm usable
    };
    // The times are hours, minutes and seconds: 3725 = 1*3600 + 2*60 + 5 gives 01:02:05. 90061 is
    // one day of 86400 plus 3661, and the day is dropped, leaving 01:01:01.
    const Case cases[] = {
        {"limit cool-down", 3725, AdCoolType::Limit, 3, false, "广告冷却中: 01:02:05"},
        {"20001 cool-down", 3725, AdCoolType::Ad, 3, false, "广告(20001)冷却中: 01:02:05"},
        {"days are not shown", 90061, AdCoolType::Limit, 3, false, "广告冷却中: 01:01:01"},
        {"no videos left wins over the ban", 0, AdCoolType::None, 0, true, "今日次数已用完"},
        {"banned", 0, AdCoolType::None, 3, true, "账号异常中，需要进行养号..."},
        {"nothing in the way", 0, AdCoolType::None, 3, false, nullptr},
    };
    for (const bool watchAd : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (watchAd ? " (watch-ad tip)" : " (plain tip)"));
            // A cool-down outlives the manager in the store, as across restarts.
            Velkor::Framework::Device::PrefsDataManager::DeleteData(
                Velkor::Framework::Device::PrefsDefine::AppAdCoolTime);
            // The stored cool-down is deleted first and the manager dropped after it, so that the
            // Instance() call below does not start with the previous case's state.
            StrategyManager::Instance().Dispose();
            StrategyManager& strategy = StrategyManager::Instance();
            // Zero means no cool-down, so none is set at all rather than one of length zero.
            if (c.cool > 0)
                strategy.SetCool(c.cool, c.type);
            strategy.m_nLeftRVTimes = c.videosLeft;
            strategy.SetBan(c.ban);
            engine::GameObject& tip = open("prefabs/TipsBg");
            component<Tips>("TipsBg").Init("m", nullptr, nullptr, "提示", watchAd);
            runtime.Step();

            if (!watchAd) {
                // A plain tip is no video offer: its own OK stays usable and
                // no reason shows, whatever blocks videos.
                EXPECT_FALSE(shown("TipsBg/content/ad/coolTxt"));
                EXPECT_TRUE(interactable("TipsBg/content/normal/btn_ok"));
            } else if (c.reason == nullptr) {
                EXPECT_FALSE(shown("TipsBg/content/ad/coolTxt"));
                EXPECT_TRUE(interactable("TipsBg/content/ad/btn_ok"));
            } else {
                EXPECT_TRUE(shown("TipsBg/content/ad/coolTxt"));
                EXPECT_EQ(textAt("TipsBg/content/ad/coolTxt"), c.reason);
                EXPECT_FALSE(interactable("TipsBg/content/ad/btn_ok"));
            }
            // The tip has to be gone before the next round, where TipsBg is looked up by name
            // again.
            ResMgr::instance().Release(&tip);
            runtime.Step();
        }
    }
}

TEST_F(PopupDialogTest, AdOfferShowsTheCoolDownAndKeepsOkUsable) {
    engine::GameObject& popup = open("prefabs/LookAD");
    int ok = 0;
    int cancel = 0;
    component<LookAD>("LookAD").Init(
        "挑战失败，观看广告可复活继续挑战", [&] { ++ok; }, [&] { ++cancel; }, "挑战提示");
    runtime.Step();
    EXPECT_EQ(textAt("LookAD/lab"), "挑战失败，观看广告可复活继续挑战");
    EXPECT_EQ(component<engine::Text>("LookAD/lab").lines().size(), 1u)
        << "the revive offer reads as one line, not broken inside a word";
    EXPECT_EQ(textAt("LookAD/tittle"), "挑战提示");
    EXPECT_FALSE(shown("LookAD/cool"));

    // Set while the popup is open and without another Init, so the label has to pick it up by
    // itself within a frame.
    StrategyManager::Instance().SetCool(3725, AdCoolType::Ad);
    runtime.Step();
    EXPECT_TRUE(shown("LookAD/cool"));
    EXPECT_EQ(textAt("LookAD/cool"), "01:02:05");
    ASSERT_TRUE(driver.Click("LookAD/btn_ok"));
    EXPECT_EQ(ok, 1) << "OK stays usable during a cool-down";
    EXPECT_NE(engine::HeadlessDriver::Find("LookAD"), nullptr) << "OK leaves it open";

    // Taken only now because OK was to leave the popup open; it tells below that close destroyed
    // it.
    engine::Ref<engine::GameObject> held(popup);
    ASSERT_TRUE(driver.Click("LookAD/btn_close"));
    EXPECT_EQ(cancel, 1);
    EXPECT_FALSE(held) << "close calls back, then closes";
}

TEST_F(PopupDialogTest, AdManagerExplainsARefusedVideoInATip) {
    AdManager& ads = adManager();
    // Less than a minute, which this text writes as plain seconds instead of the clock form.
    StrategyManager::Instance().SetCool(42, AdCoolType::Limit);
    // The refusal is reported twice: by the false result to the caller and by the tip to the
    // player.
    EXPECT_FALSE(ads.showRewarded());
    runtime.Step();
    EXPECT_EQ(textAt("TipsBg/content/lab"), "广告冷却中: 42s");
    ASSERT_TRUE(driver.Click("TipsBg/content/btn_close"));
    EXPECT_EQ(engine::HeadlessDriver::Find("TipsBg"), nullptr);

    // The 42 second cool-down has not been cleared, and only a few frames have passed, so the text
    // below shows that the ban is named ahead of it.
    StrategyManager::Instance().SetBan(true);
    EXPECT_FALSE(ads.showRewarded());
    runtime.Step();
    EXPECT_EQ(textAt("TipsBg/content/lab"), "账号异常中，需要进行养号...");
}

}  // namespace
