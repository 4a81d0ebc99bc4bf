// The ad strategy: the plug-in's strategy text, registration and activation,
// the limits on requests, the daily allowance, cool-downs that survive
// restarts and the banner budget of the offline variant.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>

#include "ads/DemoAds.h"
#include "ads/LocalDateTime.h"
#include "backend/InviationCode.h"
#include "engine/core/Application.h"
#include "engine/platform/PrefsStore.h"
#include "tests/ads/AdTestSupport.h"

namespace {

using namespace ad_test;
using std::chrono::seconds;
using Velkor::Framework::Update::InviationCode;

// GetStrategy splits the slot text at each comma and keeps every piece, so "945, ,,946" gives four
// suppliers: 945, a space, the empty text and 946. The index runs from 1 over all of them, empty
// ones included, and the single rule's sort lists the same numbers. The interval is passed through
// unchanged.
TEST(StrategyWireTest, SlotsBecomeOneRuleAndOneSupplierPerSpotInTheirOrder) {
    // Two commas in a row leave an empty spot between them; nothing is trimmed.
    const StrategyConfig config =
        StrategyManager::GetStrategy("reward", "5001", "csj", "945, ,,946", 30000);
    EXPECT_EQ(config.ToString(),
              R"({"rules":[{"tag":"reward","sort":[1,2,3,4],"percent":100}],"suppliers":[)"
              R"({"tag":"csj","adspotId":"945","appId":"5001","index":1,"interval":30000},)"
              R"({"tag":"csj","adspotId":" ","appId":"5001","index":2,"interval":30000},)"
              R"({"tag":"csj","adspotId":"","appId":"5001","index":3,"interval":30000},)"
              R"({"tag":"csj","adspotId":"946","appId":"5001","index":4,"interval":30000}]})");
}

// The strategy is a singleton that takes its cool-down from the preferences store when it is made.
// Tests therefore write the store first, call Restart and look at the new instance, or register
// and activate an invitation and ask which kinds of ad may be requested.
class StrategyManagerTest : public AdTest {
protected:
    static StrategyManager& strategy() { return StrategyManager::Instance(); }
    // The limits bound the daily draw of rewarded videos, so the default 0 and 0 draws none. The
    // one reward slot is there so that a rewarded video strategy can exist at all.
    static InviationCode Code(const char* code, int lower = 0, int upper = 0) {
        InviationCode record;
        record.invitationCode = code;
        record.lowerLimit = lower;
        record.upperLimit = upper;
        record.rewardVideoSlots = "r1";
        return record;
    }
    // A new start of the process: the strategy is made again from the store.
    static void Restart() {
        // Dispose drops the instance and the next call makes a new one. Anything the new start
        // should find has to be in the store before this.
        strategy().Dispose();
        strategy();
    }
    // Writes the three entries from which a cool-down is restored: the seconds left, its type and
    // the date the app was closed.
    static void StoreCoolDown(int secondsLeft, AdCoolType type, std::optional<std::string> closed) {
        PrefsDataManager::WriteData(PrefsDefine::AppAdCoolTime, secondsLeft);
        PrefsDataManager::WriteData(PrefsDefine::AppAdCoolType, static_cast<int>(type));
        // Without a date the entry is deleted rather than left, or the date of an earlier case
        // would still count.
        if (closed)
            PrefsDataManager::WriteData(PrefsDefine::AppLastCloseDate, *closed);
        else
            PrefsDataManager::DeleteData(PrefsDefine::AppLastCloseDate);
    }
    // A negative number gives a moment in the future: Ago(-300) is five minutes ahead.
    static std::string Ago(int s) {
        return LocalDateTime::ToJson(LocalDateTime::Now() - seconds(s));
    }
};

TEST_F(StrategyManagerTest, AnInvitationGetsAStrategyForEachKindWithSlotsAndTheBannerInterval) {
    InviationCode record;
    record.invitationCode = "INV1";
    record.appID = "5001";
    record.bannerSlots = "b1";
    record.feedSlots = "f1,f2";
    record.rewardVideoSlots = "r1";
    record.interSlots = "";  // empty: no interstitials
    // The two variants get different intervals so that the result shows which one was used. They
    // are in seconds here and in milliseconds in the strategy: 25 becomes 25000.
    LoadScene::gameUpdateData.bannerInterval = 25;
    LoadScene::gameUpdateData.bannerIntervalOffline = 40;
    strategy().AddInvitation(record);
    strategy().SetActiveInvitation(std::string("INV1"));
    strategy().SetAdEnable(true);
    // With no video left the rewarded kind would have no strategy, and the loop below would fail
    // on it.
    strategy().m_nLeftRVTimes = 1;

    const struct {
        StrategyType type;
        const char* tag;
        const char* spots;
    } present[] = {{StrategyType::Banner, "banner", "b1"},
                   {StrategyType::Feed, "feed", "f1|f2"},
                   {StrategyType::RewardVideo, "reward", "r1"}};
    for (const auto& kind : present) {
        SCOPED_TRACE(kind.tag);
        ASSERT_TRUE(strategy().HasStrategy(kind.type));
        const auto json = nlohmann::json::parse(strategy().GetStrategy(kind.type));
        EXPECT_EQ(json["rules"][0]["tag"], kind.tag);
        // Joining the spots with a bar checks their number and order together: "f1,f2" must come
        // back as "f1|f2".
        std::string spots;
        for (const auto& supplier : json["suppliers"]) {
            spots += (spots.empty() ? "" : "|") + supplier["adspotId"].get<std::string>();
            EXPECT_EQ(supplier["tag"], "") << "no appType: the empty text";
            EXPECT_EQ(supplier["appId"], "5001");
            EXPECT_EQ(supplier["interval"], 25000) << "the team variant's interval, in ms";
        }
        EXPECT_EQ(spots, kind.spots);
    }
    // Interstitial slots were given as an empty text and splash slots not at all; either way the
    // kind gets no strategy.
    EXPECT_FALSE(strategy().HasStrategy(StrategyType::Interstitial));
    EXPECT_FALSE(strategy().HasStrategy(StrategyType::Splash));

    SetOffline(true);
    // The record is registered and activated again after the switch, so that its strategy is built
    // with the offline interval.
    strategy().AddInvitation(record);
    strategy().SetActiveInvitation(std::string("INV1"));
    const auto json = nlohmann::json::parse(strategy().GetStrategy(StrategyType::Banner));
    EXPECT_EQ(json["suppliers"][0]["interval"], 40000) << "the offline variant's own";
}

TEST_F(StrategyManagerTest, ActivationCopiesTheCodeOrTheFirstRegisteredOrNothing) {
    // zeta is registered first although it sorts after alpha, so falling back to it proves the
    // order of registration is kept and not that of the names.
    strategy().AddInvitation(Code("zeta", 1, 1));
    strategy().AddInvitation(Code("alpha", 2, 2));
    const struct {
        std::optional<std::string> asked;
        const char* active;
    } cases[] = {{"alpha", "alpha"}, {"unknown", "zeta"}, {std::nullopt, "zeta"}};
    for (const auto& c : cases) {
        strategy().SetActiveInvitation(c.asked);
        EXPECT_EQ(strategy().m_activeInvitationData.invitationCode, c.active);
    }

    // Re-registering replaces in place; the active copy changes only when
    // the code is activated again.
    strategy().SetActiveInvitation(std::string("alpha"));
    strategy().AddInvitation(Code("alpha", 7, 9));
    // The active record is a copy: it still has 2 while the registered one already has 7.
    EXPECT_EQ(strategy().m_activeInvitationData.lowerLimit, 2);
    EXPECT_EQ(strategy().GetInvitation("alpha").lowerLimit, 7);
    strategy().SetActiveInvitation(std::string("alpha"));
    EXPECT_EQ(strategy().m_activeInvitationData.lowerLimit, 7);
    // Replacing alpha did not move it in the order, and an unknown code still falls back to zeta.
    strategy().SetActiveInvitation(std::string("unknown"));
    EXPECT_EQ(strategy().m_activeInvitationData.invitationCode, "zeta") << "still first";

    strategy().ClearInvitations();
    // With nothing registered there is no fallback. Activation then empties the active record
    // instead of keeping zeta from before.
    strategy().SetActiveInvitation(std::string("alpha"));
    EXPECT_EQ(strategy().m_activeInvitationData.invitationCode, "");
    EXPECT_TRUE(strategy().m_activeInvitationData.strategys.empty());
}

TEST_F(StrategyManagerTest, TheBanTheSwitchTheAllowanceAndCoolDownsDecideWhatMayBeRequested) {
    struct Case {
        const char* what;
        bool ban, enable;
        int left;
        bool cool;
        bool video, banner;
    };
    // Each row after the first changes one thing. A ban or the switch stops every kind, while a
    // spent allowance or a cool-down stops rewarded videos only.
    const Case cases[] = {
        {"all allowed", false, true, 2, false, true, true},
        {"banned", true, true, 2, false, false, false},
        {"ads off", false, false, 2, false, false, false},
        {"no videos left", false, true, 0, false, false, true},
        {"cooling", false, true, 2, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case begins with a new instance, so that a ban or a cool-down set in one row does
        // not decide the next.
        strategy().Dispose();
        AllowAds(c.left);
        strategy().SetBan(c.ban);
        strategy().SetAdEnable(c.enable);
        if (c.cool)
            strategy().SetCool(30, AdCoolType::Limit);
        EXPECT_EQ(strategy().HasStrategy(StrategyType::RewardVideo), c.video);
        // RewardAdEnable does not take the ban into account: in the banned row it is true while
        // HasStrategy is false. A caller that must respect the ban has to ask HasStrategy.
        EXPECT_EQ(strategy().RewardAdEnable(), c.enable && c.left > 0 && !c.cool);
        for (StrategyType other : {StrategyType::Banner, StrategyType::Interstitial,
                                   StrategyType::Splash, StrategyType::Feed})
            EXPECT_EQ(strategy().HasStrategy(other), c.banner);
    }
}

TEST_F(StrategyManagerTest, ADrawIsOneOfTheLimitsInclusiveAndNeverNegative) {
    struct Case {
        int lower, upper;
        std::set<int> possible;
    };
    // Both ends can be drawn, so 3 and 5 allow 3, 4 and 5. Limits that are upside down give the
    // lower one, here 5, and a range below zero gives 0.
    const Case cases[] = {{3, 5, {3, 4, 5}},
                          {0, 0, {0}},
                          {5, 3, {5}},  // upside down: the lower limit
                          {-3, -1, {0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lower) + ".." + std::to_string(c.upper));
        strategy().AddInvitation(Code("range", c.lower, c.upper));
        strategy().SetActiveInvitation(std::string("range"));
        std::set<int> drawn;
        // If the draws are even, the chance that 300 of them miss one of three values is about 3 *
        // (2/3)^300, so a complete set can be expected each time.
        for (int i = 0; i < 300; ++i) {
            // The argument forces a draw. Without it the second call would find today's date
            // stored and keep the number it has.
            strategy().RefreshLimitTimes(true);
            drawn.insert(strategy().m_nLeftRVTimes);
        }
        EXPECT_EQ(drawn, c.possible);
        // The drawn number is written as well, or a restart on the same day would not find it.
        EXPECT_EQ(StoredInt(PrefsDefine::AppRVLeftTimes), strategy().m_nLeftRVTimes);
    }
}

TEST_F(StrategyManagerTest, TheDailyRefreshDrawsOnAFirstStartANewDayOrANewBindingOnly) {
    const std::string today = LocalDateTime::NowJson();
    const std::string yesterday =
        LocalDateTime::ToJson(LocalDateTime::Now() - std::chrono::hours(24));
    const std::string tomorrow =
        LocalDateTime::ToJson(LocalDateTime::Now() + std::chrono::hours(24));
    const std::string aYearAhead =
        LocalDateTime::ToJson(LocalDateTime::Now() + std::chrono::hours(24 * 365));
    struct Case {
        const char* what;
        std::optional<std::string> lastRefresh;
        std::optional<int> stored;
        std::string line;
        bool dateRewritten;
    };
    // A stored -1 stands for a new binding: it draws even on the same day, but leaves the date as
    // it was. A stored day that differs from today, whether earlier or later, counts as a new day.
    const Case cases[] = {
        {"first start", std::nullopt, std::nullopt,
         "RefreshLimitTimes isCrossDay:true, RV Left Times:4, invitation code:daily", true},
        {"same day", today, 2,
         "RefreshLimitTimes isCrossDay:false, RV Left Times:2, invitation code:daily", false},
        {"same day, new binding", today, -1, "New Device, RV Left Times:4, invitation code:daily",
         false},
        {"a later day", yesterday, 1,
         "RefreshLimitTimes isCrossDay:true, RV Left Times:4, invitation code:daily", true},
        // A refresh on a clock set a year ahead must not hold the allowance back for a year.
        {"a stored day ahead (the clock was set back)", aYearAhead, 0,
         "RefreshLimitTimes isCrossDay:true, RV Left Times:4, invitation code:daily", true},
        {"a stored day ahead by one", tomorrow, 0,
         "RefreshLimitTimes isCrossDay:true, RV Left Times:4, invitation code:daily", true},
    };
    // Equal limits make the draw certain. A 4 in the log line therefore means a new draw, and the
    // 2 of the same-day case means the stored number was kept.
    strategy().AddInvitation(Code("daily", 4, 4));
    strategy().SetActiveInvitation(std::string("daily"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        // Both entries are removed because the case before wrote them; a first start is the case
        // in which neither exists.
        PrefsDataManager::DeleteData(PrefsDefine::AppLastDate);
        PrefsDataManager::DeleteData(PrefsDefine::AppRVLeftTimes);
        if (c.lastRefresh)
            PrefsDataManager::WriteData(PrefsDefine::AppLastDate, *c.lastRefresh);
        if (c.stored)
            PrefsDataManager::WriteData(PrefsDefine::AppRVLeftTimes, *c.stored);

        strategy().RefreshLimitTimes();
        EXPECT_TRUE(log.contains(c.line));
        const std::string date = Stored(PrefsDefine::AppLastDate);
        if (c.dateRewritten) {
            ASSERT_TRUE(LocalDateTime::Parse(date));
            // The days are compared and not the texts, since the exact moment of the refresh is
            // not known to the test.
            EXPECT_EQ(LocalDateTime::LocalDay(*LocalDateTime::Parse(date)),
                      LocalDateTime::LocalDay(LocalDateTime::Now()));
        } else {
            // Only cases that store a date expect it to be left alone, so lastRefresh holds a
            // value here.
            EXPECT_EQ(date, *c.lastRefresh);
        }
    }
}

TEST_F(StrategyManagerTest, AnEarnedVideoTakesOneOfTodaysAllowanceAndNoneAtZero) {
    AllowAds(1);
    strategy().ConsumeRVTime();
    EXPECT_EQ(strategy().m_nLeftRVTimes, 0);
    // The fallback -5 differs from every count expected here, so a missing entry cannot pass for a
    // stored 0.
    EXPECT_EQ(StoredInt(PrefsDefine::AppRVLeftTimes, -5), 0);
    // On disk at once: a kill right after the video does not give it back.
    {
        // A second store opened on the same folder reads what is on disk, not what the first one
        // holds in memory.
        engine::PrefsStore onDisk(engine::Application::persistentDataPath());
        EXPECT_EQ(onDisk.GetInt(PrefsDefine::AppRVLeftTimes, -5), 0);
    }
    EXPECT_TRUE(log.contains("RV Consume And Left Times is 0, invitation code:all-kinds"));
    // Cleared so that the missing line below speaks for the second call alone, which must neither
    // log nor go below zero.
    log.clear();
    strategy().ConsumeRVTime();
    EXPECT_EQ(strategy().m_nLeftRVTimes, 0);
    EXPECT_FALSE(log.contains("RV Consume"));
}

TEST_F(StrategyManagerTest, ACoolDownCountsTheTimeTheAppWasClosedAgainstIt) {
    struct Case {
        const char* what;
        std::optional<std::string> closed;
        bool cooling;
        float left;
    };
    // The time closed is taken off the stored 60 seconds: 45 leaves 15, and 70 leaves -10, which
    // ends the cool-down. A date that is missing, unreadable or in the future takes nothing off;
    // counting 300 seconds ahead as negative time would make it 360.
    const Case cases[] = {
        {"closed 45 s", Ago(45), true, 15},
        {"closed 70 s", Ago(70), false, -10},
        {"no close date", std::nullopt, true, 60},
        {"unreadable close date", std::string("\"soon\""), true, 60},
        {"close date ahead (clock set back)", Ago(-300), true, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreCoolDown(60, AdCoolType::Ad, c.closed);
        Restart();
        EXPECT_EQ(strategy().IsAdCool(), c.cooling);
        // The close dates were worked out when the table was built, so a little real time has
        // passed; one second of tolerance covers it.
        EXPECT_NEAR(strategy().m_fAdCoolTime, c.left, 1.0f);
        EXPECT_EQ(strategy().AdCoolType(), c.cooling ? AdCoolType::Ad : AdCoolType::None);
    }
}

// A cool-down that ran out while the game was closed is cleared where it
// is stored: quitting again (a fresh close date) does not bring it back.
TEST_F(StrategyManagerTest, ACoolDownThatEndedWhileClosedStaysEndedAfterTheNextQuit) {
    // 600 seconds were left and the game was closed for 700, so the cool-down ran out about 100
    // seconds ago.
    StoreCoolDown(600, AdCoolType::Ad, Ago(700));
    Restart();
    EXPECT_FALSE(strategy().IsAdCool());
    // The remainder may be stored as a negative number, so the check allows anything up to zero.
    EXPECT_LE(StoredInt(PrefsDefine::AppAdCoolTime, -1), 0);
    EXPECT_EQ(StoredInt(PrefsDefine::AppAdCoolType, -1), static_cast<int>(AdCoolType::None));
    // If the 600 were still stored, a close date 9 seconds back would leave 591 and start the
    // cool-down again.
    PrefsDataManager::WriteData(PrefsDefine::AppLastCloseDate, Ago(9));
    Restart();
    EXPECT_FALSE(strategy().IsAdCool());
    EXPECT_EQ(strategy().AdCoolType(), AdCoolType::None);
    EXPECT_LE(strategy().AdCoolTime(), 0);
}

TEST_F(StrategyManagerTest, ACoolDownRunsInUnpausedFramesAndEndsBackAtNone) {
    AllowAds();
    strategy().SetCool(2, AdCoolType::Ad);
    // Set by hand so that the test can see the end of the cool-down empty it.
    ads().ADErrorTip = "激励广告加载失败20001";
    ASSERT_TRUE(strategy().IsAdCool());
    EXPECT_FALSE(strategy().HasStrategy(StrategyType::RewardVideo));

    engine::Time::setTimeScale(0);  // a video playing
    runtime.StepFrames(10, 0.5f);
    EXPECT_EQ(strategy().AdCoolTime(), 2) << "the game clock stands still";
    engine::Time::setTimeScale(1);

    // 2 - 1.25 leaves 0.75 seconds. AdCoolTime and the stored entry both show 0 by now, yet the
    // cool-down is still on, so a displayed 0 must not be taken for its end.
    runtime.Step(1.25f);
    EXPECT_EQ(strategy().AdCoolTime(), 0);
    EXPECT_EQ(StoredInt(PrefsDefine::AppAdCoolTime, -1), 0) << "whole seconds, toward zero";
    EXPECT_TRUE(strategy().IsAdCool());
    // 0.75 - 1 falls below zero, and only this ends it: the type returns to None, the tip is
    // emptied and rewarded videos may be requested again.
    runtime.Step(1.0f);
    EXPECT_FALSE(strategy().IsAdCool());
    EXPECT_EQ(strategy().AdCoolType(), AdCoolType::None);
    EXPECT_EQ(ads().ADErrorTip, "");
    EXPECT_TRUE(strategy().HasStrategy(StrategyType::RewardVideo));

    Restart();
    EXPECT_FALSE(strategy().IsAdCool()) << "an ended cool-down stays ended";
}

TEST_F(StrategyManagerTest, TheOfflineBannerBudgetRunsDownWithAppTimeAndHidesTheBanner) {
    strategy().InitBannerLife();
    EXPECT_EQ(strategy().m_bannerLife, 0) << "the team variant keeps no budget";

    SetOffline(true);
    AllowAds();
    strategy().InitBannerLife();
    EXPECT_EQ(strategy().m_bannerLife, 1800) << "the default when none is stored";
    ads().ShowBanner();
    // The banner counts as shown once the plug-in reports it, not when ShowBanner is called.
    Plugin(SdkType::Banner, Define::SDK_AD_RESULT_SHOW);
    ASSERT_TRUE(AdManager::bannerShow);

    // 1799 of 1800 seconds are used, so one is left, in the store as well, and the banner stays
    // until the next frame takes it.
    runtime.StepFrames(1799, 1.0f);
    EXPECT_TRUE(AdManager::bannerShow);
    EXPECT_EQ(StoredInt(PrefsDefine::AppBannerLife), 1);
    runtime.Step(1.0f);
    EXPECT_FALSE(AdManager::bannerShow) << "1800 s of app time used up";
    EXPECT_EQ(sdk().Count("HideAd", SdkType::Banner), 1);
    EXPECT_FALSE(strategy().AdBannerEnable());
    ads().ShowBanner();
    // The one load counted here is from the first ShowBanner; the second call must not reach the
    // plug-in.
    EXPECT_EQ(sdk().Count("LoadAndShowAd", SdkType::Banner), 1) << "no budget, no banner";

    strategy().ResetBannerLife();
    EXPECT_EQ(strategy().m_bannerLife, 1800) << "without an account record";
    AccountServer server;
    BindAccount(server);
    // The same call as before now gives 1200, because an account record is bound and its own value
    // takes the place of the default.
    strategy().ResetBannerLife();
    EXPECT_EQ(strategy().m_bannerLife, 1200) << "the account's bannerLife";
}

TEST_F(StrategyManagerTest, TheRewardedVideoIntervalIsTheAccountsOrNinety) {
    // No account is bound yet, so this is the default; the 45 set below replaces it.
    EXPECT_EQ(StrategyManager::GetRVInterval(), 90);
    AccountServer server;
    BindAccount(server);
    LoadScene::gameUpdateAccountData->rvInterval = 45;
    EXPECT_EQ(StrategyManager::GetRVInterval(), 45);
    // This depends on the variant: off for the team variant, on for the offline one, with the
    // account unchanged.
    EXPECT_FALSE(StrategyManager::IsCoolEnable());
    SetOffline(true);
    EXPECT_TRUE(StrategyManager::IsCoolEnable());
}

TEST_F(StrategyManagerTest, WithoutABackendTheLocalConfigurationStandsInAtTheDailyRefresh) {
    StrategyManager::UseLocalInvitation(DemoAds::LocalInvitation());
    strategy().SetAdEnable(false);  // what start-up decides without a backend
    // The refresh does more than draw here: with no invitation registered it activates the local
    // one and turns ads back on, undoing the switch set just above.
    strategy().RefreshLimitTimes();
    EXPECT_EQ(strategy().m_activeInvitationData.invitationCode, DemoAds::kLocalCode);
    EXPECT_TRUE(strategy().AdEnable());
    // The local limits may allow several values, so the draw is checked against the range and not
    // against one number.
    EXPECT_GE(strategy().m_nLeftRVTimes, DemoAds::kLowerLimit);
    EXPECT_LE(strategy().m_nLeftRVTimes, DemoAds::kUpperLimit);
    EXPECT_TRUE(strategy().HasStrategy(StrategyType::RewardVideo));
    EXPECT_TRUE(strategy().HasStrategy(StrategyType::Banner));
    EXPECT_FALSE(strategy().HasStrategy(StrategyType::Splash)) << "the boot waits for no splash";

    // A backend's configuration wins.
    strategy().Dispose();
    // The local configuration has not been withdrawn at this point, so this shows that a
    // registered invitation takes precedence over it.
    strategy().AddInvitation(Code("backend", 1, 1));
    strategy().SetActiveInvitation(std::string("backend"));
    strategy().RefreshLimitTimes();
    EXPECT_EQ(strategy().m_activeInvitationData.invitationCode, "backend");
    // The local configuration was set through a static call and not on one instance, so it is
    // withdrawn here rather than left for a later test.
    StrategyManager::UseLocalInvitation(std::nullopt);
}

TEST(LocalDateTimeTest, StoredDatesAreIsoWithTheLocalOffsetAndReadBackInEveryCommonForm) {
    const LocalDateTime::TimePoint now = LocalDateTime::Now();
    const std::string stored = LocalDateTime::ToJson(now);
    // Two quotes, 19 characters of date and time, a dot, 7 digits of fraction and 6 of offset make
    // 35. The positions checked below follow from this, the opening quote being position 0.
    ASSERT_EQ(stored.size(), 35u) << stored;
    EXPECT_EQ(stored.front(), '"');
    EXPECT_EQ(stored[11], 'T');
    EXPECT_EQ(stored[20], '.');
    EXPECT_TRUE(stored[28] == '+' || stored[28] == '-') << stored;
    const auto back = LocalDateTime::Parse(stored);
    ASSERT_TRUE(back);
    // Seven digits of fraction are steps of 100 nanoseconds, so the round trip may lose a little,
    // but less than a microsecond.
    EXPECT_LT(std::chrono::abs(*back - now), std::chrono::microseconds(1));

    using std::chrono::sys_days;
    using namespace std::chrono_literals;
    // The forms below all name this moment: 20:00 at +08:00 is 12:00 UTC, and 07:30 at -04:30 is
    // as well, with half a second added in the last one.
    const auto noonUtc = sys_days{2024y / 6 / 1} + 12h;
    // The quotes around the text and the colon within the offset may each be left out.
    const struct {
        const char* text;
        LocalDateTime::TimePoint moment;
    } forms[] = {
        {R"("2024-06-01T12:00:00Z")", noonUtc},
        {R"("2024-06-01T20:00:00+08:00")", noonUtc},
        {"2024-06-01T20:00:00+0800", noonUtc},
        {R"("2024-06-01T07:30:00.5-04:30")", noonUtc + 500ms},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.text);
        const auto read = LocalDateTime::Parse(form.text);
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, form.moment);
    }
    // Among these are a thirteenth month, a date without a time, an offset with a single digit,
    // text after the end and a dot with no digits. Each must be refused as a whole, not read as
    // far as it goes.
    for (const char* bad :
         {"", "\"\"", "yesterday", "2024-13-01T00:00:00", "2024-06-01", "2024-06-01T08:30:00+8",
          "2024-06-01T08:30:00Zjunk", "2024-06-01T08:30:00."})
        EXPECT_FALSE(LocalDateTime::Parse(bad)) << bad;
}

}  // namespace
