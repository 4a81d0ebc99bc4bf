// The settings popup opened from the board's settings button and pressed
// through the EventSystem.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AdManager.h"
#include "ads/StrategyManager.h"
#include "backend/UpdateBindAccountData.h"
#include "backend/WebRequestWrapper.h"
#include "core/ConfigTable.h"
#include "core/VolumeSave.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/device/PrefsDataManager.h"
#include "framework/device/PrefsDefine.h"
#include "screens/GameScene.h"
#include "screens/GameSetting.h"
#include "screens/LoadScene.h"
#include "shell/SoundMgr.h"
#include "tests/backend/BackendProcess.h"
#include "tests/screens/GameSceneTestSupport.h"
#include "tests/support/AdStrategy.h"

namespace {

using Velkor::Framework::Device::PrefsDataManager;
using Velkor::Framework::Device::PrefsDefine;
using Velkor::Framework::Update::UpdateBindAccountData;

// Child paths are built on this one by appending "/" and the child's path.
constexpr const char* kPopup = "**/GameSetting";

// Each test stores its volumes or account first, opens the popup through openSettings() and
// presses children by path with click(). Results are then read from the widgets, from saved() and
// from the live managers, so a toggle that looks right but stored nothing still fails.
class GameSettingTest : public board_test::BoardTest {
protected:
    // The settings file is the whole program's: leave it as a first start has it.
    ~GameSettingTest() override {
        // The error_code overload reports a missing or locked file through its argument. The
        // throwing one could end the whole program from inside a destructor.
        std::error_code ignored;
        std::filesystem::remove(ConfigTable::instance().volumePath, ignored);
    }

    // The board on classic level 1 over the given saved volumes, its
    // settings popup opened by the settings button.
    void openSettings(float music = 1, float sound = 1, bool consent = true) {
        // The volumes are stored before the popup opens, because it shows what it finds saved. An
        // ASSERT that fails in this helper returns from the helper alone; the calling test runs
        // on.
        ASSERT_TRUE(ConfigTable::instance().setVol(music, sound, consent));
        // A board that is already there is reused, so a test can call this in a loop, or call
        // open() itself first, without reloading the scene.
        if (!GameScene::Instance)
            open();
        ASSERT_TRUE(driver.Click("**/btn_setting"));
        ASSERT_NE(engine::HeadlessDriver::Find(kPopup), nullptr);
    }

    // Looked up afresh at each call, so it stays right after the popup is closed and reopened. The
    // popup must be open.
    GameSetting& popup() { return component<GameSetting>(kPopup); }
    bool isOn(const std::string& toggle) {
        return component<engine::Toggle>(std::string(kPopup) + "/" + toggle).isOn();
    }
    bool click(const std::string& child) {
        return static_cast<bool>(driver.Click(std::string(kPopup) + "/" + child));
    }
    // Read back through ConfigTable rather than from the popup's musicV and soundV, so the
    // comparison does not rest on the popup's own copy.
    VolumeSave saved() { return ConfigTable::instance().LoadVolume(); }
    engine::InputField& codeField() {
        return component<engine::InputField>(std::string(kPopup) + "/invitation/input");
    }
    std::string caption() { return textAt(std::string(kPopup) + "/invitation/btn_bind/text"); }
    // The call is qualified because BoardTest declares shown(int, int), which hides the path
    // version inherited from PopupTest.
    bool bindButtonShown() {
        return popup_test::PopupTest::shown(std::string(kPopup) + "/invitation/btn_bind");
    }
    bool errorTipShown() { return popup_test::PopupTest::shown(std::string(kPopup) + "/errorTip"); }

