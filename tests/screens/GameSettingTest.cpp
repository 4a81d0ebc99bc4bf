// The settings popup opened from the board's settings button and pressed
// through the EventSystem.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "ads/AdManager.h"
#include "ads/StrategyManager.h"
#include "core/ConfigTable.h"
#include "core/VolumeSave.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "framework/device/PrefsDataManager.h"
#include "framework/device/PrefsDefine.h"
#include "screens/GameScene.h"
#include "screens/GameSetting.h"
#include "shell/SoundMgr.h"
#include "tests/screens/GameSceneTestSupport.h"

namespace {

using Velkor::Framework::Device::PrefsDataManager;
using Velkor::Framework::Device::PrefsDefine;

constexpr const char* kPopup = "**/GameSetting";

class GameSettingTest : public board_test::BoardTest {
protected:
    // The settings file is the whole program's: leave it as a first start has it.
    ~GameSettingTest() override {
        std::error_code ignored;
        std::filesystem::remove(ConfigTable::instance().volumePath, ignored);
    }

    // The board on classic level 1 over the given saved volumes, its
    // settings popup opened by the settings button.
    void openSettings(float music = 1, float sound = 1, bool consent = true) {
        ASSERT_TRUE(ConfigTable::instance().setVol(music, sound, consent));
        if (!GameScene::Instance)
            open();
        ASSERT_TRUE(driver.Click("**/btn_setting"));
        ASSERT_NE(engine::HeadlessDriver::Find(kPopup), nullptr);
    }

    GameSetting& popup() { return component<GameSetting>(kPopup); }
    bool isOn(const std::string& toggle) {
        return component<engine::Toggle>(std::string(kPopup) + "/" + toggle).isOn();
    }
    bool click(const std::string& child) {
        return static_cast<bool>(driver.Click(std::string(kPopup) + "/" + child));
    }
    VolumeSave saved() { return ConfigTable::instance().LoadVolume(); }
    engine::InputField& codeField() {
        return component<engine::InputField>(std::string(kPopup) + "/invitation/input");
    }
    std::string caption() { return textAt(std::string(kPopup) + "/invitation/btn_bind/text"); }
    bool bindButtonShown() {
        return popup_test::PopupTest::shown(std::string(kPopup) + "/invitation/btn_bind");
    }
    bool errorTipShown() { return popup_test::PopupTest::shown(std::string(kPopup) + "/errorTip"); }

    // Sources to hear the volumes on, as the start screen leaves them.
    SoundMgr& soundPlaying() {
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
        ASSERT_TRUE(click("btn_close"));
    }
}

TEST_F(GameSettingTest, MusicOffThenSoundOffSavesBothAndAppliesThemAtOnce) {
    SoundMgr& mgr = soundPlaying();
    openSettings(1, 1);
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

    ASSERT_TRUE(click("bgMusic/Toggle0"));
    EXPECT_EQ(saved(), (VolumeSave{1, 0, true}));
    EXPECT_FLOAT_EQ(mgr.musicSre->volume(), 1);
}

TEST_F(GameSettingTest, ContinueAndCloseRemoveThePopup) {
    for (const char* button : {"btn_continue", "btn_close"}) {
        SCOPED_TRACE(button);
        openSettings();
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
    engine::Ref<engine::GameObject> first = popup()._addObj;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->parent(), &board) << "placed under the popup's own parent";
    EXPECT_EQ(first->GetSiblingIndex(), board.childCount() - 1) << "over the settings popup";

    ASSERT_TRUE(driver.Click("**/PrivacyPolicy/content/btn_close"));
    EXPECT_FALSE(first) << "it closes itself";
    EXPECT_FALSE(popup()._addObj);
    ASSERT_TRUE(click("btn_ysbh")) << "and opens again";
    first = popup()._addObj;
    ASSERT_TRUE(first);

    // One that was hidden rather than released leaves the button reachable.
    first->SetActive(false);
    runtime.RunFor(1);  // a second press at once would be a double click
    ASSERT_TRUE(click("btn_ysbh"));
    EXPECT_FALSE(first) << "the older one is released";
    ASSERT_TRUE(popup()._addObj);
    EXPECT_EQ(popup()._addObj->parent(), &board);
}

TEST_F(GameSettingTest, AStoredAccountLocksTheCodeOnItsName) {
    PrefsDataManager::WriteData(
        PrefsDefine::AppBindAccountData,
        R"({"code":0,"bannerLife":1800,"rvInterval":90,"account":{"account":"vip&01","state":1}})");
    openSettings();
    EXPECT_EQ(caption(), "更换");
    EXPECT_FALSE(bindButtonShown());
    EXPECT_EQ(codeField().text(), "vip&01");
    EXPECT_FALSE(errorTipShown());

    driver.Click(codeField().gameObject());
    driver.Type("x");
    EXPECT_EQ(codeField().text(), "vip&01") << "the bound name takes no typing";
}

TEST_F(GameSettingTest, WithoutAStoredAccountTheCodeStaysOpenToBind) {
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

    openSettings();
    driver.Click(codeField().gameObject());
    driver.Type("abc&1");
    EXPECT_EQ(codeField().text(), "abc&1");
    ASSERT_TRUE(click("invitation/btn_bind"));
    EXPECT_TRUE(log.contains("binding an invitation code needs the backend client"));
    EXPECT_EQ(caption(), "绑定") << "nothing is bound yet";
    EXPECT_FALSE(PrefsDataManager::HasData(PrefsDefine::AppBindAccount));
}

TEST_F(GameSettingTest, ALoadedFeedAdRaisesThePanelAndTheBannerReturnsOnClose) {
    open();
    AdManager& ads = adManager();
    // Shared: the manager outlives the test body and asks again at teardown.
    auto requests = std::make_shared<std::vector<StrategyType>>();
    ads.adShower = [requests](StrategyType type, const std::string&) { requests->push_back(type); };
    StrategyManager& strategy = StrategyManager::Instance();
    InvitationData invitation;
    invitation.invitationCode = "test";
    invitation.strategys[StrategyType::Banner] =
        StrategyManager::GetStrategy("banner", "app", "csj", "b1", 0);
    strategy.AddInvitation(invitation);
    strategy.SetActiveInvitation("test");
    strategy.SetAdEnable(true);
    strategy.m_bannerLife = 600;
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
    EXPECT_EQ(*requests, std::vector<StrategyType>{StrategyType::Banner})
        << "banner asked for again";

    openSettings();
    EXPECT_FLOAT_EQ(component<engine::RectTransform>(kPopup).anchoredPosition.y, 0)
        << "nothing loaded, nothing to make room for";
}

TEST_F(GameSettingTest, ExitLogsAndQuits) {
    openSettings();
    ASSERT_TRUE(click("btn_exit"));
    EXPECT_TRUE(engine::Application::isQuitting());
    EXPECT_TRUE(log.contains("退出游戏"));
    EXPECT_TRUE(runtime.RunUntilQuit(5));
}

}  // namespace
