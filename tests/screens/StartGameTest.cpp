// The start screen with its consent popup, document popups and login,
// pressed through the EventSystem against an account part that answers as
// scripted.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AdManager.h"
#include "ads/LocalDateTime.h"
#include "ads/RetryService.h"
#include "ads/StrategyManager.h"
#include "core/ConfigTable.h"
#include "core/VolumeSave.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/device/PrefsDataManager.h"
#include "framework/device/PrefsDefine.h"
#include "framework/event/UIEventDefine.h"
#include "framework/event/UIEventManager.h"
#include "framework/sdk/AnySDK.h"
#include "framework/sdk/AnySDKDefine.h"
#include "framework/sdk/AnySDKMono.h"
#include "framework/sdk/IUserSDK.h"
#include "framework/sdk/SDK.h"
#include "screens/DocumentText.h"
#include "screens/FirstAgreement.h"
#include "screens/LoadScene.h"
#include "screens/ScreenRegistration.h"
#include "screens/StartGame.h"
#include "shell/SoundMgr.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/StorageFolder.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using Velkor::Framework::Device::PrefsDataManager;
using Velkor::Framework::Device::PrefsDefine;
using Velkor::Framework::Event::UIEventDefine;
using Velkor::Framework::Event::UIEventManager;
using Velkor::Framework::SDK::AnySDK;
using Velkor::Framework::SDK::AnySDKDefine;

// These tests follow consent and login from the start screen to the level list. A press on start
// calls the account through AnySDK; its answer comes back as JSON through AnySDKMono, and the
// screen then moves on or tries again. Two stores decide what the next start does: the settings
// file keeps the volumes and the consent, the preferences keep the automatic login and the daily
// video allowance. A test that starts the game several times must reset whatever it does not mean
// to carry over. The last tests check the document popups and how their long texts are cut.
constexpr const char* kStart = "StartGame/controls/btn_StartGame";
constexpr const char* kToggle = "StartGame/controls/Toggle";
// The leading ** matches the popup wherever it hangs, so the path does not depend on its parent.
constexpr const char* kConsent = "**/FirstAgreement";
constexpr const char* kTip = "**/TipsBg";

// The player's account as the SDK reports it: each login call is recorded
// and answered at once, as the standalone account does, with the next
// scripted code (success once the script has run out).
class ScriptedAccount final : public Velkor::Framework::Interface::IUserSDK {
public:
    // Taken from the front, one per login call: with {1, 1} the first two calls fail and the third
    // succeeds.
    std::vector<int> codes;
    // Method names in call order, the two document requests included.
    std::vector<std::string> calls;

    void Login() override { answer("Login"); }
    void LoginWithoutRealnameAuth() override { answer("LoginWithoutRealnameAuth"); }
    void Logout() override {}
    // Stays false even after a successful answer, so the screen can learn of a login only from the
    // result message.
    bool IsLogin() override { return false; }
    std::optional<std::string> GetSid() override { return std::string(); }
    void SaveSid(const std::string&) override {}
    std::optional<std::string> GetUid() override { return std::string("7"); }
    void SaveUid(const std::string&) override {}
    std::optional<std::string> GetChannelLoginParams() override { return std::string(); }
    void ShowAgreementWithLicence() override { calls.emplace_back("ShowAgreementWithLicence"); }
    void ShowAgreementWithPrivacy() override { calls.emplace_back("ShowAgreementWithPrivacy"); }

    // The prefix covers both login calls and leaves the ShowAgreement ones out.
    int logins() const {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const std::string& c) {
            return c.starts_with("Login");
        }));
    }

