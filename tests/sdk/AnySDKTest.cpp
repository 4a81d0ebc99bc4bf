/*
 * Checks the SDK facade as the process-wide instance with the standalone parts, and as a local
 * object whose parts are missing, silent or recording. Events raised by login and logout are
 * caught by a recorder that has to exist before the call under test. Where order matters, the
 * parts and the recorder write into one shared journal, so a single list shows who acted first.
 * The builder and the director also have tests of their own that leave the facade out.
 */
#include "framework/sdk/AnySDK.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/sdk/IAdSDK.h"
#include "framework/sdk/IChannelSDK.h"
#include "framework/sdk/ISDKBuilder.h"
#include "framework/sdk/IUserSDK.h"
#include "framework/sdk/SDK.h"
#include "framework/sdk/SDKDirector.h"
#include "framework/sdk/StandaloneSDKBuilder.h"
#include "tests/sdk/SdkTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using sdk_test::MakeResult;
using sdk_test::RecordingLogSDK;
using sdk_test::SdkEventRecorder;
using testing::ElementsAre;
using testing::IsEmpty;
using Velkor::Framework::SDK::AnySDK;
using Velkor::Framework::SDK::SDK;
using Velkor::Framework::SDK::SDKDirector;
using Velkor::Framework::SDK::StandaloneSDKBuilder;
using SdkType = Velkor::Framework::SDK::AnySDKDefine::SdkType;
namespace Interface = Velkor::Framework::Interface;
constexpr std::int32_t kLogin = sdk_test::UIEventDefine::NormalEvent::SDK_LOGIN;
constexpr std::int32_t kLogout = sdk_test::UIEventDefine::NormalEvent::SDK_LOGOUT;

// The process-wide facade, built afresh by this build's builder for each test.
class StandaloneFacadeTest : public testing::Test {
protected:
    // Both singletons outlive a test. Without this, a login or a replaced part would still be
    // there when the next test asks for the instance.
    ~StandaloneFacadeTest() override {
        AnySDK::Instance().Dispose();
        sdk_test::UIEventManager::Instance().Dispose();
    }
    // Looks the instance up on each call instead of keeping a reference, so it still works after a
    // test has disposed the facade halfway through, as the login test does.
    AnySDK& facade() { return AnySDK::Instance(); }

    // No DeviceMono in these tests: the builder says so in the log.
    testing_support::LogCapture log;
};

TEST_F(StandaloneFacadeTest, AnswersAsTheStandaloneChannelAndAccount) {
    EXPECT_EQ(facade().GetChannelId(), 34);
    EXPECT_EQ(facade().GetChannelName(), "Standalone");
    // The facade turns a part's missing text into the empty text, so these comparisons hold
    // whether the part answers "" or nothing. The sub-channel below is the exception and keeps the
    // difference.
    EXPECT_EQ(facade().GetChannelAppId(), "");
    EXPECT_EQ(facade().GetChannelCustomParams(), "");
    EXPECT_EQ(facade().GetUid(), "1");
    EXPECT_EQ(facade().GetSid(), "1");
    EXPECT_EQ(facade().GetChannelLoginParams(), "");
    EXPECT_EQ(facade().GetSubChannel(), std::nullopt) << "no log part: no text, not the empty text";
}

TEST_F(StandaloneFacadeTest, AdsCrashReportsAndAnalyticsDoNothing) {
    SdkEventRecorder events;
    // The standalone build does have an ad part, so the empty recorder at the end says that these
    // calls raise no event before they return, not that they found no part to go to.
    facade().LoadAd(SdkType::RewardVideo, "{}", 1);
    facade().ShowAd(SdkType::Banner);
    facade().HideAd(SdkType::Banner);
    facade().LoadAndShowAd(SdkType::Splash, "{}", 0);
    // This build has no crash part, so nothing acts on quitProgram. Reaching the checks below
    // shows that the process goes on.
    facade().ReportException(1, "E", "reason", "at x", /*quitProgram=*/true);
    facade().SetUserUniqueID("1");
    facade().AdShowEnd("a", "b", "c", "d");
    facade().SetLogLevel(0);
    facade().ShowAgreementWithLicence();
    facade().ShowAgreementWithPrivacy();
    EXPECT_THAT(events.seen, IsEmpty());
    EXPECT_EQ(facade().GetChannelId(), 34) << "the facade is still in working order";
}

