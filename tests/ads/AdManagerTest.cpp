// The ad manager, fed the plug-in's "onAdResult" messages through the real
// callback receiver and bus, over the level list as the screen in front.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "ads/LocalDateTime.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "shell/ScreenResolution.h"
#include "tests/ads/AdTestSupport.h"

namespace {

using namespace ad_test;
using AdEvent = UIEventDefine::AdEvent;

// Sends plug-in result codes into the ad manager with Plugin and checks what they leave behind:
// recorded SDK calls, log lines, analytics labels, raised UI events, the game clock and the state
// of StrategyManager. Tests that request ads call AllowAds first, and those that expect a server
// report also bind an account. Delays are played out by stepping the runtime by hand, while the
// length of a video's play is faked by moving its start time back. Labels and scores are compared
// exactly, so a result handled twice shows up as readily as one that was lost.
class AdManagerTest : public AdTest {
protected:
    // Builds the analytics entry expected for one ad event; a finished show gets an extra field.
    // For example, AdShowEnd with Banner广告 gives "AdShowEnd:Banner广告|通用|道具|success". The op is
    // wrapped in a std::string because comparing two char pointers would compare addresses, not
    // text.
    static std::string Label(const char* op, const char* adType) {
        return std::string(op) + ":" + adType + "|通用|道具" +
               (std::string(op) == "AdShowEnd" ? "|success" : "");
    }
    // Read afresh at each call, so a test takes the value before the video and compares against
    // that rather than against a fixed score.
    int Score() { return GameData::instance()._baseData->score; }
};

TEST_F(AdManagerTest, OneManagerSurvivesScenesStartsTheDeviceAndListensForResults) {
    // The test has done nothing yet, so the flag must have been set while the fixture brought the
    // manager up.
    EXPECT_TRUE(Velkor::Framework::Device::Device::Instance().isGameStart);
    engine::GameObject& second = engine::GameObject::Create("AdManager");
    second.AddComponent<AdManager>();
    // The newcomer's removal needs a frame to take effect; the lookup by name below would
    // otherwise still have two candidates.
    runtime.Step();
    EXPECT_EQ(AdManager::Instance(), &ads());
    EXPECT_EQ(engine::HeadlessDriver::Find("AdManager"), &ads().gameObject())
        << "the newcomer removed its own object";

    ASSERT_TRUE(runtime.LoadScene("SelectLevel"));
    ASSERT_EQ(AdManager::Instance(), &ads());
    // A result sent after the scene change shows that the surviving manager is still subscribed:
    // bannerShow can turn true here only if the message reached it.
    Plugin(SdkType::Banner, Define::SDK_AD_RESULT_SHOW);
    EXPECT_TRUE(AdManager::bannerShow) << "still listening after the scene change";
}

TEST_F(AdManagerTest, EveryResultCodeOfEveryKindLogsAndReportsAsTheTableSays) {
    struct Case {
        SdkType type;
        int code;
        const char* line;
        std::optional<std::string> analytics;
    };
    // The rewarded video's show, error, reward and close are left out of the table because they
    // also touch the clock, the allowance or the cool-down, and the tests below cover them. In the
    // error rows, interstitial and feed print the plug-in's own code e7, while banner and splash
    // print 3.
    const Case cases[] = {
        {SdkType::RewardVideo, Define::SDK_AD_RESULT_LOAD, "激励广告加载完成，可以展示广告", {}},
        {SdkType::RewardVideo, Define::SDK_AD_RESULT_CLICK, "点击激励广告",
         Label("AdButtonClick", "激励视频")},
        {SdkType::RewardVideo,
         Define::SDK_AD_RESULT_CACHE,
         "激励广告缓存完成，可以安全地展示广告",
         {}},
        {SdkType::Interstitial, Define::SDK_AD_RESULT_LOAD, "插屏广告加载完毕", {}},
        {SdkType::Interstitial, Define::SDK_AD_RESULT_SHOW, "展示插屏广告！",
         Label("AdShow", "插屏广告")},
        {SdkType::Interstitial, Define::SDK_AD_RESULT_ERROR, "插屏广告展示失败 e7, boom", {}},
        {SdkType::Interstitial, Define::SDK_AD_RESULT_CLICK, "点击插屏广告",
         Label("AdButtonClick", "插屏广告")},
        {SdkType::Interstitial, Define::SDK_AD_RESULT_CLOSE, "插屏广告关闭！",
         Label("AdShowEnd", "插屏广告")},
        {SdkType::Banner, Define::SDK_AD_RESULT_LOAD, "Banner广告加载完成", {}},
        {SdkType::Banner, Define::SDK_AD_RESULT_SHOW, "展示Banner广告",
         Label("AdShow", "Banner广告")},
        {SdkType::Banner, Define::SDK_AD_RESULT_ERROR, "Banner广告加载失败: 3 - boom", {}},
        {SdkType::Banner, Define::SDK_AD_RESULT_CLICK, "点击Banner广告",
         Label("AdButtonClick", "Banner广告")},
        {SdkType::Banner, Define::SDK_AD_RESULT_CLOSE, "Banner广告关闭！",
         Label("AdShowEnd", "Banner广告")},
        {SdkType::Feed, Define::SDK_AD_RESULT_LOAD, "信息流广告加载完毕", {}},
        {SdkType::Feed, Define::SDK_AD_RESULT_SHOW, "展示信息流广告",
         Label("AdShow", "信息流广告")},
        {SdkType::Feed, Define::SDK_AD_RESULT_ERROR, "信息流广告展示失败 e7, boom", {}},
        {SdkType::Feed, Define::SDK_AD_RESULT_CLICK, "点击信息流广告",
         Label("AdButtonClick", "信息流广告")},
        {SdkType::Feed, Define::SDK_AD_RESULT_CLOSE, "信息流广告关闭！",
         Label("AdShowEnd", "信息流广告")},
        {SdkType::Splash, Define::SDK_AD_RESULT_LOAD, "开屏广告加载完成", {}},
        {SdkType::Splash, Define::SDK_AD_RESULT_SHOW, "展示开屏广告", Label("AdShow", "开屏广告")},
        {SdkType::Splash, Define::SDK_AD_RESULT_ERROR, "开屏广告加载失败: 3 - boom", {}},
        {SdkType::Splash, Define::SDK_AD_RESULT_CLICK, "点击开屏广告",
         Label("AdButtonClick", "开屏广告")},
        {SdkType::Splash, Define::SDK_AD_RESULT_CLOSE, "开屏广告关闭！",
         Label("AdShowEnd", "开屏广告")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Both records are emptied for each row, so that a line or label left by an earlier row
        // cannot satisfy this one.
        log.clear();
        analytics().clear();
        Plugin(c.type, c.code, "e7", "boom");
        EXPECT_TRUE(log.contains(c.line));
        EXPECT_TRUE(log.contains("OnAdResult:-----"));
        // The whole list is compared: a row without a label must report nothing, and a row with
        // one must report it exactly once.
        EXPECT_EQ(analytics(), c.analytics ? std::vector<std::string>{*c.analytics}
                                           : std::vector<std::string>{});
    }
    // Depends on the splash close being the last row of the table: kind, result code 8, then the
    // plug-in's error code.
    EXPECT_TRUE(log.contains("OnAdResult:-----Splash, 8, e7"));

    // Codes no handler lists and kinds that are no ad are ignored.
    log.clear();
    analytics().clear();
    for (int code : {Define::SDK_AD_RESULT_FINISH, Define::SDK_AD_RESULT_SKIP, 42})
        Plugin(SdkType::RewardVideo, code);
    Plugin(SdkType::UserLogin, Define::SDK_AD_RESULT_SHOW);
    // A kind outside the enum's named values must pass through the handler without effect; the log
    // prints it as the bare number 77, where a known kind is printed by name.
    Plugin(static_cast<SdkType>(77), Define::SDK_AD_RESULT_SHOW);
    EXPECT_TRUE(analytics().empty());
    EXPECT_TRUE(log.contains("OnAdResult:-----77, 2, 0"));
    // Neither the rewarded video's unlisted codes nor the show codes of the two other kinds may
    // stop the game clock.
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(AdManagerTest, ARewardedVideoStopsTheGameClockAndRestoresItsSpeed) {
    const struct {
        float before;
        float after;
    } cases[] = {{1, 1}, {0.5f, 0.5f}, {0, 1}};
    // The last case starts from a clock that already stands still: restoring 0 would leave the
    // game frozen after the video, so the speed falls back to 1.
    AllowAds();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        engine::Time::setTimeScale(c.before);
        ASSERT_TRUE(ads().showRewarded());
        Plugin(SdkType::RewardVideo, Define::SDK_AD_RESULT_SHOW);
        EXPECT_EQ(engine::Time::timeScale(), 0);
        Plugin(SdkType::RewardVideo, Define::SDK_AD_RESULT_CLOSE);
        EXPECT_EQ(engine::Time::timeScale(), c.after);
    }
    // Analytics are not cleared between the rounds, so the list holds one show and one end for
    // each of the three, in order.
    EXPECT_EQ(analytics(), (std::vector<std::string>{
                               Label("AdShow", "激励视频"), Label("AdShowEnd", "激励视频"),
                               Label("AdShow", "激励视频"), Label("AdShowEnd", "激励视频"),
                               Label("AdShow", "激励视频"), Label("AdShowEnd", "激励视频")}));
}

TEST_F(AdManagerTest, InterstitialsAreAskedForThreeSecondsAfterTheModuleStartsAndAfterEachClose) {
    AllowAds();
    ads().AdsModuleInitialized();
    // The second call must not start a second timer; if it did, the count after three seconds
    // would be 2 instead of 1.
    ads().AdsModuleInitialized();
    EXPECT_TRUE(log.contains("ads module initialized"));
    // 29 frames of 0.1 s make 2.9 s, just short of the delay; the two frames further down bring it
    // to 3.1 s. Stopping clear of 3.0 keeps float rounding out of the result.
    runtime.StepFrames(29, 0.1f);
    EXPECT_EQ(sdk().Count("LoadAd", SdkType::Interstitial), 0);
    runtime.StepFrames(2, 0.1f);
    ASSERT_EQ(sdk().Count("LoadAd", SdkType::Interstitial), 1) << "once per process";
    EXPECT_TRUE(ads().flagInterNetworkLoad);
    EXPECT_EQ(sdk().calls.back().jsonData,
              StrategyManager::Instance().GetStrategy(StrategyType::Interstitial));

    // Loaded and kept: no second request until it closes.
    runtime.StepFrames(60, 0.1f);
    EXPECT_EQ(sdk().Count("LoadAd", SdkType::Interstitial), 1);
    EXPECT_TRUE(ads().showInterstitial());
    EXPECT_EQ(sdk().Count("ShowAd", SdkType::Interstitial), 1);
    Plugin(SdkType::Interstitial, Define::SDK_AD_RESULT_CLOSE);
    EXPECT_FALSE(ads().flagInterNetworkLoad);
    // 0.05 s falls short of the delay after a close, and the next 0.06 s brings the total to 0.11
    // s, past it.
    runtime.Step(0.05f);
    EXPECT_EQ(sdk().Count("LoadAd", SdkType::Interstitial), 1);
    runtime.Step(0.06f);
    EXPECT_EQ(sdk().Count("LoadAd", SdkType::Interstitial), 2) << "0.1 s after the close";

    // The second request is still unanswered here, so the flag would stay set and block later
    // loads if an error did not clear it.
    Plugin(SdkType::Interstitial, Define::SDK_AD_RESULT_ERROR);
    EXPECT_FALSE(ads().flagInterNetworkLoad) << "a failure frees the slot";
}

TEST_F(AdManagerTest, BannerShowAndHideReachTheScreenAsEvents) {
    AllowAds();
    // Taken before any banner, because the panel must come back to exactly this height once the
    // banner goes.
    const float laidOut = SelectLevel::Instance->bottomPanel->anchoredPosition.y;
    ads().ShowBanner();
    ads().ShowBanner();
    EXPECT_EQ(sdk().Count("LoadAndShowAd", SdkType::Banner), 2) << "on screen only once shown";
    EXPECT_TRUE(log.contains("开始显示Banner广告"));
    Plugin(SdkType::Banner, Define::SDK_AD_RESULT_SHOW);
    EXPECT_TRUE(AdManager::bannerShow);
    EXPECT_GT(SelectLevel::Instance->bottomPanel->anchoredPosition.y, laidOut)
        << "the level list makes room";
    // Now that the show result has set bannerShow, a further call is dropped and the request count
    // stays at 2.
    ads().ShowBanner();
    EXPECT_EQ(sdk().Count("LoadAndShowAd", SdkType::Banner), 2);

    ads().HideBanner();
    ads().HideBanner();
    EXPECT_EQ(sdk().Count("HideAd", SdkType::Banner), 1);
    EXPECT_FALSE(AdManager::bannerShow);
    EXPECT_EQ(SelectLevel::Instance->bottomPanel->anchoredPosition.y, laidOut);

    // A close and an error must each end a showing banner just as HideBanner does, which is why
    // the events below come in three show and hide pairs.
    Plugin(SdkType::Banner, Define::SDK_AD_RESULT_SHOW);
    Plugin(SdkType::Banner, Define::SDK_AD_RESULT_CLOSE);
    Plugin(SdkType::Banner, Define::SDK_AD_RESULT_SHOW);
    Plugin(SdkType::Banner, Define::SDK_AD_RESULT_ERROR);
    EXPECT_FALSE(AdManager::bannerShow);
    EXPECT_EQ(events.raised, (std::vector<int>{AdEvent::AD_Banner_Show, AdEvent::AD_Banner_Hide,
                                               AdEvent::AD_Banner_Show, AdEvent::AD_Banner_Hide,
                                               AdEvent::AD_Banner_Show, AdEvent::AD_Banner_Hide}));

    // No banner is on screen at this point, so the ban alone can be what holds back the request.
    StrategyManager::Instance().SetBan(true);
    ads().ShowBanner();
    EXPECT_EQ(sdk().Count("LoadAndShowAd", SdkType::Banner), 2) << "banned: nothing";
}

TEST_F(AdManagerTest, AFeedPopupShowsTheLoadedAdHidesTheBannerAndAsksAgainWhenItGoes) {
    AllowAds();
    // These settings make both scale factors 1.5, so the panel's height of 300 becomes 300 x 1.5 x
    // 1.5 = 675. Leaving out either factor would give 450 and fail the check.
    engine::Screen::SetOutputSize(1080, 2460);
    ScreenResolution::Ratio = 1.5f;
    ads().ShowBanner();
    Plugin(SdkType::Banner, Define::SDK_AD_RESULT_SHOW);
    ads().requestFeed(nullptr, nullptr);
    EXPECT_EQ(sdk().Count("LoadAd", SdkType::Feed), 0) << "no panel, no size, no request";

    engine::GameObject& pause = OpenPopup("prefabs/GamePause");
    ASSERT_EQ(sdk().Count("LoadAd", SdkType::Feed), 1) << "the panel asks when it appears";
    EXPECT_EQ(sdk().calls.back().extraParam, 300 * 1.5 * 1.5) << "height x canvas x screen";
    EXPECT_TRUE(log.contains("native height 675"));
    EXPECT_TRUE(ads().flagFeedLoading);
    EXPECT_FALSE(Visible("**/GamePause/drawPanel"));
    // The popup goes while its request is unanswered. The flag stays set, so closing it does not
    // send a second request.
    ResMgr::instance().Release(&pause);
    runtime.Step();
    EXPECT_EQ(sdk().Count("LoadAd", SdkType::Feed), 1) << "one request in flight";

    // The ad arrives with no popup open: it is kept as ready and shown by the next popup that
    // opens.
    Plugin(SdkType::Feed, Define::SDK_AD_RESULT_LOAD);
    EXPECT_TRUE(ads().FeedIsReady());
    EXPECT_FALSE(ads().flagFeedLoading);
    events.raised.clear();
    engine::GameObject& again = OpenPopup("prefabs/GamePause");
    EXPECT_EQ(sdk().Count("ShowAd", SdkType::Feed), 1);
    EXPECT_FALSE(AdManager::bannerShow) << "the feed takes the banner's place";
    EXPECT_EQ(events.raised, std::vector<int>{AdEvent::AD_Banner_Hide});

    // The banner was already hidden when the feed was shown, but this late result turns it on
    // again. That is why a second hide follows shortly after the feed appears.
    Plugin(SdkType::Banner, Define::SDK_AD_RESULT_SHOW);  // a banner that was still loading
    Plugin(SdkType::Feed, Define::SDK_AD_RESULT_SHOW);
    EXPECT_TRUE(ads().FeadIsShow());
    EXPECT_TRUE(Visible("**/GamePause/drawPanel"));
    EXPECT_TRUE(AdManager::bannerShow);
    runtime.Step(0.11f);
    EXPECT_FALSE(AdManager::bannerShow) << "hidden again 0.1 s after the feed shows";

    events.raised.clear();
    // Counted just before the popup closes, so the check below measures only the request that the
    // closing causes.
    const int loads = sdk().Count("LoadAd", SdkType::Feed);
    ResMgr::instance().Release(&again);
    runtime.Step();
    EXPECT_EQ(sdk().Count("HideAd", SdkType::Feed), 1);
    EXPECT_FALSE(ads().FeadIsShow());
    EXPECT_FALSE(ads().FeedIsReady());
    // The order matters: the shown feed is withdrawn before a new one is asked for.
    EXPECT_EQ(events.raised, (std::vector<int>{AdEvent::AD_Draw_Hide, AdEvent::AD_Draw_Request}));
    EXPECT_EQ(sdk().Count("LoadAd", SdkType::Feed), loads + 1) << "a new feed is asked for";
    EXPECT_EQ(sdk().Count("LoadAndShowAd", SdkType::Banner), 2) << "the banner asked for again";

    Plugin(SdkType::Feed, Define::SDK_AD_RESULT_CLOSE);
    // The last event before this was the request for a new feed, so finding a hide at the end
    // shows that the plug-in's own close raised one too.
    EXPECT_EQ(events.raised.back(), AdEvent::AD_Draw_Hide);
}

TEST_F(AdManagerTest, ARefusedVideoExplainsABanOrACoolDownWithItsSeconds) {
    AllowAds();
    struct Case {
        const char* what;
        bool ban;
        std::optional<AdCoolType> cool;
        const char* tip;
    };
    const Case cases[] = {
        {"banned", true, std::nullopt, "账号异常中，需要进行养号..."},
        {"limit cool-down", false, AdCoolType::Limit, "广告冷却中: 42s"},
        {"20001 cool-down", false, AdCoolType::Ad, "广告(20001)冷却中: 42s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set on every row, not just the banned one, since the ban from the first row would
        // otherwise hide the cool-down texts of the other two.
        StrategyManager::Instance().SetBan(c.ban);
        if (c.cool) {
            StrategyManager::Instance().SetCool(43, *c.cool);
            // The tip truncates the remaining time: 43 - 0.3 = 42.7 is shown as 42, where rounding
            // would give 43.
            runtime.StepFrames(3, 0.1f);  // 42.7 s left
        }
        EXPECT_FALSE(ads().showRewarded());
        runtime.Step();
        EXPECT_EQ(TipText(), c.tip);
        EXPECT_TRUE(sdk().Requests().empty());
        ASSERT_TRUE(driver.Click("**/TipsBg/content/btn_close"));
        EXPECT_FALSE(TipOpen());
        // Ends the row's cool-down so that it cannot colour the next row.
        EndCoolDown();
    }
}

TEST_F(AdManagerTest, AVideoLoadFailureCoolsDownOn20001ReportsItAndOpensItsTip) {
    AccountServer server;
    AllowAds();
    BindAccount(server);
    // The server fails every report, so the 20001 report has to end up counted by the retry
    // service.
    server.SetHandler([](const AccountServer::Query&) {
        return std::optional<AccountServer::Answer>(AccountServer::Answer{500, "down"});
    });
    ASSERT_TRUE(ads().showRewarded());
    EXPECT_TRUE(log.contains("showRewarded real"));
    EXPECT_EQ(sdk().calls.back().jsonData,
              StrategyManager::Instance().GetStrategy(StrategyType::RewardVideo));
    // The code is the part after the last underscore: "99_99_20001" is handled as 20001, in the
    // tip, the log and the choice to cool down.
    Plugin(SdkType::RewardVideo, Define::SDK_AD_RESULT_ERROR, "99_99_20001", "no fill");

    EXPECT_EQ(TipText(), "激励广告加载失败 错误码：20001") << "the level list's own tip";
    EXPECT_EQ(ads().ADErrorTip, "激励广告加载失败20001");
    EXPECT_TRUE(log.contains("激励广告加载失败: 20001 - no fill"));
    EXPECT_TRUE(log.contains("_rewarded failed to load "));
    EXPECT_FALSE(ads().flagRVNetworkLoad);
    // 4 is the rewarded video's bit in the error mask; the mask is full at 15, when splash, banner
    // and feed have failed as well.
    EXPECT_EQ(ads().adErrorFlag, 4);
    const StrategyManager& strategy = StrategyManager::Instance();
    EXPECT_TRUE(strategy.IsAdCool());
    EXPECT_EQ(strategy.AdCoolType(), AdCoolType::Ad);
    EXPECT_EQ(strategy.AdCoolTime(), 60) << "the team variant's";
    EXPECT_EQ(StoredInt(PrefsDefine::AppAdCoolTime), 60);

    // The report is sent asynchronously, so the test steps until the failed attempt has been
    // counted before it looks at the request.
    ASSERT_TRUE(StepUntil([] { return RetryService::Instance().m_retryData.retry20001Num == 1; }));
    const auto sent = server.Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].at("action"), "5");
    EXPECT_EQ(sent[0].at("account"), "player-7");
    EXPECT_EQ(sent[0].at("channelId"),
              std::to_string(Velkor::Framework::SDK::AnySDK::Instance().GetChannelId()));

    // Plugin's cache result clears the tip text; another code starts no cool-down.
    Plugin(SdkType::RewardVideo, Define::SDK_AD_RESULT_CACHE);
    EXPECT_EQ(ads().ADErrorTip, "");
    // Without this the cool-down from 20001 would still be running, and the check that 40020
    // starts none would fail.
    EndCoolDown();
    Plugin(SdkType::RewardVideo, Define::SDK_AD_RESULT_ERROR, "40020", "timeout");
    EXPECT_EQ(ads().ADErrorTip, "激励广告加载失败40020");
    EXPECT_FALSE(StrategyManager::Instance().IsAdCool());
    EXPECT_EQ(server.RequestCount(), 1);

    SetOffline(true);
    // A plain code without underscores is recognised as well, and the offline variant waits 600 s
    // where the team variant waits 60.
    Plugin(SdkType::RewardVideo, Define::SDK_AD_RESULT_ERROR, "20001", "no fill");
    EXPECT_EQ(StrategyManager::Instance().AdCoolTime(), 600) << "the offline variant's";
}

TEST_F(AdManagerTest, LoadErrorsOfAllFourKindsBanTheAccountWithOneReport) {
    AccountServer server;
    AllowAds();
    BindAccount(server);
    server.SetHandler([](const AccountServer::Query&) {
        return std::optional<AccountServer::Answer>(AccountServer::Answer{200, R"({"code":1})"});
    });
    Plugin(SdkType::Splash, Define::SDK_AD_RESULT_ERROR);
    Plugin(SdkType::Banner, Define::SDK_AD_RESULT_ERROR);
    Plugin(SdkType::Interstitial, Define::SDK_AD_RESULT_ERROR);  // has no bit
    Plugin(SdkType::RewardVideo, Define::SDK_AD_RESULT_ERROR, "40020");
    // Three of the four bits are set by now; neither a ban nor a report may come before the last
    // one.
    EXPECT_EQ(server.RequestCount(), 0);
    EXPECT_FALSE(StrategyManager::Instance().IsBan());

    // The feed's bit completes the mask at 15, and with an account bound that triggers the ban.
    Plugin(SdkType::Feed, Define::SDK_AD_RESULT_ERROR);
    EXPECT_EQ(ads().adErrorFlag, 15);
    EXPECT_TRUE(StrategyManager::Instance().IsBan());
    EXPECT_FALSE(StrategyManager::Instance().AdEnable());
    const auto stored = Velkor::Framework::Update::UpdateBindAccountData::Parse(
        Stored(PrefsDefine::AppBindAccountData));
    // The ban is also written to the stored account data, as state 2.
    ASSERT_TRUE(stored && stored->account);
    EXPECT_EQ(stored->account->state, 2);

    // Refused by the backend: handed to the retry service.
    ASSERT_TRUE(StepUntil([] { return RetryService::Instance().m_retryData.retryBanNum == 1; }));
    ASSERT_EQ(server.RequestCount(), 1);
    EXPECT_EQ(server.Requests()[0].at("action"), "3");
    EXPECT_EQ(server.Requests()[0].at("account"), "player-7");

    // Banned: nothing is asked for any more, so no error comes to report again.
    ads().ShowBanner();
    EXPECT_FALSE(ads().ShowSplash());
    EXPECT_FALSE(ads().showRewarded());
    // The list covers the whole test: the errors above were sent without any request, and the
    // three calls just made added none.
    EXPECT_TRUE(sdk().calls.empty());
}

TEST_F(AdManagerTest, LoadErrorsWithoutAnAccountBanNothing) {
    AllowAds();
    // The same four errors fill the mask, but there is no bound account to ban, so ads stay
    // enabled.
    for (SdkType type : {SdkType::Splash, SdkType::Banner, SdkType::RewardVideo, SdkType::Feed})
        Plugin(type, Define::SDK_AD_RESULT_ERROR);
    EXPECT_EQ(ads().adErrorFlag, 15);
    EXPECT_FALSE(StrategyManager::Instance().IsBan());
    EXPECT_TRUE(StrategyManager::Instance().AdEnable());
}

TEST_F(AdManagerTest, TheRewardIsHandedOutOnceAtTheCloseAndOnlyAfterItsCode) {
    AccountServer server;
    AllowAds(3);
    BindAccount(server);
    const auto score = RewardedVideoRequest::Of(RewardedVideoRequest::Purpose::Score);
    const int before = Score();

    ASSERT_TRUE(ads().showRewarded(score));
    Plugin(SdkType::RewardVideo, Define::SDK_AD_RESULT_CLOSE);
    EXPECT_EQ(Score(), before) << "a close alone gives nothing";
    EXPECT_EQ(StrategyManager::Instance().m_nLeftRVTimes, 3);

    ASSERT_TRUE(ads().showRewarded(score));
    // The reward code sets BVerify and takes one video off the allowance at once, 3 to 2; the
    // score is paid only when the close finds BVerify set.
    Plugin(SdkType::RewardVideo, Define::SDK_AD_RESULT_REWARD);
    EXPECT_TRUE(ads().BVerify);
    EXPECT_EQ(Score(), before) << "the reward waits for the close";
    EXPECT_EQ(StrategyManager::Instance().m_nLeftRVTimes, 2);
    EXPECT_TRUE(log.contains("_rewarded video GIVING REWARD to user "));
    Plugin(SdkType::RewardVideo, Define::SDK_AD_RESULT_CLOSE);
    EXPECT_EQ(Score(), before + SelectLevel::kScoreVideoReward);
    EXPECT_FALSE(ads().BVerify);
    // The first close cleared BVerify, so a repeated one finds nothing to pay.
    Plugin(SdkType::RewardVideo, Define::SDK_AD_RESULT_CLOSE);
    EXPECT_EQ(Score(), before + SelectLevel::kScoreVideoReward) << "once";

    ASSERT_TRUE(StepUntil([&] { return server.RequestCount() == 1; }));
    EXPECT_EQ(server.Requests()[0].at("action"), "4") << "the view is reported";
    // Gives the server's answer a few frames to arrive; a failed report would then have raised the
    // retry count.
    runtime.StepFrames(5);
    EXPECT_EQ(RetryService::Instance().m_retryData.retryViewAdNum, 0) << "delivered";
}

// Some plug-ins send a close after the error of a video that was showing.
TEST_F(AdManagerTest, ACloseAfterAVideosErrorDoesItsBookkeepingOnceAndGrantsNothing) {
    AllowAds(3);
    GameData::instance().isNextOrScore = true;  // the level list's score video
    const int before = Score();
    // Counts over the whole test, as analytics are not cleared here, so a second bookkeeping would
    // show as 2.
    const auto showEnds = [&] {
        return std::count(analytics().begin(), analytics().end(), Label("AdShowEnd", "激励视频"));
    };
    ASSERT_TRUE(ads().showRewarded());
    Plugin(SdkType::RewardVideo, Define::SDK_AD_RESULT_SHOW);
    ASSERT_EQ(engine::Time::timeScale(), 0);
    Plugin(SdkType::RewardVideo, Define::SDK_AD_RESULT_ERROR, "40020", "show failed");
    EXPECT_EQ(engine::Time::timeScale(), 1) << "the game goes on at once";
    EXPECT_EQ(showEnds(), 0);

    // A reward code that follows the error is ignored: the allowance stays at 3 and the close pays
    // nothing.
    Plugin(SdkType::RewardVideo, Define::SDK_AD_RESULT_REWARD);
    Plugin(SdkType::RewardVideo, Define::SDK_AD_RESULT_CLOSE);
    EXPECT_EQ(showEnds(), 1) << "the close's own bookkeeping";
    Plugin(SdkType::RewardVideo, Define::SDK_AD_RESULT_CLOSE);
    EXPECT_EQ(showEnds(), 1) << "once";
    EXPECT_EQ(Score(), before) << "nothing granted";
    EXPECT_EQ(StrategyManager::Instance().m_nLeftRVTimes, 3);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(ads().showRewarded()) << "the next video may be asked for";
}

TEST_F(AdManagerTest, AGatedLevelsRewardCodeDoesNotPayForTheNextVideoClosedEarly) {
    AllowAds(3);
    GameData& data = GameData::instance();
    // The reward code takes one video off the allowance, but the close has no level to enter, so
    // the reward is left without a taker.
    data._bADLevel = true;  // no level item waits: the close enters nothing
    ASSERT_TRUE(ads().showRewarded());
    Plugin(SdkType::RewardVideo, Define::SDK_AD_RESULT_REWARD);
    Plugin(SdkType::RewardVideo, Define::SDK_AD_RESULT_CLOSE);
    data._bADLevel = false;

    data.isNextOrScore = true;
    const int before = Score();
    ASSERT_TRUE(ads().showRewarded());
    // No reward code came for this video; a BVerify still set from the gated one would wrongly pay
    // the score here.
    Plugin(SdkType::RewardVideo, Define::SDK_AD_RESULT_CLOSE);
    EXPECT_EQ(Score(), before) << "this video was closed before its reward";
    EXPECT_EQ(StrategyManager::Instance().m_nLeftRVTimes, 2);
}

TEST_F(AdManagerTest, AnEarlyCloseInTheOfflineVariantCoolsDownForTheRestOfTheInterval) {
    AccountServer server;
    SetOffline(true);
    AllowAds();
    BindAccount(server);
    ASSERT_TRUE(ads().showRewarded());
    // Moves the recorded start back instead of waiting. The 59 s left fit an interval of 90 s: 90
    // - 30.5 = 59.5, truncated.
    ads().timeRVNetworkLoad -= std::chrono::milliseconds(30500);  // played 30.5 s
    Plugin(SdkType::RewardVideo, Define::SDK_AD_RESULT_CLOSE);
    EXPECT_TRUE(StrategyManager::Instance().IsAdCool());
    EXPECT_EQ(StrategyManager::Instance().AdCoolType(), AdCoolType::Limit);
    EXPECT_EQ(StrategyManager::Instance().AdCoolTime(), 59);

    // A running cool-down would refuse the next request before the longer play could be tried.
    EndCoolDown();
    ASSERT_TRUE(ads().showRewarded());
    ads().timeRVNetworkLoad -= std::chrono::seconds(95);
    Plugin(SdkType::RewardVideo, Define::SDK_AD_RESULT_CLOSE);
    EXPECT_FALSE(StrategyManager::Instance().IsAdCool()) << "played past the interval";
}

TEST_F(AdManagerTest, AnEarlyCloseInTheTeamVariantStartsNoCoolDown) {
    AllowAds();
    ASSERT_TRUE(ads().showRewarded());
    EXPECT_FALSE(ads().showRewarded()) << "one request in flight";
    Plugin(SdkType::RewardVideo, Define::SDK_AD_RESULT_CLOSE);
    EXPECT_FALSE(StrategyManager::Instance().IsAdCool());
    EXPECT_TRUE(ads().showRewarded()) << "the close frees the slot";
}

TEST_F(AdManagerTest, ABuildWithoutAnAdPartRefusesEveryRequest) {
    AllowAds();
    Velkor::Framework::SDK::AnySDK::Instance().GetSDK()->AdSDK.reset();
    EXPECT_FALSE(ads().showRewarded());
    // A flag left set would make later requests look as if a video were already in flight.
    EXPECT_FALSE(ads().flagRVNetworkLoad) << "nothing waits for an answer that cannot come";
    EXPECT_FALSE(ads().ShowSplash());
    ads().ShowBanner();
    EXPECT_TRUE(log.contains("showRewarded refused: this build has no ad part"));
}

TEST_F(AdManagerTest, GoingToTheBackgroundOrQuittingStoresTheCloseDate) {
    // Removes any date stored earlier, so that what is read back can only come from the pause.
    PrefsDataManager::DeleteData(PrefsDefine::AppLastCloseDate);
    runtime.engine().SetPaused(true);
    const auto paused = LocalDateTime::Parse(Stored(PrefsDefine::AppLastCloseDate));
    ASSERT_TRUE(paused);
    EXPECT_LT(std::chrono::abs(LocalDateTime::Now() - *paused), std::chrono::seconds(5));

    // Deleted again while still paused, so that a date written on resuming would be noticed.
    PrefsDataManager::DeleteData(PrefsDefine::AppLastCloseDate);
    runtime.engine().SetPaused(false);
    EXPECT_EQ(Stored(PrefsDefine::AppLastCloseDate), "") << "not when it comes back";
    runtime.engine().NotifyQuit();
    EXPECT_TRUE(LocalDateTime::Parse(Stored(PrefsDefine::AppLastCloseDate)));
}

}  // namespace