private:
    // Answers before the login call returns, so the result is handled while the caller is still
    // inside that call. The call is recorded and its code removed before the answer goes out; a
    // login started from within the answer would therefore take the next code.
    void answer(const char* call) {
        calls.emplace_back(call);
        const int code = codes.empty() ? 0 : codes.front();
        if (!codes.empty())
            codes.erase(codes.begin());
        // Zero means success. Any other code is sent in both code fields with an error text, which
        // the retry test finds in the log as "1-network down".
        const nlohmann::json message = {
            {"code", code}, {"sdkCode", code}, {"sdkMsg", code == 0 ? "ok" : "network down"}};
        Velkor::Framework::SDK::AnySDKMono::Receiver().onLoginResult(message.dump());
    }
};

// A fresh data folder and preferences, the settings file as the test wants
// it, the framework's singletons new, and the scripted account in the SDK.
class StartGameTest : public ui_test::DriverTest {
protected:
    static void SetUpTestSuite() {
        DriverTest::SetUpTestSuite();
        RegisterScreenComponents();
        testing_support::StorageFolder();
    }

    StartGameTest() {
        // Preferences still open on the old path are closed before the path moves to this test's
        // own folder.
        engine::Platform::Shutdown();
        engine::Application::SetPersistentDataPath(prefsFolder.str());
        engine::AudioSettings audio;
        audio.headless = true;
        engine::Platform::SetAudioSettings(audio);
        removeVolumeFile();
        // HasInstance avoids creating a singleton just to dispose of it. Dropping the old ones
        // keeps their state out of this test.
        if (StrategyManager::HasInstance())
            StrategyManager::Instance().Dispose();
        if (RetryService::HasInstance())
            RetryService::Instance().Dispose();
        if (AnySDK::HasInstance())
            AnySDK::Instance().Dispose();
        // Static members outlive scenes and singletons, so they are put back by hand.
        LoadScene::AutoLoginWithRealName = false;
        AdManager::flagInit = false;
        auto scripted = std::make_unique<ScriptedAccount>();
        // Ownership passes to the SDK on the next line. The raw pointer is kept to script and
        // inspect the account and must not be used once AnySDK has been disposed of.
        account = scripted.get();
        // Instance() builds a new SDK here, as an old one was disposed of above; an account
        // installed before that would have been lost with it.
        AnySDK::Instance().GetSDK()->UserSDK = std::move(scripted);
    }
    ~StartGameTest() override {
        AnySDK::Instance().Dispose();
        removeVolumeFile();
        engine::Platform::Shutdown();
        engine::Application::SetPersistentDataPath("");
    }

    // The settings file is the whole program's: a first start has none.
    static void removeVolumeFile() {
        std::error_code ignored;
        std::filesystem::remove(ConfigTable::instance().volumePath, ignored);
    }
    // The consent is read back as VolumeSave::bNoFirst, the third value in the comparisons below.
    static void writeVolume(float music, float sound, bool consent) {
        ASSERT_TRUE(ConfigTable::instance().setVol(music, sound, consent));
    }
    static VolumeSave saved() { return ConfigTable::instance().LoadVolume(); }

    // What the boot scene does before it hands over: the sound manager
    // starts from the settings file; then the start scene opens.
    void openStart() {
        SoundMgr::instance().init();
        ASSERT_TRUE(runtime.LoadScene("StartGame"));
        // screen() dereferences Instance without a check, so a scene that did not set it is
        // reported here.
        ASSERT_TRUE(StartGame::Instance);
    }

    StartGame& screen() { return *StartGame::Instance; }
    std::string activeScene() const { return engine::SceneManager::GetActiveScene().name(); }
    bool ticked() { return component<engine::Toggle>(kToggle).isOn(); }
    bool present(const char* path) { return engine::HeadlessDriver::Find(path) != nullptr; }
    // Counts lines whose whole message equals the text, for checks that something is logged
    // exactly once or once per try.
    int logged(const std::string& text) {
        int n = 0;
        for (const auto& line : log.lines())
            n += line.message == text ? 1 : 0;
        return n;
    }

    platform_test::TempFolder prefsFolder;
    ScriptedAccount* account = nullptr;
};