    // Sources to hear the volumes on, as the start screen leaves them.
    SoundMgr& soundPlaying() {
        // Music and a click are both started, because the test using this needs musicSre as well
        // as soundSre to be set before it can read their volumes.
        SoundMgr& mgr = SoundMgr::instance();
        mgr.init();
        mgr.playMusic("Sounds/bg", true);
        mgr.playChickSound(UIButton::kClickSound);
        return mgr;
    }
};

TEST_F(GameSettingTest, TogglesShowTheSavedVolumesWithoutRewritingThem) {
    struct Case {
        float music;
        float sound;
    };
    // Toggle0 is the on pill and Toggle1 the off pill. For {1, 0} the music row must have Toggle0
    // on and Toggle1 off, and the sound row the reverse.
    for (const Case c : {Case{1, 0}, Case{0, 1}, Case{0, 0}}) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << ", sound " << c.sound);
        // Without consent stored, a rewrite would show as consent given.
        openSettings(c.music, c.sound, false);
        EXPECT_EQ(isOn("bgMusic/Toggle0"), c.music != 0);
        EXPECT_EQ(isOn("bgMusic/Toggle1"), c.music == 0);
        EXPECT_EQ(isOn("bgSound/Toggle0"), c.sound != 0);
        EXPECT_EQ(isOn("bgSound/Toggle1"), c.sound == 0);
        EXPECT_FLOAT_EQ(popup().musicV, c.music);
        EXPECT_FLOAT_EQ(popup().soundV, c.sound);
        EXPECT_EQ(saved(), (VolumeSave{c.music, c.sound, false}));
        // Closing lets the next pass open a new popup that reads the next pair of volumes.
        ASSERT_TRUE(click("btn_close"));
    }
}

// The steps build on each other. The saved pair of music and sound goes from 1,1 to 0,1, then 0,0,
// stays 0,0 when the off pill is pressed again, and ends at 1,0. Reordering the presses changes
// every expectation after them.
TEST_F(GameSettingTest, MusicOffThenSoundOffSavesBothAndAppliesThemAtOnce) {
    SoundMgr& mgr = soundPlaying();
    openSettings(1, 1);
    // Both sources are dereferenced below, so the test stops here if either is absent.
    ASSERT_TRUE(mgr.musicSre && mgr.soundSre);

    ASSERT_TRUE(click("bgMusic/Toggle1"));
    EXPECT_FALSE(isOn("bgMusic/Toggle0")) << "the pair switches together";
    EXPECT_EQ(saved(), (VolumeSave{0, 1, true}));
    EXPECT_FLOAT_EQ(mgr.musicV(), 0);
    EXPECT_FLOAT_EQ(mgr.musicSre->volume(), 0) << "the playing music goes quiet";

    ASSERT_TRUE(click("bgSound/Toggle1"));
    EXPECT_FALSE(isOn("bgSound/Toggle0"));
    EXPECT_EQ(saved(), (VolumeSave{0, 0, true})) << "the music stays off";
    EXPECT_FLOAT_EQ(mgr.soundV(), 0);
    EXPECT_FLOAT_EQ(mgr.soundSre->volume(), 0);

    ASSERT_TRUE(click("bgMusic/Toggle1"));
    EXPECT_TRUE(isOn("bgMusic/Toggle1")) << "the one on cannot switch itself off";
    EXPECT_EQ(saved(), (VolumeSave{0, 0, true}));

    // Turning the music back on must leave the sound at 0, which shows that one row's change does
    // not carry the other along.
    ASSERT_TRUE(click("bgMusic/Toggle0"));
    EXPECT_EQ(saved(), (VolumeSave{1, 0, true}));
    EXPECT_FLOAT_EQ(mgr.musicSre->volume(), 1);
}

TEST_F(GameSettingTest, ContinueAndCloseRemoveThePopup) {
    for (const char* button : {"btn_continue", "btn_close"}) {
        SCOPED_TRACE(button);
        openSettings();
        // A Ref reads empty once its object is destroyed, so it can be tested after the close,
        // where a plain pointer would dangle.
        engine::Ref<engine::GameObject> held(object(kPopup));
        ASSERT_TRUE(click(button));
        EXPECT_FALSE(held);
        EXPECT_FALSE(screen()._addObj) << "the board's popup slot reads empty";
    }
}