TEST_F(StandaloneFacadeTest, LoginRaisesItsSuccessBeforeReturning) {
    using LoginCall = void (AnySDK::*)();
    // Both ways of logging in must behave alike, so each runs through the same checks on a facade
    // of its own.
    for (LoginCall login : {&AnySDK::Login, &AnySDK::LoginWithoutRealnameAuth}) {
        SdkEventRecorder events;
        EXPECT_FALSE(facade().IsLogin());
        (facade().*login)();
        // Stops the test on a wrong count, because the lines below index the first event. No frame
        // runs between the call and this check, so a login that finished later would fail here.
        ASSERT_EQ(events.seen.size(), 1u);
        EXPECT_EQ(events.seen[0].eventType, kLogin);
        EXPECT_EQ(events.seen[0].record,
                  MakeResult(SdkType::UserLogin, 0, "0", "offical Login Success"));
        // The handler must run on the caller's own thread, not merely before the call returns.
        EXPECT_EQ(events.seen[0].thread, std::this_thread::get_id());
        EXPECT_TRUE(facade().IsLogin());
        // Drops the logged-in facade so that the next pass starts logged out; otherwise its first
        // IsLogin check would fail.
        facade().Dispose();
    }
}

TEST_F(StandaloneFacadeTest, LogoutRaisesItsSuccessAndEndsTheLogin) {
    facade().Login();
    // Created after the login, so the login's event is not counted and the first entry is the
    // logout's.
    SdkEventRecorder events;
    facade().Logout();
    ASSERT_EQ(events.seen.size(), 1u);
    EXPECT_EQ(events.seen[0].eventType, kLogout);
    // A logout carries the same UserLogin type as a login. The event type and the message tell the
    // two apart.
    EXPECT_EQ(events.seen[0].record,
              MakeResult(SdkType::UserLogin, 0, "0", "offical Logout Success"));
    EXPECT_FALSE(facade().IsLogin());
}

TEST_F(StandaloneFacadeTest, LoginSetsTheAnalyticsUserIdAfterItsEvent) {
    std::vector<std::string> journal;
    // The standalone builder leaves the log part empty, so the test puts one in. It writes to the
    // same journal as the recorder, which makes the order between the two visible.
    facade().GetSDK()->LogSDK = std::make_unique<RecordingLogSDK>(journal);
    SdkEventRecorder events;
    events.journal = &journal;
    facade().Login();
    facade().Logout();
    // Login gives "event" and then "uuid 1", the 1 being the standalone uid. Logout adds its event
    // alone and does not set the user id again.
    EXPECT_THAT(journal, ElementsAre("event", "uuid 1", "event"));
}

TEST(StandaloneSDKBuilderTest, FillsSDKChannelAccountAndTheDesktopAdPartAndLeavesTheRestEmpty) {
    testing_support::LogCapture log;
    StandaloneSDKBuilder builder;
    SDKDirector::Construct(builder);
    // Ownership moves to the caller here, which is why a second GetSDK further down gives null.
    std::unique_ptr<SDK> holder = builder.GetSDK();
    ASSERT_TRUE(holder);
    EXPECT_TRUE(holder->SDKSDK);
    EXPECT_TRUE(holder->ChannelSDK);
    EXPECT_TRUE(holder->UserSDK);
    EXPECT_FALSE(holder->LogSDK);
    EXPECT_TRUE(holder->AdSDK) << "the desktop edition grants videos after its card";
    EXPECT_FALSE(holder->CrashLogSDK);
    EXPECT_EQ(builder.GetSDK(), nullptr) << "the holder was handed over";
    EXPECT_TRUE(StandaloneSDKBuilder::SplashOwed()) << "no DeviceMono to tell yet";
}