TEST_F(StartGameTest, FirstStartAsksForConsentPlaysMusicAndDoesNotLogIn) {
    openStart();
    // Gives an automatic login time to show itself, if one were started.
    runtime.StepFrames(3);

    ASSERT_TRUE(present(kConsent));
    EXPECT_EQ(screen()._addObj.get(), &object(kConsent)) << "held in the screen's popup slot";
    EXPECT_FALSE(ticked());
    EXPECT_FALSE(screen().bAgree);
    const engine::Ref<engine::AudioSource>& music = SoundMgr::instance().musicSre;
    ASSERT_TRUE(music);
    EXPECT_EQ(music->gameObject().name(), "Sounds/bg");
    EXPECT_TRUE(music->loop());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(account->logins(), 0);
    EXPECT_FALSE(screen().UserLogining);
    EXPECT_EQ(activeScene(), "StartGame");
}

TEST_F(StartGameTest, AgreeTicksTheBoxStoresConsentAndThenStartLogsInToTheLevelList) {
    writeVolume(0, 1, false);  // music switched off earlier
    // The manager is in place before the start scene opens; the login then sets
    // AdManager::flagInit and logs the start of the ad module.
    engine::GameObject::Create("AdManager").AddComponent<AdManager>();
    openStart();

    ASSERT_TRUE(driver.Click(std::string(kConsent) + "/content/btn_Agree"));
    EXPECT_TRUE(ticked());
    EXPECT_TRUE(screen().bAgree);
    // Only the consent changes: the music volume of 0 stays 0 and is not replaced by a default.
    EXPECT_EQ(saved(), (VolumeSave{0, 1, true})) << "consent stored with the volumes in force";
    EXPECT_FALSE(present(kConsent));
    EXPECT_EQ(account->logins(), 0) << "agreeing does not log in";

    ASSERT_TRUE(driver.Click(kStart));
    EXPECT_EQ(account->calls, std::vector<std::string>{"LoginWithoutRealnameAuth"});
    // This preference makes later starts log in without a press.
    EXPECT_EQ(PrefsDataManager::ReadInt(PrefsDefine::AutoLogin, 0), 1);
    EXPECT_TRUE(log.contains("Login Finished"));
    // A new preferences folder holds no date, and that counts as a new day.
    EXPECT_TRUE(log.contains("RefreshLimitTimes isCrossDay:true"));
    EXPECT_FALSE(PrefsDataManager::ReadString(PrefsDefine::AppLastDate, "").empty());
    EXPECT_TRUE(RetryService::Instance().m_bInit);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
    EXPECT_TRUE(AdManager::flagInit);
    EXPECT_EQ(logged("ads module initialized"), 1);

    runtime.StepFrames(2);
    EXPECT_EQ(activeScene(), "SelectLevel");
    EXPECT_FALSE(StartGame::Instance);

    // AutoLogin is now 1, so this start logs in by itself. The log is not cleared in between, so a
    // second initialization would raise the count below to 2.
    ASSERT_TRUE(runtime.LoadScene("StartGame"));
    runtime.StepFrames(3);
    EXPECT_EQ(logged("ads module initialized"), 1) << "the ad module starts once per process";
}

// The stored form of a local date-time some days from now, with this
// machine's UTC offset.
std::string StoredDate(int daysFromNow) {
    // 0 gives the present moment and -1 the same time yesterday, written by the same conversion
    // class the game uses.
    return LocalDateTime::ToJson(LocalDateTime::Now() + std::chrono::hours(24 * daysFromNow));
}