TEST_F(GameSettingTest, PrivacyPolicyOpensBesideThePopupAndReplacesAnOlderOne) {
    openSettings();
    engine::GameObject& board = screen().gameObject();
    ASSERT_TRUE(click("btn_ysbh"));
    // This keeps its own hold on the object, apart from the popup's slot. The checks below can
    // then tell a released object from a slot that was merely cleared or refilled.
    engine::Ref<engine::GameObject> first = popup()._addObj;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->parent(), &board) << "placed under the popup's own parent";
    // Later siblings are drawn over earlier ones, so the last index, childCount() - 1, puts the
    // policy on top.
    EXPECT_EQ(first->GetSiblingIndex(), board.childCount() - 1) << "over the settings popup";

    // The path does not start from kPopup because the policy is a sibling of the settings popup,
    // not its child.
    ASSERT_TRUE(driver.Click("**/PrivacyPolicy/content/btn_close"));
    EXPECT_FALSE(first) << "it closes itself";
    EXPECT_FALSE(popup()._addObj);
    ASSERT_TRUE(click("btn_ysbh")) << "and opens again";
    first = popup()._addObj;
    ASSERT_TRUE(first);

    // One that was hidden rather than released leaves the button reachable.
    first->SetActive(false);
    runtime.RunFor(1);  // a second press at once would be a double click
    // The hidden policy still fills the slot at this point, so this press has to release it before
    // the new one takes its place.
    ASSERT_TRUE(click("btn_ysbh"));
    EXPECT_FALSE(first) << "the older one is released";
    ASSERT_TRUE(popup()._addObj);
    EXPECT_EQ(popup()._addObj->parent(), &board);
}

TEST_F(GameSettingTest, AStoredAccountLocksTheCodeOnItsName) {
    // Written before the popup opens, since the account is picked up on opening.
    PrefsDataManager::WriteData(
        PrefsDefine::AppBindAccountData,
        R"({"code":0,"bannerLife":1800,"rvInterval":90,"account":{"account":"vip&01","state":1}})");
    openSettings();
    // The caption changes even though the button that carries it is hidden, so the text and the
    // visibility are checked separately.
    EXPECT_EQ(caption(), "更换");
    EXPECT_FALSE(bindButtonShown());
    EXPECT_EQ(codeField().text(), "vip&01");
    EXPECT_FALSE(errorTipShown());

    // The result of the click is left unchecked: whether or not it lands on the locked field, the
    // typing after it must change nothing.
    driver.Click(codeField().gameObject());
    driver.Type("x");
    EXPECT_EQ(codeField().text(), "vip&01") << "the bound name takes no typing";
}