TEST(SDKDirectorTest, RunsTheBuildStepsInTheirOrder) {
    struct Builder final : Interface::ISDKBuilder {
        std::vector<std::string> steps;
        void BuildSDK() override { steps.push_back("SDK"); }
        void BuildChannelSDK() override { steps.push_back("Channel"); }
        void BuildUserSDK() override { steps.push_back("User"); }
        void BuildLogSDK() override { steps.push_back("Log"); }
        void BuildAdSDK() override { steps.push_back("Ad"); }
        void BuildCrashLogSDK() override { steps.push_back("CrashLog"); }
        // Null is enough, because the test looks at the recorded steps and never asks for a
        // holder.
        std::unique_ptr<SDK> GetSDK() override { return nullptr; }
    } builder;
    SDKDirector::Construct(builder);
    EXPECT_THAT(builder.steps, ElementsAre("SDK", "Channel", "User", "Log", "Ad", "CrashLog"));
}

// Parts that know nothing: every text is "no text".
struct SilentChannel final : Interface::IChannelSDK {
    // Neither the standalone id 34 nor the default -1, so a 7 coming out of the facade must have
    // come from this part.
    std::int32_t GetChannelId() override { return 7; }
    std::optional<std::string> GetChannelAppId() override { return std::nullopt; }
    std::optional<std::string> GetChannelName() override { return std::nullopt; }
    std::optional<std::string> GetChannelCustomParams() override { return std::nullopt; }
};
struct SilentUser final : Interface::IUserSDK {
    void Login() override {}
    void LoginWithoutRealnameAuth() override {}
    void Logout() override {}
    // The facade answers false when it has no user part, so true shows that this part was asked.
    bool IsLogin() override { return true; }
    std::optional<std::string> GetSid() override { return std::nullopt; }
    void SaveSid(const std::string&) override {}
    std::optional<std::string> GetUid() override { return std::nullopt; }
    void SaveUid(const std::string&) override {}
    std::optional<std::string> GetChannelLoginParams() override { return std::nullopt; }
    void ShowAgreementWithLicence() override {}
    void ShowAgreementWithPrivacy() override {}
};
struct RecordingAd final : Interface::IAdSDK {
    // A reference to the test's own vector, which has to outlive the part. The test declares its
    // journal before the facade for that reason.
    std::vector<std::string>& journal;
    explicit RecordingAd(std::vector<std::string>& j) : journal(j) {}
    void LoadAd(SdkType t, const std::string& json, std::int32_t extra) override {
        // Writes the arguments in parameter order and the ad type as its number, so a swapped or
        // changed argument alters the line.
        journal.push_back("load " + std::to_string(static_cast<int>(t)) + " " + json + " " +
                          std::to_string(extra));
    }
    void HideAd(SdkType t) override {
        journal.push_back("hide " + std::to_string(static_cast<int>(t)));
    }
    void ShowAd(SdkType t) override {
        journal.push_back("show " + std::to_string(static_cast<int>(t)));
    }
    void LoadAndShowAd(SdkType t, const std::string& json, std::int32_t extra) override {
        journal.push_back("loadshow " + std::to_string(static_cast<int>(t)) + " " + json + " " +
                          std::to_string(extra));
    }
};