TEST_F(StartGameTest, TheLoginRefreshesTheDailyVideoAllowanceOnANewDayOnly) {
    struct Case {
        const char* what;
        std::optional<std::string> lastRefresh;
        std::optional<int> videosLeft;
        const char* line;
        bool dateRewritten;
    };
    // A date from today keeps the 3 videos, while yesterday's date logs 0 and has today stored in
    // its place. A missing date and one that cannot be read both count as a new day. On the same
    // day a missing allowance is told apart from a stored number by its own log line.
    const Case cases[] = {
        {"first login", std::nullopt, std::nullopt, "RefreshLimitTimes isCrossDay:true", true},
        {"same day", StoredDate(0), 3, "RefreshLimitTimes isCrossDay:false, RV Left Times:3",
         false},
        {"same day, no allowance drawn yet", StoredDate(0), std::nullopt,
         "New Device, RV Left Times:0", false},
        {"a later day", StoredDate(-1), 3, "RefreshLimitTimes isCrossDay:true, RV Left Times:0",
         true},
        {"unreadable date", std::string("yesterday"), 3, "RefreshLimitTimes isCrossDay:true", true},
    };
    writeVolume(1, 1, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        // An allowance held in memory from the previous case would otherwise hide the one in the
        // preferences.
        StrategyManager::Instance().Dispose();
        // The previous case's login has set this; left in place, openStart would log in before the
        // click.
        PrefsDataManager::DeleteData(PrefsDefine::AutoLogin);
        PrefsDataManager::DeleteData(PrefsDefine::AppLastDate);
        PrefsDataManager::DeleteData(PrefsDefine::AppRVLeftTimes);
        // Absent is an input of its own, so a key is written only where the case has a value.
        if (c.lastRefresh)
            PrefsDataManager::WriteData(PrefsDefine::AppLastDate, *c.lastRefresh);
        if (c.videosLeft)
            PrefsDataManager::WriteData(PrefsDefine::AppRVLeftTimes, *c.videosLeft);
        openStart();

        ASSERT_TRUE(driver.Click(kStart));
        EXPECT_TRUE(log.contains(c.line));
        const std::string stored = PrefsDataManager::ReadString(PrefsDefine::AppLastDate, "");
        // Only the first 12 characters are compared, because the end of the stamp moves on between
        // the login and this line. A date that must stay is compared in full, which shows that it
        // was not written again.
        if (c.dateRewritten)
            EXPECT_EQ(stored.substr(0, 12), StoredDate(0).substr(0, 12)) << "today is stored";
        else
            EXPECT_EQ(stored, *c.lastRefresh);
    }
}

TEST_F(StartGameTest, RefusingOrClosingLeavesTheBoxUntickedAndTheStartButtonAsksForConsent) {
    for (const char* button : {"btn_Refuse", "btn_close"}) {
        SCOPED_TRACE(button);
        // The previous round ends with a ticked box and stored consent, which would keep the popup
        // from opening.
        removeVolumeFile();
        openStart();
        removeVolumeFile();  // so that the refusal is seen to be written

        ASSERT_TRUE(driver.Click(std::string(kConsent) + "/content/" + button));
        EXPECT_FALSE(present(kConsent));
        EXPECT_FALSE(ticked());
        EXPECT_FALSE(screen().bAgree);
        // The file was removed after the start, so its presence proves that the button wrote it;
        // the values alone would not.
        ASSERT_TRUE(std::filesystem::exists(ConfigTable::instance().volumePath));
        EXPECT_EQ(saved(), (VolumeSave{1, 1, false}));
        EXPECT_EQ(activeScene(), "StartGame");

        // Asked again at every press; both of the tip's buttons close it,
        // though no video can be had before login.
        for (const char* close : {"/content/normal/btn_ok", "/content/btn_close"}) {
            ASSERT_TRUE(driver.Click(kStart));
            ASSERT_TRUE(present(kTip));
            EXPECT_EQ(textAt(std::string(kTip) + "/content/lab"), "请仔细阅读并同意用户协议");
            EXPECT_EQ(textAt(std::string(kTip) + "/content/tittle"), "提示");
            ASSERT_TRUE(driver.Click(std::string(kTip) + close));
            EXPECT_FALSE(present(kTip));
        }
        EXPECT_EQ(account->logins(), 0);

        // Ticking the box by hand stores the same consent as the popup's agree button.
        ASSERT_TRUE(driver.Click(kToggle));
        EXPECT_TRUE(ticked()) << "the box can still be ticked later";
        EXPECT_TRUE(saved().bNoFirst);
    }
}