TEST_F(GameSettingTest, AStoredNameOfAnyLengthOrKindStaysInsideTheField) {
    // Two characters repeated 24 times give 48, the same length at which
    // ALongCodeStaysInsideTheFieldAndItsLimit sees typing cut. In UTF-8 that is 144 bytes, so a
    // limit counted in bytes would wrongly reject this name.
    std::string longChinese;
    for (int i = 0; i < 24; ++i)
        longChinese += "名字";
    struct Case {
        const char* what;
        std::string name;
        std::string shown;
    };
    // The first name is kept whole in the field's text and only its drawing is cut. The other two,
    // 1,048,576 characters long or holding a line break, must leave the field empty rather than
    // show a shortened or altered name.
    const Case cases[] = {
        {"the longest name, drawn cut to the field", longChinese, longChinese},
        {"a megabyte", std::string(1 << 20, 'W'), ""},
        {"a forged line", "vip\r\nINFO forged", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Building the JSON with the library escapes the line break in the forged name, so the
        // stored text stays valid and it is the name itself that gets refused.
        const nlohmann::json cached = {{"code", 0},
                                       {"account", {{"account", c.name}, {"state", 1}}}};
        PrefsDataManager::WriteData(PrefsDefine::AppBindAccountData, cached.dump());
        openSettings();
        EXPECT_EQ(codeField().text(), c.shown) << "a name that does not fit is not shown";
        auto& label = component<engine::Text>(std::string(kPopup) + "/invitation/input/text");
        // Measured on the text child, whose rectangle is the space the glyphs have. The half unit
        // added below allows for rounding in the line widths.
        const float room = label.rectTransform()->rect().width;
        for (const engine::TextLine& line : label.lines())
            EXPECT_LE(line.width, room + 0.5f) << "nothing is drawn outside the field";
        ASSERT_TRUE(click("btn_close"));
        runtime.Step();
    }
}

TEST_F(GameSettingTest, WithoutAStoredAccountTheCodeStaysOpenToBind) {
    // A null pointer stands for the key being absent; the rest are stored as they are. They cover
    // empty text, valid JSON without an object, an answer with code 0 but no account, an account
    // that is null, and text that does not parse. Code 0 alone must not count as bound.
    const char* stored[] = {nullptr,  "", "null", R"({"code":0})", R"({"code":0,"account":null})",
                            "{broken"};
    for (const char* value : stored) {
        SCOPED_TRACE(value == nullptr ? "no key" : value);
        if (value == nullptr)
            PrefsDataManager::DeleteData(PrefsDefine::AppBindAccountData);
        else
            PrefsDataManager::WriteData(PrefsDefine::AppBindAccountData, value);
        openSettings();
        EXPECT_EQ(caption(), "绑定");
        EXPECT_TRUE(bindButtonShown());
        EXPECT_FALSE(errorTipShown());
        EXPECT_EQ(codeField().text(), "");
        ASSERT_TRUE(click("btn_close"));
    }

    // The loop's last value, "{broken", is still stored here, so this also shows that unreadable
    // data leaves the field open to typing.
    openSettings();
    driver.Click(codeField().gameObject());
    driver.Type("abc&1");
    EXPECT_EQ(codeField().text(), "abc&1");
}

// The on and off pills of each row stand apart, each whole inside its row.
TEST_F(GameSettingTest, TheOnAndOffPillsDoNotTouch) {
    openSettings();
    for (const std::string row : {"bgMusic", "bgSound"}) {
        SCOPED_TRACE(row);
        // The child is appended directly to the row's path, so it brings its own slash, and an
        // empty child gives the rectangle of the row itself.
        auto rectOf = [&](const std::string& child) {
            return component<engine::RectTransform>(std::string(kPopup) + "/" + row + child)
                .WorldRect();
        };
        const engine::Rect on = rectOf("/Toggle0");
        const engine::Rect off = rectOf("/Toggle1");
        const engine::Rect whole = rectOf("");
        // Toggle0 lies to the left. If it ends at 100, Toggle1 may start at 112 but not at 111.
        EXPECT_GE(off.xMin() - on.xMax(), 12) << "a clear gap between the pills";
        EXPECT_LE(off.xMax(), whole.xMax());
        EXPECT_GE(on.xMin(), rectOf("/caption").xMax());
    }
}

// A code far longer than the field: it is cut to a code's length and, while
// typed, its end and the caret stay inside the field, clear of the bind button.
TEST_F(GameSettingTest, ALongCodeStaysInsideTheFieldAndItsLimit) {
    openSettings();
    driver.Click(codeField().gameObject());
    driver.Type("ABCDEFGHIJ0123456789abcdefghij0123456789KLMNOPQRSTUVWXYZ");
    // 56 characters are typed and the first 48 stay, so STUVWXYZ is dropped.
    EXPECT_EQ(codeField().text(), "ABCDEFGHIJ0123456789abcdefghij0123456789KLMNOPQR");

    const engine::Rect field =
        component<engine::RectTransform>(std::string(kPopup) + "/invitation/input").WorldRect();
    const engine::Rect bindButton =
        component<engine::RectTransform>(std::string(kPopup) + "/invitation/btn_bind").WorldRect();
    const engine::GameObject* caret =
        engine::HeadlessDriver::Find(std::string(kPopup) + "/invitation/input/caret");
    ASSERT_NE(caret, nullptr);
    const engine::Rect caretRect = engine::RectTransform::WorldRectOf(*caret);
    // The text is wider than the field, so it must scroll to its end while being typed, which
    // leaves the caret in the right half.
    EXPECT_GT(caretRect.xMin(), field.center().x) << "after the shown end, not mid-text";
    EXPECT_LT(caretRect.xMax(), field.xMax());
    EXPECT_LT(caretRect.xMax(), bindButton.xMin());
}

// Binding against the real development backend, pressed through the popup.
class GameSettingBindingTest : public GameSettingTest {
protected:
    // The timeout is shortened so that a request nobody answers fails quickly. It is a static
    // value, so the destructor has to put it back for the tests that follow.
    GameSettingBindingTest() { WebRequestWrapper::timeoutSeconds = 1; }
    ~GameSettingBindingTest() override {
        // The connections go before the backend, so it stops at once.
        engine::Platform::Shutdown();
        // Does nothing in a test that never called serve(), since the optional is then empty.
        backend.reset();
        WebRequestWrapper::timeoutSeconds = 10;
        useBackend("");
    }

    void serve() {
        // Both limits are 9, so the number of reward videos drawn for a bound account can only be
        // 9. The accounts differ in state and in binds left, and "nobody" is deliberately not
        // listed, for the unknown-account answer.
        seedFolder.write("seed.json", R"({
          "invitationCodes": [{"invitationCode": "ACC", "appType": "gdt", "appID": "7001",
                               "rewardVideoSlots": "rvX", "lowerLimit": 9, "upperLimit": 9}],
          "accounts": [
            {"account": "a&b=c?d e 数独", "invitationCode": "ACC", "state": 1, "bindsLeft": 5},
            {"account": "banned", "invitationCode": "ACC", "state": 2, "bindsLeft": 5},
            {"account": "used", "invitationCode": "ACC", "bindsLeft": 0}
          ]
        })");
        // The backend has to exist before its url() can be asked for. A second call would replace
        // the running one.
        backend.emplace(seedFolder.file("backend.db"), seedFolder.file("seed.json"));
        useBackend(backend->url());
    }
    static void useBackend(const std::string& url) {
        // The address is set first, so that FillRequestFormats() runs with the new one in place.
        LoadScene::backendBaseUrl = url;
        LoadScene::FillRequestFormats();
    }
    // The request runner, kept across scenes as the boot scene places it.
    void runRequests() {
        // A runner left by an earlier pass of a loop is used again. The step after it gives a
        // newly added component a frame before any request is made.
        if (WebRequestWrapper::Instance() == nullptr) {
            engine::GameObject& holder = engine::GameObject::Create("WebRequestWrapper");
            holder.AddComponent<WebRequestWrapper>();
        }
        runtime.Step();
    }

    // Types the code, presses the bind button and steps frames until the
    // result line shows (the bound only keeps a broken build from hanging).
    // Returns the game time just before the press: the request goes a frame
    // or two later.
    // With `byEnter` the code is sent by Enter in the field instead.
    float bind(const std::string& code, bool byEnter = false) {
        // The click gives the field the focus that the typing needs. The result line must be
        // hidden on entry, or the wait below ends at once on an old line; callers reopen the popup
        // before each call.
        driver.Click(codeField().gameObject());
        driver.Type(code);
        const float pressed = engine::Time::time();
        if (byEnter)
            driver.Key(engine::KeyCode::Return);
        else
            EXPECT_TRUE(click("invitation/btn_bind"));
        // The limit is in real time because the answer comes from another process, whose speed
        // does not follow game time. The short sleep in the loop leaves that process time to work.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!errorTipShown() && std::chrono::steady_clock::now() < limit) {
            runtime.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // EXPECT is used because an ASSERT cannot be placed in a function that returns a value.
        EXPECT_TRUE(errorTipShown());
        return pressed;
    }
    // Steps frames until `time` of game time has passed since the start.
    void runUntil(float time) { runtime.RunFor(time - engine::Time::time()); }
    engine::Text& tip() { return component<engine::Text>(std::string(kPopup) + "/errorTip"); }

    // Declared before the backend so that it is destroyed after it: the database file lies in this
    // folder.
    platform_test::TempFolder seedFolder;
    std::optional<backend_test::BackendProcess> backend;
};

