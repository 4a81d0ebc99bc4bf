// Whole paths on the board screen, pressed through the EventSystem: the
// screen asks for a video, the scripted plug-in answers with "onAdResult"
// messages to the callback receiver, and the reward comes back to the
// screen through the bus and the ad manager. (The level list's unlock and
// every-third-level videos and the win popup's gated next level run the
// same path in the screen suite.)
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>

#include "core/GameData.h"
#include "core/LevelData.h"
#include "engine/ui/KeyCode.h"
#include "engine/ui/Screen.h"
#include "framework/sdk/DemoAdCard.h"
#include "framework/sdk/DemoAdSDK.h"
#include "framework/sdk/StandaloneSDKBuilder.h"
#include "shell/BackHandler.h"
#include "tests/ads/AdTestSupport.h"

namespace {

using namespace ad_test;

class AdScenarioTest : public AdTest {
protected:
    // The board of classic level 1 with videos to be had; `script` answers each.
    void OpenBoard(ScriptedAds::Script script = ScriptedAds::Playing()) {
        AllowAds(3);
        sdk().Answer(SdkType::RewardVideo, std::move(script));
        open(1, 1);
    }
    std::pair<int, int> FirstEmpty() { return emptyCells().front(); }
    // On the board: the first empty cell chosen, a hint asked for and its
    // video accepted in the tip; the cell it is for.
    std::pair<int, int> AskForAHint() {
        const std::pair<int, int> cell = FirstEmpty();
        tap(cell.first, cell.second);
        EXPECT_TRUE(driver.Click("btn_Tips"));
        EXPECT_TRUE(driver.Click("**/TipsBg/content/ad/btn_ok"));
        return cell;
    }
    // Three wrong digits, then the second the board waits: the revival offer.
    void LoseAllHearts() {
        const auto cells = emptyCells();
        for (int i = 0; i < 3; ++i)
            press(wrongDigit(cells[at(i)].first, cells[at(i)].second));
        runtime.RunFor(1.1f);
        ASSERT_NE(engine::HeadlessDriver::Find("**/LookAD"), nullptr);
    }
    // Two seconds of play; the board's clock advances by them when it runs.
    int ClockAdvance() {
        const int before = screen().nowTime;
        runtime.RunFor(2.2f);
        return screen().nowTime - before;
    }
};

TEST_F(AdScenarioTest, AHintBoughtByVideoStopsTheClockWhilePlayingAndPlacesTheDigit) {
    OpenBoard();
    const auto [y, x] = FirstEmpty();
    tap(y, x);
    ASSERT_GE(ClockAdvance(), 2) << "the clock runs before";
    ASSERT_TRUE(driver.Click("btn_Tips"));
    ASSERT_TRUE(driver.Click("**/TipsBg/content/ad/btn_ok"));
    ASSERT_EQ(sdk().Count("LoadAndShowAd", SdkType::RewardVideo), 1);

    // The video plays: the game stands still and nothing is placed yet.
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(ClockAdvance(), 0);
    EXPECT_EQ(shown(y, x), "");
    EXPECT_EQ(StrategyManager::Instance().m_nLeftRVTimes, 3);

    sdk().Continue();
    runtime.StepFrames(2);
    EXPECT_EQ(shown(y, x), std::to_string(answer(y, x)));
    EXPECT_EQ((*GameData::instance().nowSudoku)[at(8 - y)][at(x)], answer(y, x));
    EXPECT_EQ(StrategyManager::Instance().m_nLeftRVTimes, 2) << "one of today's videos";
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_GE(ClockAdvance(), 2) << "the clock runs after";
    EXPECT_EQ(sdk().Count("LoadAndShowAd", SdkType::RewardVideo), 1);
}

TEST_F(AdScenarioTest, ARevivalVideoGivesThreeHeartsBackAndTheClockRunsOn) {
    OpenBoard();
    LoseAllHearts();
    ASSERT_EQ(greyHearts(), 3);
    ASSERT_TRUE(driver.Click("**/LookAD/btn_ok"));
    EXPECT_EQ(greyHearts(), 3) << "nothing before the video ends";
    sdk().Continue();
    runtime.StepFrames(2);
    EXPECT_EQ(screen().hearts().size(), 3u);
    EXPECT_EQ(greyHearts(), 0);
    EXPECT_GE(ClockAdvance(), 2);
}

TEST_F(AdScenarioTest, TheLossPopupsSkipRecordsTheLevelWithoutATimeAndOpensTheNext) {
    OpenBoard();
    LoseAllHearts();
    ASSERT_TRUE(driver.Click("**/LookAD/btn_close"));
    ASSERT_NE(engine::HeadlessDriver::Find("**/losePre"), nullptr);
    ASSERT_TRUE(driver.Click("**/losePre/content/btn_Next"));
    EXPECT_EQ(GameData::instance()._level, 1) << "nothing before the video ends";
    sdk().Continue();
    runtime.StepFrames(14);

    EXPECT_EQ(activeScene(), "GameScene");
    EXPECT_EQ(GameData::instance()._level, 2);
    EXPECT_EQ(textAt("leveltextbg/labLevel"), GameScene::LevelTitle(1, 2));
    const BasePlayerData save = ConfigTable::instance().LoadPlayerData();
    ASSERT_TRUE(save.levelData && !save.levelData->empty());
    EXPECT_EQ(save.levelData->back(), (LevelData{1, 0})) << "passed with time 0";
    EXPECT_EQ(save.nowLevel, 2);
}

TEST_F(AdScenarioTest, ABannedAccountAndBothCoolDownsAreExplainedWithTheirSeconds) {
    OpenBoard();
    LoseAllHearts();
    struct Case {
        const char* what;
        bool ban;
        AdCoolType cool;
        const char* tip;
    };
    const Case cases[] = {
        {"limit cool-down", false, AdCoolType::Limit, "广告冷却中: 42s"},
        {"20001 cool-down", false, AdCoolType::Ad, "广告(20001)冷却中: 42s"},
        {"banned", true, AdCoolType::None, "账号异常中，需要进行养号..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.ban) {
            StrategyManager::Instance().SetBan(true);
        } else {
            StrategyManager::Instance().SetCool(43, c.cool);
            engine::Time::setTimeScale(1);
            runtime.StepFrames(3, 0.1f);  // 42.7 s left
        }
        // The revival offer's OK stays usable: the ad manager explains.
        ASSERT_TRUE(driver.Click("**/LookAD/btn_ok"));
        EXPECT_EQ(TipText(), c.tip);
        EXPECT_EQ(sdk().Count("LoadAndShowAd", SdkType::RewardVideo), 0);
        ASSERT_TRUE(driver.Click("**/TipsBg/content/normal/btn_ok"));
        EXPECT_FALSE(TipOpen());
        EndCoolDown();
    }
}

TEST_F(AdScenarioTest, AHintVideoClosedEarlyInTheOfflineVariantGivesNothingAndCoolsDown) {
    AccountServer server;
    SetOffline(true);
    BindAccount(server);
    OpenBoard(ScriptedAds::StoppedEarly());
    const auto [y, x] = FirstEmpty();
    tap(y, x);
    ASSERT_TRUE(driver.Click("btn_Tips"));
    ASSERT_TRUE(driver.Click("**/TipsBg/content/ad/btn_ok"));
    ads().timeRVNetworkLoad -= std::chrono::milliseconds(30500);  // watched 30.5 s
    sdk().Continue();
    runtime.Step(0);

    EXPECT_EQ(shown(y, x), "") << "closed before its reward";
    EXPECT_EQ(StrategyManager::Instance().m_nLeftRVTimes, 3);
    EXPECT_EQ(StrategyManager::Instance().AdCoolType(), AdCoolType::Limit);
    EXPECT_EQ(StrategyManager::Instance().AdCoolTime(), 59);
    runtime.Step();
    EXPECT_TRUE(Visible("btn_Tips/cool")) << "the hint button shows the cool-down";
    EXPECT_EQ(textAt("btn_Tips/cool/coolTxt"), "00:00:58");
}

// A plug-in that answers out of order, twice, for videos never asked for, or
// with messages that are no results: the player is paid once for a video
// watched, never for one not watched, and the game's clock never stays
// stopped.
class FaultyPluginTest : public AdScenarioTest {
protected:
    using Step = ScriptedAds::Step;
    static constexpr int kLoad = Define::SDK_AD_RESULT_LOAD;
    static constexpr int kShow = Define::SDK_AD_RESULT_SHOW;
    static constexpr int kReward = Define::SDK_AD_RESULT_REWARD;
    static constexpr int kClose = Define::SDK_AD_RESULT_CLOSE;