TEST_F(StartGameTest, ConsentGivenEarlierTicksTheBoxAndEachTickIsStored) {
    writeVolume(1, 0, true);
    openStart();
    EXPECT_FALSE(present(kConsent));
    EXPECT_TRUE(ticked());
    EXPECT_TRUE(screen().bAgree);

    // The first press unticks and the second ticks; both write the file with the volumes 1 and 0
    // unchanged.
    ASSERT_TRUE(driver.Click(kToggle));
    EXPECT_FALSE(screen().bAgree);
    EXPECT_EQ(saved(), (VolumeSave{1, 0, false}));
    ASSERT_TRUE(driver.Click(kToggle));
    EXPECT_EQ(saved(), (VolumeSave{1, 0, true}));
}

TEST_F(StartGameTest, AfterOneLoginEveryLaterStartLogsInByItself) {
    writeVolume(1, 1, true);
    openStart();
    ASSERT_TRUE(driver.Click(kStart));
    runtime.StepFrames(2);
    ASSERT_EQ(activeScene(), "SelectLevel");

    struct Case {
        const char* what;
        bool consent;  // as stored when the game starts again
    };
    for (const Case c : {Case{"consent kept", true}, Case{"consent withdrawn", false}}) {
        SCOPED_TRACE(c.what);
        writeVolume(1, 1, c.consent);
        engine::Platform::Shutdown();  // the app quits: preferences saved and closed
        account->calls.clear();
        if (RetryService::HasInstance())
            RetryService::Instance().Dispose();

        openStart();
        runtime.StepFrames(3);
        if (!c.consent) {
            EXPECT_EQ(account->logins(), 0) << "nothing after the consent popup runs without it";
            EXPECT_TRUE(present(kConsent));
            EXPECT_FALSE(RetryService::HasInstance()) << "no ad or retry service started";
            EXPECT_EQ(activeScene(), "StartGame");
            ASSERT_TRUE(driver.Click(std::string(kConsent) + "/content/btn_Agree"));
        }
        EXPECT_EQ(account->logins(), 1) << "no press needed";
        runtime.StepFrames(2);
        EXPECT_EQ(activeScene(), "SelectLevel");
    }
}

TEST_F(StartGameTest, AFailedLoginIsTriedAgainTwoHundredthsOfASecondLater) {
    writeVolume(1, 1, true);
    // Two failures, then success, because an empty script answers 0.
    account->codes = {1, 1};
    openStart();
    // One frame of 0.015 s is shorter than the wait of 0.02 s and two frames, 0.03 s, are longer,
    // so each retry falls on the second frame after a failure. The click itself spends one of
    // them, which is why the first retry needs one more Step and the second needs two.
    runtime.setFrameTime(0.015f);

    ASSERT_TRUE(driver.Click(kStart));
    EXPECT_EQ(account->logins(), 1);
    EXPECT_TRUE(log.contains("OnSDKLogin:1-network down"));
    EXPECT_TRUE(log.contains("Login Failed:network down"));
    EXPECT_EQ(activeScene(), "StartGame");
    EXPECT_FALSE(present(kTip)) << "the player is not told";

    runtime.Step();  // 0.03 s after the failure
    EXPECT_EQ(account->logins(), 2);
    runtime.Step();
    EXPECT_EQ(account->logins(), 2) << "the second failure waits its own 0.02 s";
    runtime.Step();
    EXPECT_EQ(account->logins(), 3);
    // Besides the scene change, these frames would reveal a retry still running after the success.
    runtime.StepFrames(3);
    EXPECT_EQ(activeScene(), "SelectLevel");
    EXPECT_EQ(account->logins(), 3);
    EXPECT_EQ(logged("Login Finished"), 1) << "one login routine hands over once";
}