TEST_F(GameSettingBindingTest, EachAnswerShowsItsLineAndOnlyASuccessBinds) {
    struct Case {
        const char* code;
        const char* line;
        bool bound;
        bool banned;
        bool byEnter;  // Enter in the field submits as the bind button does
    };
    // A banned account still binds and shows the success line, but its ads stay off. That is why
    // bound and banned are separate columns and AdEnable() is expected only for bound and not
    // banned.
    const Case cases[] = {
        {"a&b=c?d e 数独", "绑定成功", true, false, false},
        {"banned", "绑定成功", true, true, true},
        {"used", "绑定失败：绑定次数用完了", false, false, false},
        {"nobody", "绑定失败：账号不存在", false, false, true},
    };
    serve();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Stored data, ad strategy and the account in memory all outlive a popup, so each is
        // cleared before the next case opens one. Otherwise the first success would make the later
        // codes look bound already.
        PrefsDataManager::Erase();
        StrategyManager::Instance().Dispose();
        LoadScene::gameUpdateAccountData.reset();
        // Today's allowance was drawn already: a binding draws it again.
        PrefsDataManager::WriteData(PrefsDefine::AppLastDate, StrategyManager::LocalDateJson());
        // 2 differs from the 9 that the seed allows, so finding 9 after a success proves a new
        // draw and not a kept value.
        PrefsDataManager::WriteData(PrefsDefine::AppRVLeftTimes, 2);
        openSettings();
        runRequests();
        bind(c.code, c.byEnter);

        EXPECT_EQ(tip().text(), c.line);
        EXPECT_EQ(tip().color(), c.bound ? GameSetting::kTipSuccess : GameSetting::kTipFailure);
        EXPECT_EQ(caption(), c.bound ? "更换" : "绑定");
        EXPECT_EQ(bindButtonShown(), !c.bound);
        EXPECT_EQ(codeField().interactable(), !c.bound) << "a bound name takes no typing";
        EXPECT_EQ(PrefsDataManager::HasData(PrefsDefine::AppBindAccount), c.bound);
        EXPECT_EQ(LoadScene::gameUpdateAccountData.has_value(), c.bound);
        StrategyManager& strategy = StrategyManager::Instance();
        EXPECT_EQ(strategy.m_activeInvitationData.invitationCode, c.bound ? "ACC" : "");
        EXPECT_EQ(strategy.AdEnable(), c.bound && !c.banned) << "ads follow the account's state";
        EXPECT_EQ(strategy.IsBan(), c.banned);
        if (c.bound) {
            EXPECT_EQ(strategy.m_nLeftRVTimes, 9) << "drawn anew from the account's limits";
            // Parsed from the stored text rather than taken from memory, so the &, =, ?, space and
            // Chinese characters of the first code are shown to survive the saving too.
            const auto stored = UpdateBindAccountData::Parse(
                PrefsDataManager::ReadString(PrefsDefine::AppBindAccountData, ""));
            ASSERT_TRUE(stored && stored->account);
            EXPECT_EQ(stored->account->account, c.code);
        }
        const std::string asked =
            nlohmann::json{{"account", c.code}, {"action", "2"}, {"channelId", "34"}}.dump(-1, ' ',
                                                                                           false);
        EXPECT_EQ(backend->countLines("account.act.php " + asked), 1)
            << "the typed code reaches the backend whole:\n"
            << backend->log();
        ASSERT_TRUE(click("btn_close"));
    }
}