TEST(AnySDKWithoutParts, AnswersTheDefaults) {
    // Two kinds of absence that need separate null checks: no holder at all, and a holder in which
    // no part is set.
    AnySDK noHolder(nullptr);
    AnySDK emptyHolder(std::make_unique<SDK>());
    for (AnySDK* facade : {&noHolder, &emptyHolder}) {
        SCOPED_TRACE(facade == &noHolder ? "no holder" : "empty holder");
        SdkEventRecorder events;
        EXPECT_EQ(facade->GetChannelId(), -1);
        EXPECT_EQ(facade->GetUid(), "");
        EXPECT_EQ(facade->GetSid(), "");
        EXPECT_EQ(facade->GetChannelName(), "");
        EXPECT_EQ(facade->GetChannelLoginParams(), "");
        EXPECT_FALSE(facade->IsLogin());
        EXPECT_EQ(facade->GetSubChannel(), std::nullopt);
        facade->Login();
        facade->Logout();
        facade->LoadAndShowAd(SdkType::RewardVideo, "{}", 0);
        facade->OnEventPurchase("a", "b", "c", 1, "d", "e", 2, true);
        facade->ReportException(0, "", "", "", false);
        // With nobody to carry it out, even the request to exit comes back, and the check below
        // still runs.
        facade->ExitGame();
        EXPECT_THAT(events.seen, IsEmpty());
        // There is no fixture here to clean up, so each pass drops the event bus itself.
        sdk_test::UIEventManager::Instance().Dispose();
    }
}

TEST(AnySDKWithParts, APartsNoTextIsTheEmptyTextExceptForTheSubChannel) {
    std::vector<std::string> journal;
    auto holder = std::make_unique<SDK>();
    holder->ChannelSDK = std::make_unique<SilentChannel>();
    holder->UserSDK = std::make_unique<SilentUser>();
    holder->LogSDK = std::make_unique<RecordingLogSDK>(journal);
    AnySDK facade(std::move(holder));
    EXPECT_EQ(facade.GetUid(), "");
    EXPECT_EQ(facade.GetSid(), "");
    EXPECT_EQ(facade.GetChannelLoginParams(), "");
    EXPECT_EQ(facade.GetChannelAppId(), "");
    EXPECT_EQ(facade.GetChannelName(), "");
    EXPECT_EQ(facade.GetChannelCustomParams(), "");
    EXPECT_EQ(facade.GetChannelId(), 7);
    EXPECT_TRUE(facade.IsLogin());
    EXPECT_EQ(facade.GetSubChannel(), std::nullopt);

    AnySDK withSubChannel(std::make_unique<SDK>());
    // The second argument is the sub-channel the recording part answers with. The part above was
    // made without it and gave no text.
    withSubChannel.GetSDK()->LogSDK = std::make_unique<RecordingLogSDK>(journal, "");
    EXPECT_EQ(withSubChannel.GetSubChannel(), std::optional<std::string>(""))
        << "an empty sub-channel is a text";
}

TEST(AnySDKWithParts, PassesArgumentsOnInTheirOrder) {
    std::vector<std::string> journal;
    AnySDK facade(std::make_unique<SDK>());
    facade.GetSDK()->LogSDK = std::make_unique<RecordingLogSDK>(journal);
    facade.GetSDK()->AdSDK = std::make_unique<RecordingAd>(journal);

    facade.LoadAd(SdkType::RewardVideo, R"({"a":1})", 3);
    facade.LoadAndShowAd(SdkType::Feed, "s", -1);
    facade.ShowAd(SdkType::Interstitial);
    facade.HideAd(SdkType::Banner);
    // The two numbers and the texts all differ, so arguments passed on in the wrong order cannot
    // go unnoticed.
    facade.OnEventPurchase("type", "name", "id", 2, "channel", "coin", 60, false);
    facade.AdButtonClick("RewardVideo", "hint", "3");
    facade.AdShow("Banner", "bottom", "1");
    facade.AdShowEnd("RewardVideo", "hint", "3", "close");
    facade.OnEventRegister("wechat", true);
    facade.OnGameAddiction("age", "{}");
    // Ad types appear as numbers: RewardVideo 25, Interstitial 26, Banner 28, Feed 29. Flags
    // appear as 0 or 1. "show 26" is ShowAd reaching the ad part, while "show Banner bottom 1" is
    // AdShow reaching the log part.
    EXPECT_THAT(journal,
                ElementsAre(R"(load 25 {"a":1} 3)", "loadshow 29 s -1", "show 26", "hide 28",
                            "purchase type name id 2 channel coin 60 0", "click RewardVideo hint 3",
                            "show Banner bottom 1", "end RewardVideo hint 3 close",
                            "register wechat 1", "addiction age {}"));
}

}  // namespace