TEST_F(StartGameTest, TheRealNameSwitchPicksTheCallForTheFirstTryAndEveryRetry) {
    struct Case {
        bool realName;
        const char* call;
        const char* line;
    };
    for (const Case c : {Case{true, "Login", "StartLogin With RealName"},
                         Case{false, "LoginWithoutRealnameAuth", "StartLogin Without RealName"}}) {
        SCOPED_TRACE(c.line);
        log.clear();
        account->calls.clear();
        // The first round leaves this set, and the login would then start without the press.
        PrefsDataManager::DeleteData(PrefsDefine::AutoLogin);
        // One failure, so that the retry's choice of call is seen as well as the first one.
        account->codes = {5};
        LoadScene::AutoLoginWithRealName = c.realName;
        writeVolume(1, 1, true);
        openStart();

        ASSERT_TRUE(driver.Click(kStart));
        runtime.StepFrames(4);
        EXPECT_EQ(account->calls, (std::vector<std::string>{c.call, c.call}));
        EXPECT_EQ(logged(c.line), 2);
        EXPECT_EQ(activeScene(), "SelectLevel");
    }
}

TEST_F(StartGameTest, ALoginEventWithoutAResultRecordCountsAsLoggedOutAndIsNotRetried) {
    writeVolume(1, 1, true);
    openStart();
    UIEventManager& bus = UIEventManager::Instance();
    // Only the type is filled in; the screen takes the defaults of the other fields as a success.
    AnySDKDefine::SDKResultArgs success;
    success.type = AnySDKDefine::SdkType::UserLogin;

    // The address of an int stands for a payload of the wrong type, which must not be read as a
    // login result.
    int otherRecord = 0;
    for (const Velkor::Framework::Event::UIEventParam payload :
         {Velkor::Framework::Event::UIEventParam(),
          Velkor::Framework::Event::UIEventParam(&otherRecord)}) {
        // Brings the screen into the logged-in state first, so that the false below comes from the
        // payload and not from the initial value.
        bus.RaiseUIEvent(UIEventDefine::NormalEvent::SDK_LOGIN, &success);
        ASSERT_TRUE(screen().UserLogin);
        bus.RaiseUIEvent(UIEventDefine::NormalEvent::SDK_LOGIN, payload);
        EXPECT_FALSE(screen().UserLogin);
        // The retry in the real-name test appears within four frames, so five would show one here.
        runtime.StepFrames(5);
        EXPECT_EQ(account->logins(), 0);
    }
}

TEST_F(StartGameTest, TheStartScreenLinksAskTheSdkForItsDocuments) {
    writeVolume(1, 1, true);
    openStart();
    ASSERT_TRUE(driver.Click("StartGame/controls/btn_yhxy"));
    ASSERT_TRUE(driver.Click("StartGame/controls/btn_ys"));
    // The whole list is compared, so a link that also started a login or asked twice would be
    // noticed.
    EXPECT_EQ(account->calls,
              (std::vector<std::string>{"ShowAgreementWithLicence", "ShowAgreementWithPrivacy"}));
}

class DocumentPopupTest : public StartGameTest {
protected:
    // The constructor has removed the settings file, so this start brings up the consent popup,
    // from which the tests open the documents.
    void SetUp() override { openStart(); }

    engine::GameObject& consentParent() { return *object(kConsent).parent(); }
    FirstAgreement& consent() { return component<FirstAgreement>(kConsent); }
    // Hands the result back because an ASSERT in here would leave only the helper; the caller
    // asserts on it and stops the test.
    bool openLink(const char* link) {
        return static_cast<bool>(driver.Click(std::string(kConsent) + "/content/" + link));
    }
    // The label and the labels below it that carry the rest of the document.
    static std::vector<engine::Text*> partsOf(engine::Text& lab) {
        // Walks all children of the label's parent, the label itself included. Their child order
        // is the reading order, and children without text are passed over.
        std::vector<engine::Text*> parts;
        const engine::GameObject& content = *lab.gameObject().parent();
        for (int i = 0; i < content.childCount(); ++i) {
            if (auto* part = content.GetChild(i)->GetComponent<engine::Text>())
                parts.push_back(part);
        }
        return parts;
    }
};