TEST_F(GameSettingBindingTest, TheResultLineGoesFiveSecondsAfterTheRequest) {
    // The pass without a backend comes first, because serve() leaves one running for the rest of
    // the test.
    for (const bool withBackend : {false, true}) {
        SCOPED_TRACE(withBackend ? "refused by the backend" : "no backend");
        if (withBackend)
            serve();
        openSettings();
        runRequests();
        const float pressed = bind("nobody");
        EXPECT_EQ(tip().text(), withBackend ? "绑定失败：账号不存在" : "绑定失败：账号查询失败");
        EXPECT_EQ(tip().color(), GameSetting::kTipFailure);
        EXPECT_FALSE(PrefsDataManager::HasData(PrefsDefine::AppBindAccountData));

        // With 5 seconds and a press at 20.0, the line must still show at 24.9 and be gone at
        // 25.1. The targets are absolute, so game time already spent waiting in bind() is not
        // added again. The request's delay of a frame or two has to fit inside the 0.1.
        runUntil(pressed + GameSetting::kErrorTipSeconds - 0.1f);
        EXPECT_TRUE(errorTipShown());
        runUntil(pressed + GameSetting::kErrorTipSeconds + 0.1f);
        EXPECT_FALSE(errorTipShown()) << "5 s of game time counted from the request";
        ASSERT_TRUE(click("btn_close"));
    }
}