    // Taps the first empty cell and buys its hint with a video.
    std::pair<int, int> BuyHint() {
        const auto cell = FirstEmpty();
        tap(cell.first, cell.second);
        EXPECT_TRUE(driver.Click("btn_Tips"));
        EXPECT_TRUE(driver.Click("**/TipsBg/content/ad/btn_ok"));
        runtime.StepFrames(2);
        return cell;
    }
    static void Stray(std::initializer_list<int> codes) {
        for (int code : codes)
            ScriptedAds::Send(SdkType::RewardVideo, {code});
    }
    int Left() { return StrategyManager::Instance().m_nLeftRVTimes; }
};

TEST_F(FaultyPluginTest, OutOfOrderResultsPayOnceForAWatchedVideoAndLeaveTheClockRunning) {
    struct Case {
        const char* what;
        ScriptedAds::Script script;
        bool paid;
    };
    const Case cases[] = {
        {"closed before its reward", ScriptedAds::ClosedEarly(), false},
        {"reward twice", {{kLoad}, {kShow}, {kReward}, {kReward}, {kClose}}, true},
        {"close twice", {{kLoad}, {kShow}, {kReward}, {kClose}, {kClose}}, true},
        {"show twice", {{kLoad}, {kShow}, {kShow}, {kReward}, {kClose}}, true},
        {"close before show", {{kLoad}, {kClose}, {kShow}, {kReward}}, false},
        {"reward after the close", {{kLoad}, {kShow}, {kClose}, {kReward}, {kClose}}, false},
        {"an error while playing", {{kLoad}, {kShow}, {Define::SDK_AD_RESULT_ERROR, "e1"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenBoard(c.script);
        const auto [y, x] = BuyHint();
        EXPECT_EQ(shown(y, x), c.paid ? std::to_string(answer(y, x)) : "");
        EXPECT_EQ(Left(), c.paid ? 2 : 3) << "the day's allowance counts watched videos";
        EXPECT_EQ(engine::Time::timeScale(), 1);
        EXPECT_FALSE(ads().flagRVNetworkLoad) << "the next video can be asked for";
        if (TipOpen()) {  // the load failure's own tip
            ASSERT_TRUE(driver.Click("**/TipsBg/content/normal/btn_ok"));
        }
        EXPECT_GE(ClockAdvance(), 2);
    }
}

TEST_F(FaultyPluginTest, ResultsForAVideoNeverAskedForGiveNothingAndStopNothing) {
    OpenBoard(ScriptedAds::Watched());
    const std::size_t empty = emptyCells().size();
    Stray({kShow, kReward, kClose});
    EXPECT_GE(ClockAdvance(), 2) << "a show nobody asked for stops nothing";
    EXPECT_EQ(emptyCells().size(), empty);
    EXPECT_EQ(Left(), 3);
    EXPECT_TRUE(log.contains("rewarded video result 9 ignored: no video was asked for"));

    // After a real video, its late echoes are strays too.
    const auto [y, x] = BuyHint();
    ASSERT_EQ(shown(y, x), std::to_string(answer(y, x)));
    Stray({kShow, kReward, kClose});
    EXPECT_GE(ClockAdvance(), 2);
    EXPECT_EQ(emptyCells().size(), empty - 1);
    EXPECT_EQ(Left(), 2);
}

TEST_F(FaultyPluginTest, MessagesThatAreNoResultsLeaveAPlayingVideoAsItWas) {
    OpenBoard(ScriptedAds::Playing());
    const auto [y, x] = BuyHint();
    ASSERT_EQ(engine::Time::timeScale(), 0) << "the video plays";
    const char* messages[] = {
        "not json",
        "",
        "[25, 9]",
        R"({"type":25})",
        R"({"type":null,"code":null})",
        R"({"type":25,"code":42})",
        R"({"type":25,"code":1e300})",
        R"({"type":77,"code":9})",
        R"({"code":9})",
        R"({"type":25,"code":6})",
    };
    for (const char* message : messages)
        ScriptedAds::SendRaw(message);
    runtime.StepFrames(2);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(shown(y, x), "");
    EXPECT_EQ(Left(), 3);
    EXPECT_TRUE(log.contains("ad result ignored: kind 77, code 9"));
    EXPECT_TRUE(log.contains("ad result ignored: kind RewardVideo, code 42"));

    sdk().Continue();
    runtime.StepFrames(2);
    EXPECT_EQ(shown(y, x), std::to_string(answer(y, x)));
    EXPECT_EQ(Left(), 2);
    EXPECT_GE(ClockAdvance(), 2);
}

// --demo-ads: the demo ad part answers through the same path, after a card
// that says it is no ad has been on screen for three seconds of real time.
class DemoAdsTest : public AdScenarioTest {
protected:
    void SetUp() override {
        AdTest::SetUp();
        // The demo part in place of the scripted one (sdk() is not used here).
        Velkor::Framework::SDK::AnySDK::Instance().GetSDK()->AdSDK =
            std::make_unique<Velkor::Framework::SDK::DemoAdSDK>();
        plugin.ads = nullptr;
    }
};

#ifndef SHUDU_SDK_ANDROID
TEST_F(DemoAdsTest, TheStandaloneBuilderPutsInTheDesktopEditionUnlessDemoAdsAreAsked) {
    using Velkor::Framework::SDK::AnySDK;
    using Velkor::Framework::SDK::DemoAdSDK;
    using Velkor::Framework::SDK::StandaloneSDKBuilder;
    for (const bool demo : {true, false}) {
        StandaloneSDKBuilder::UseDemoAds(demo);
        AnySDK::Instance().Dispose();
        const auto* part = dynamic_cast<const DemoAdSDK*>(AnySDK::Instance().GetSDK()->AdSDK.get());
        ASSERT_NE(part, nullptr) << "a desktop build answers for its videos itself";
        EXPECT_EQ(part->edition(), demo ? DemoAdSDK::Edition::Demo : DemoAdSDK::Edition::Desktop);
    }
}
#endif

TEST_F(DemoAdsTest, AHintVideoIsAThreeSecondDemoCardAndTheRewardFollows) {
    engine::Screen::SetOutputSize(720, 1640);
    AllowAds(3);
    open(1, 1);
    const auto [y, x] = AskForAHint();
    ASSERT_NE(engine::HeadlessDriver::Find("DemoAdCard"), nullptr);
    EXPECT_EQ(textAt("DemoAdCard/card/title"), "演示视频，不是广告");
    EXPECT_EQ(textAt("DemoAdCard/card/timer/seconds"), "3");
    EXPECT_EQ(engine::Time::timeScale(), 0) << "shown: the game stands still";
    const std::string shot = ::testing::TempDir() + "demo-ad-card.png";
    EXPECT_TRUE(driver.Screenshot(shot));

    runtime.RunFor(2.0f);
    EXPECT_EQ(textAt("DemoAdCard/card/timer/seconds"), "1");
    EXPECT_EQ(shown(y, x), "");
    runtime.RunFor(1.2f);
    runtime.StepFrames(2);
    EXPECT_EQ(engine::HeadlessDriver::Find("DemoAdCard"), nullptr);
    EXPECT_EQ(shown(y, x), std::to_string(answer(y, x)));
    EXPECT_EQ(StrategyManager::Instance().m_nLeftRVTimes, 2);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(DemoAdsTest, BannersAndFeedAdsArePlaceholdersThatComeAndGo) {
    AllowAds();
    ads().ShowBanner();
    runtime.StepFrames(2);
    ASSERT_TRUE(AdManager::bannerShow);
    EXPECT_NE(engine::HeadlessDriver::Find("DemoBanner"), nullptr);

    engine::GameObject& pause = OpenPopup("prefabs/GamePause");
    runtime.StepFrames(2);
    ASSERT_TRUE(ads().FeedIsReady()) << "the popup's panel loaded one";
    ResMgr::instance().Release(&pause);
    runtime.StepFrames(2);
    OpenPopup("prefabs/GamePause");
    runtime.StepFrames(2);
    EXPECT_TRUE(ads().FeadIsShow());
    EXPECT_NE(engine::HeadlessDriver::Find("DemoFeed"), nullptr);
    runtime.Step(0.2f);
    EXPECT_EQ(engine::HeadlessDriver::Find("DemoBanner"), nullptr) << "the feed takes its place";
    EXPECT_TRUE(driver.Screenshot(::testing::TempDir() + "demo-feed.png"));
}

// The policy fills the screen down to where the banner sits.
TEST_F(DemoAdsTest, TheBannerStepsAsideWhileAPolicyIsOpenAndComesBackAfter) {
    engine::Screen::SetOutputSize(720, 1640);
    AllowAds();
    ads().ShowBanner();
    runtime.StepFrames(2);
    ASSERT_NE(engine::HeadlessDriver::Find("DemoBanner"), nullptr);
    ASSERT_TRUE(driver.Click("btnSetting"));
    ASSERT_TRUE(driver.Click("**/GameSetting/btn_ysbh"));
    runtime.StepFrames(2);
    EXPECT_EQ(engine::HeadlessDriver::Find("DemoBanner"), nullptr);
    EXPECT_FALSE(AdManager::bannerShow);
    EXPECT_TRUE(driver.Screenshot(::testing::TempDir() + "policy-without-banner.png"));

    ASSERT_TRUE(driver.Click("**/PrivacyPolicy/content/btn_close"));
    runtime.StepFrames(3);
    EXPECT_NE(engine::HeadlessDriver::Find("DemoBanner"), nullptr);
    EXPECT_TRUE(AdManager::bannerShow);
}

TEST_F(DemoAdsTest, TheBackKeyDuringTheCardEndsItUnwatchedAndNothingBehindMoves) {
    AllowAds(3);
    open(1, 1);
    // The board was entered from the level list, as a player enters it.
    BackHandler::_instance.AddScene("SelectLevel");
    const std::size_t stacked = BackHandler::_instance.sceneOrder.size();
    const int score = GameData::instance()._baseData->score;
    const auto [y, x] = AskForAHint();
    ASSERT_NE(engine::HeadlessDriver::Find("DemoAdCard"), nullptr);

    driver.Key(engine::KeyCode::Escape);
    runtime.StepFrames(3);
    EXPECT_EQ(engine::HeadlessDriver::Find("DemoAdCard"), nullptr) << "the key ends the video";
    EXPECT_EQ(activeScene(), "GameScene") << "the board behind stays";
    EXPECT_FALSE(runtime.engine().hasQuit());
    EXPECT_EQ(BackHandler::_instance.sceneOrder.size(), stacked);
    EXPECT_EQ(shown(y, x), "") << "a video ended early grants nothing";
    EXPECT_EQ(GameData::instance()._baseData->score, score);
    EXPECT_EQ(StrategyManager::Instance().m_nLeftRVTimes, 3);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(ads().PendingRewardedVideo().has_value());

    // Nothing is left over: the next video pays as usual.
    runtime.RunFor(4.0f);
    EXPECT_EQ(shown(y, x), "");
    ASSERT_TRUE(driver.Click("btn_Tips"));
    ASSERT_TRUE(driver.Click("**/TipsBg/content/ad/btn_ok"));
    runtime.RunFor(Velkor::Framework::SDK::DemoAdSDK::kVideoSeconds + 0.2f);
    runtime.StepFrames(2);
    EXPECT_EQ(shown(y, x), std::to_string(answer(y, x)));
    while (!BackHandler::_instance.sceneOrder.empty())
        BackHandler::_instance.sceneOrder.pop();
}

// The desktop edition without --demo-ads: a video is a one-second card saying
// there is no ad in this edition, and every video that cannot be had says why.
class DesktopEditionTest : public AdScenarioTest {
protected:
    void SetUp() override {
        AdTest::SetUp();
        using Velkor::Framework::SDK::DemoAdSDK;
        Velkor::Framework::SDK::AnySDK::Instance().GetSDK()->AdSDK =
            std::make_unique<DemoAdSDK>(DemoAdSDK::Edition::Desktop);
        plugin.ads = nullptr;
        AdManager::ExplainEveryRefusal(true);
    }
    void TearDown() override { AdManager::ExplainEveryRefusal(false); }
};

TEST_F(DesktopEditionTest, AHintVideoIsAOneSecondCardSayingThereIsNoAdAndTheHintFollows) {
    AllowAds(3);
    open(1, 1);
    const auto [y, x] = AskForAHint();
    ASSERT_NE(engine::HeadlessDriver::Find("DemoAdCard"), nullptr);
    EXPECT_EQ(textAt("DemoAdCard/card/title"), "桌面版没有广告");
    EXPECT_EQ(textAt("DemoAdCard/card/badge/label"), "桌面版");
    EXPECT_EQ(textAt("DemoAdCard/card/timer/seconds"), "1");
    EXPECT_EQ(engine::Time::timeScale(), 0);
    runtime.RunFor(0.5f);
    EXPECT_EQ(shown(y, x), "");
    runtime.RunFor(0.7f);
    runtime.StepFrames(2);
    EXPECT_EQ(engine::HeadlessDriver::Find("DemoAdCard"), nullptr);
    EXPECT_EQ(shown(y, x), std::to_string(answer(y, x)));
    EXPECT_EQ(StrategyManager::Instance().m_nLeftRVTimes, 2) << "under the same allowance";
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(DesktopEditionTest, NoBannerFeedOrInterstitialIsDrawnAndASplashClosesAtOnce) {
    AllowAds();
    ads().ShowBanner();
    OpenPopup("prefabs/GamePause");
    EXPECT_TRUE(ads().showInterstitial());
    runtime.StepFrames(3);
    EXPECT_FALSE(AdManager::bannerShow);
    EXPECT_FALSE(ads().FeedIsReady());
    for (const char* standIn : {"DemoBanner", "DemoFeed", "DemoAdCard"})
        EXPECT_EQ(engine::HeadlessDriver::Find(standIn), nullptr) << standIn;
    EXPECT_TRUE(events.raised.empty() ||
                std::find(events.raised.begin(), events.raised.end(),
                          UIEventDefine::AdEvent::AD_Banner_Show) == events.raised.end());

    // Start-up waits for a splash's close: it comes at once, with no error.
    ASSERT_TRUE(ads().ShowSplash());
    runtime.StepFrames(2);
    EXPECT_EQ(engine::HeadlessDriver::Find("DemoAdCard"), nullptr);
    EXPECT_EQ(ads().adErrorFlag, 0) << "no error counts towards the account ban";
}

// Driven through the level list's score button, which has no popup of its
// own to show why.
TEST_F(DesktopEditionTest, EveryVideoThatCannotBeHadSaysWhyInTheTip) {
    using Velkor::Framework::SDK::AnySDK;
    using Velkor::Framework::SDK::DemoAdSDK;
    const struct {
        const char* what;
        std::function<void()> arrange;
        const char* tip;
    } cases[] = {
        {"allowance used up", [] { StrategyManager::Instance().m_nLeftRVTimes = 0; },
         "今日次数已用完"},
        {"ads switched off", [] { StrategyManager::Instance().SetAdEnable(false); },
         "暂时没有视频可看，请稍后再试"},
        {"no video spots",
         [] {
             InvitationData none;
             none.invitationCode = "no-spots";
             testing_support::ActivateAds(none).m_nLeftRVTimes = 3;
         },
         "暂时没有视频可看，请稍后再试"},
        {"banned", [] { StrategyManager::Instance().SetBan(true); }, "账号异常中，需要进行养号..."},
        // Whole seconds left, truncated: a frame has passed since.
        {"cooling", [] { StrategyManager::Instance().SetCool(31, AdCoolType::Limit); },
         "广告冷却中: 30s"},
        // Not reachable by input while the card covers the screen; an ad
        // part slow to answer leaves the flag set so.
        {"a video in flight", [this] { ads().flagRVNetworkLoad = true; }, "视频正在加载，请稍候"},
        {"no ad part", [] { AnySDK::Instance().GetSDK()->AdSDK = nullptr; },
         "这个版本没有视频可看"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(runtime.LoadScene("SelectLevel"));
        runtime.StepFrames(4);
        AnySDK::Instance().GetSDK()->AdSDK =
            std::make_unique<DemoAdSDK>(DemoAdSDK::Edition::Desktop);
        StrategyManager::Instance().SetBan(false);
        StrategyManager::Instance().SetCool(0, AdCoolType::None);
        runtime.Step();
        AllowAds(3);
        c.arrange();
        ASSERT_TRUE(driver.Click("scoredi/btnAddScore"));
        EXPECT_TRUE(TipOpen());
        EXPECT_EQ(TipText(), c.tip);
        ads().flagRVNetworkLoad = false;
    }
}

}  // namespace