TEST_F(DocumentPopupTest, TheUserAgreementShowsItsSeparatorsAsLineBreaksAndScrollsToItsEnd) {
    ASSERT_TRUE(openLink("btn_Agreement"));
    engine::GameObject& popup = object("**/userAgreement");
    EXPECT_EQ(popup.parent(), &consentParent()) << "beside the consent popup";
    EXPECT_GT(popup.GetSiblingIndex(), object(kConsent).GetSiblingIndex()) << "and above it";
    EXPECT_EQ(consent()._addObj.get(), &popup);

    // The resource holds each break as two characters, a backslash and an n. The search goes on
    // two characters further, so neighbouring separators are counted one by one.
    const std::string stored = *engine::Resources::LoadText(DocumentText::kUserAgreement);
    std::size_t separators = 0;
    for (auto at = stored.find("\\n"); at != std::string::npos; at = stored.find("\\n", at + 2))
        ++separators;
    ASSERT_GT(separators, 50u);
    auto& lab =
        component<engine::Text>("**/userAgreement/content/Scroll View/Viewport/Content/lab");
    const std::vector<engine::Text*> parts = partsOf(lab);
    // With a single label the checks on stacking below would compare nothing.
    ASSERT_GT(parts.size(), 1u);
    // A cut takes the place of one line break, so joining the parts with a break gives the
    // document back. Two parts with one break between them and one inside hold 2 in all, and this
    // sum must equal the number of separators.
    std::string shown;
    for (const engine::Text* part : parts)
        shown += (shown.empty() ? "" : "\n") + part->text();
    EXPECT_EQ(shown.find("\\n"), std::string::npos);
    EXPECT_EQ(static_cast<std::size_t>(std::count(shown.begin(), shown.end(), '\n')), separators);
    EXPECT_EQ(shown.substr(0, 20), stored.substr(0, 20));
    EXPECT_NE(shown.find("service@velkor-games.example"), std::string::npos);

    // Each part is laid out at its own height, one below the other, each
    // small enough to be drawn as one texture.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // A label lower than its preferred height would not have room for its text, and a higher
        // one would leave a gap before the next.
        const auto& rect = *parts[i]->gameObject().GetComponent<engine::RectTransform>();
        EXPECT_NEAR(rect.rect().height, parts[i]->preferredHeight(), 1.0f);
        EXPECT_LT(rect.rect().height, 4096.0f);
        if (i > 0) {
            const auto& above = *parts[i - 1]->gameObject().GetComponent<engine::RectTransform>();
            // World y grows upward, so the top edge of a part has to meet the bottom edge of the
            // one before it.
            EXPECT_NEAR(rect.WorldRect().yMax(), above.WorldRect().yMin(), 0.5f);
        }
    }

    // The whole document can be scrolled into the viewport.
    auto& scroll = component<engine::ScrollRect>("**/userAgreement/content/Scroll View");
    // Far more than needed; the view stops at the end of the text, where the normalized position
    // is 0.
    driver.Scroll(engine::HeadlessDriver::ScreenCentre(scroll.gameObject()), {0, -10000});
    runtime.Step();
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.0f, 0.001f);
    const engine::Rect viewport = scroll.viewport->WorldRect();
    const auto& lastRect = *parts.back()->gameObject().GetComponent<engine::RectTransform>();
    // The bottom of the last label may lie at most 1 below the viewport's lower edge and at most
    // 60 above it, so the end is readable without a large empty area after it.
    EXPECT_GE(lastRect.WorldRect().yMin(), viewport.yMin() - 1) << "the last line comes into view";
    EXPECT_LE(lastRect.WorldRect().yMin(), viewport.yMin() + 60) << "with only a margin below";

    ASSERT_TRUE(driver.Click("**/userAgreement/content/btn_close"));
    EXPECT_FALSE(present("**/userAgreement"));
    EXPECT_TRUE(present(kConsent));
}