TEST_F(GameSettingTest, ALoadedFeedAdRaisesThePanelAndTheBannerReturnsOnClose) {
    // The board is opened before the ad flags are set, so that they are in place just for the
    // popup. openSettings() then finds the board and does not load it again.
    open();
    adManager();
    testing_support::ScriptedAds& ads = *testing_support::InstallScriptedPlugin().ads;
    // A banner strategy has to be active, because the close is expected to ask for a banner again.
    testing_support::ActivateAds(
        "test",
        {{StrategyType::Banner, StrategyManager::GetStrategy("banner", "app", "csj", "b1", 0)}})
        .m_bannerLife = 600;
    // The flags are set by hand to stand for a banner on screen and a feed ad that has finished
    // loading.
    AdManager::bannerShow = true;
    AdManager::feedLoaded = true;

    openSettings();
    const engine::RectTransform& panel = component<engine::RectTransform>(kPopup);
    EXPECT_FLOAT_EQ(panel.anchoredPosition.y, 120);
    EXPECT_FLOAT_EQ(panel.anchoredPosition.x, 0);
    EXPECT_FALSE(AdManager::bannerShow) << "the feed ad takes the banner's place";
    AdManager::feedShow = true;  // the plug-in reports it on screen

    ASSERT_TRUE(click("btn_close"));
    EXPECT_FALSE(AdManager::feedShow);
    EXPECT_FALSE(AdManager::feedLoaded);
    // The whole list is compared, so a second banner request or one of another kind would fail as
    // well.
    EXPECT_EQ(ads.Requests(),
              std::vector<testing_support::ScriptedAds::SdkType>{
                  testing_support::ScriptedAds::SdkType::Banner})
        << "banner asked for again";

    // The close cleared feedLoaded, so this opening takes the other branch and the panel stays at
    // 0 instead of 120.
    openSettings();
    EXPECT_FLOAT_EQ(component<engine::RectTransform>(kPopup).anchoredPosition.y, 0)
        << "nothing loaded, nothing to make room for";
}

TEST_F(GameSettingTest, ExitLogsAndQuits) {
    openSettings();
    ASSERT_TRUE(click("btn_exit"));
    // The request to quit is checked first; the last line then shows that the running loop really
    // ends because of it.
    EXPECT_TRUE(engine::Application::isQuitting());
    EXPECT_TRUE(log.contains("退出游戏"));
    EXPECT_TRUE(runtime.RunUntilQuit(5));
}

}  // namespace