TEST_F(DocumentPopupTest, OpeningThePrivacyPolicyAfterTheAgreementLeavesOnlyThePolicy) {
    ASSERT_TRUE(openLink("btn_Agreement"));
    // A Ref becomes false once its object is destroyed, while a plain reference would dangle after
    // the second link has released the popup.
    engine::Ref<engine::GameObject> agreement(object("**/userAgreement"));
    // Hidden rather than closed, so the consent popup's links are reachable.
    agreement->SetActive(false);
    ASSERT_TRUE(openLink("btn_Privacy"));
    EXPECT_FALSE(agreement) << "the older document is released";
    ASSERT_TRUE(present("**/PrivacyPolicy"));
    EXPECT_EQ(consent()._addObj.get(), &object("**/PrivacyPolicy"));
    EXPECT_EQ(object("**/PrivacyPolicy").parent(), &consentParent());
    auto& text =
        component<engine::Text>("**/PrivacyPolicy/content/Scroll View/Viewport/Content/Text");
    // Only searched for fragments, so the extra break at the end does no harm. Parts are cut at
    // line breaks, so a name within a line cannot be split between two of them.
    std::string shown;
    for (const engine::Text* part : partsOf(text))
        shown += part->text() + "\n";
    for (const char* named : {"localData.json", "Volume.json", "Velkor 游戏工作室"})
        EXPECT_NE(shown.find(named), std::string::npos) << named;

    for (const char* button : {"content/btn_agree", "content/btn_close"}) {
        SCOPED_TRACE(button);
        // The first round finds the policy still open from above and closes it, so the second has
        // to open it again.
        if (!present("**/PrivacyPolicy")) {
            ASSERT_TRUE(openLink("btn_Privacy"));
        }
        ASSERT_TRUE(driver.Click(std::string("**/PrivacyPolicy/") + button));
        EXPECT_FALSE(present("**/PrivacyPolicy"));
    }
    EXPECT_TRUE(present(kConsent)) << "reading a document decides nothing";
    EXPECT_FALSE(ticked());
}

TEST(DocumentTextParts, CutsAtLineBreaksAndJoinsBackToTheDocument) {
    struct Case {
        std::string text;
        // The limit counts characters, including the breaks inside a part.
        std::size_t max;
        std::vector<std::string> parts;
    };
    // In the fourth row the first two lines would need 4 + 1 + 4 = 9 of 7 characters, so the cut
    // falls after aaaa, while bbbb and cc fit exactly with 4 + 1 + 2 = 7. A single line over the
    // limit stays whole, as it has no break to cut at. An empty text gives one empty part, and a
    // final break that no longer fits leaves an empty last part.
    const Case cases[] = {
        {"", 10, {""}},
        {"one", 10, {"one"}},
        {"aa\nbb", 10, {"aa\nbb"}},
        {"aaaa\nbbbb\ncc", 7, {"aaaa", "bbbb\ncc"}},
        {"a\nlonger than max\nb", 4, {"a", "longer than max", "b"}},
        {"\n\nx", 1, {"\n", "x"}},
        {"ab\n", 2, {"ab", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<std::string> parts = DocumentText::Parts(c.text, c.max);
        EXPECT_EQ(parts, c.parts);
        std::string joined;
        // The index decides where a break goes, not whether joined is still empty, so that an
        // empty first part would keep its break.
        for (std::size_t i = 0; i < parts.size(); ++i)
            joined += (i > 0 ? "\n" : "") + parts[i];
        EXPECT_EQ(joined, c.text);
    }
    // Two separators in a row stay two breaks, which preserves blank lines between paragraphs.
    EXPECT_EQ(DocumentText::WithLineBreaks("a\\nb\\n\\nc"), "a\nb\n\nc");
}

}  // namespace
