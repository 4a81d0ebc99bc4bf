// A whole first game of the android build, everything the plug-in does going
// through JNI to the plug-in double in the real JVM and back as messages:
// the boot waits for the platform's splash screen, the start screen logs in,
// the level list opens the first level, and on the board a hint is bought by
// a rewarded video, whose digit lands in the selected cell. Driven through
// the EventSystem as a player would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <log4cxx/logmanager.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "ads/AdManager.h"
#include "ads/RetryService.h"
#include "ads/StrategyManager.h"
#include "core/ConfigTable.h"
#include "core/GameData.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "framework/device/DeviceMono.h"
#include "framework/sdk/AnySDKMono.h"
#include "screens/GameScene.h"
#include "screens/LoadScene.h"
#include "screens/ScreenRegistration.h"
#include "shell/UIButton.h"
#include "shell/sound.h"
#include "tests/android/AndroidTestSupport.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/AdStrategy.h"
#include "tests/support/StorageFolder.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using android_test::PluginScript;
using testing::Contains;
using Velkor::Framework::Device::DeviceMono;
using Velkor::Framework::SDK::AnySDKMono;

// A first start of the installed game: fresh data folder and settings, no
// framework singletons yet, the plug-in double at its defaults.
class AndroidScenarioTest : public ui_test::DriverTest {
protected:
    static void SetUpTestSuite() {
        DriverTest::SetUpTestSuite();
        sound::Register();
        DeviceMono::Register();
        AnySDKMono::Register();
        RegisterScreenComponents();
        testing_support::StorageFolder();
    }

    AndroidScenarioTest() {
        PluginScript::Reset();
        android_test::DisposeSingletons();
        engine::Platform::Shutdown();
        engine::Application::SetPersistentDataPath(data.str());
        engine::AudioSettings audio;
        audio.headless = true;
        engine::Platform::SetAudioSettings(audio);
        std::error_code ignored;
        std::filesystem::remove(ConfigTable::instance().volumePath, ignored);
        std::filesystem::remove(ConfigTable::instance().jsonPath, ignored);
        if (StrategyManager::HasInstance())
            StrategyManager::Instance().Dispose();
        if (RetryService::HasInstance())
            RetryService::Instance().Dispose();
        LoadScene::AutoLoginWithRealName = false;
        AdManager::flagInit = false;
    }
    ~AndroidScenarioTest() override {
        engine::Time::setTimeScale(1);
        log4cxx::LogManager::resetConfiguration();
        engine::Platform::Shutdown();
        engine::Application::SetPersistentDataPath("");
        android_test::DisposeSingletons();
    }

    std::string scene() const { return engine::SceneManager::GetActiveScene().name(); }

    // Steps frames until `name` is the active scene; false after `frames`.
    bool StepUntilScene(const std::string& name, int frames) {
        for (int i = 0; i < frames && scene() != name; ++i)
            runtime.Step();
        return scene() == name;
    }

    // The ad configuration the backend would bind (no backend runs here):
    // rewarded videos with an allowance for today.
    static void BindVideoStrategy() {
        testing_support::ActivateAds(
            "android-scenario",
            {{StrategyType::RewardVideo,
              StrategyManager::GetStrategy("reward", "5001", "csj", "945000001", 0)}})
            .m_nLeftRVTimes = 5;
    }

    platform_test::TempFolder data;
};

TEST_F(AndroidScenarioTest, BootSplashLoginLevelAndAHintBoughtByAVideo) {
    // Boot: the facade starts the plug-in, the ad manager tells the device
    // the game has started, and the boot waits for the splash screen.
    PluginScript::SplashOnGameStart(false);
    ASSERT_TRUE(runtime.LoadScene("Boot"));
    runtime.StepFrames(30);
    EXPECT_EQ(scene(), "Boot") << "waiting for the platform's splash screen";
    ASSERT_NE(DeviceMono::Instance(), nullptr);
    EXPECT_FALSE(DeviceMono::Instance()->SplashOK);
    EXPECT_THAT(PluginScript::Calls(), Contains("setLogLevel(1)"));
    EXPECT_EQ(PluginScript::Count("gameStart"), 1);

    PluginScript::FinishSplash();
    ASSERT_TRUE(StepUntilScene("StartGame", 300));
    EXPECT_TRUE(DeviceMono::Instance()->SplashOK);

    // Consent, then login through the plug-in; its answer opens the level list.
    ASSERT_TRUE(driver.Click("**/FirstAgreement/content/btn_Agree"));
    ASSERT_TRUE(driver.Click("**/btn_StartGame"));
    EXPECT_EQ(PluginScript::Count("login") + PluginScript::Count("loginWithoutRealnameAuth"), 1);
    ASSERT_TRUE(StepUntilScene("SelectLevel", 30));
    EXPECT_THAT(PluginScript::Calls(), Contains("setUserUniqueID(2024001)"));

    runtime.StepFrames(25);  // the grid is built 15 buttons a frame
    ASSERT_TRUE(driver.Click("**/levelItem_1"));
    ASSERT_TRUE(StepUntilScene("GameScene", 30));
    runtime.StepFrames(12);
    ASSERT_TRUE(GameScene::Instance);
    GameScene& board = *GameScene::Instance;

    // An empty cell selected, the hint bought with a video.
    BindVideoStrategy();
    int row = -1;
    int col = -1;
    for (int y = 8; y >= 0 && row < 0; --y) {
        for (int x = 0; x < 9 && row < 0; ++x) {
            const auto& cell =
                board._allGrid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (cell->gameObject().GetComponentInChildren<engine::Text>(true)->text().empty()) {
                row = y;
                col = x;
            }
        }
    }
    ASSERT_GE(row, 0);
    UIButton& cell = *board._allGrid[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    const int answer = (*GameData::instance().ansSudoku)[static_cast<std::size_t>(8 - row)]
                                                        [static_cast<std::size_t>(col)];
    ASSERT_TRUE(driver.Click(cell.gameObject()));
    ASSERT_TRUE(driver.Click("btn_Tips"));
    // The video plays on the phone while the game waits: its results are
    // held until it is over.
    PluginScript::Reset();
    PluginScript::Delivery("held");
    ASSERT_TRUE(driver.Click("**/TipsBg/content/ad/btn_ok"));

    const std::string strategy = StrategyManager::Instance().GetStrategy(StrategyType::RewardVideo);
    EXPECT_THAT(PluginScript::Calls(), Contains("loadAndShowAd(25, " + strategy + ", 0)"));
    runtime.StepFrames(3);
    EXPECT_EQ(cell.gameObject().GetComponentInChildren<engine::Text>(true)->text(), "")
        << "nothing before the video has played";

    // Loaded, shown, reward, closed: the game handles them in the next
    // frame, the reward once the video has closed.
    EXPECT_EQ(PluginScript::Release(), 4);
    runtime.StepFrames(3);
    EXPECT_EQ(cell.gameObject().GetComponentInChildren<engine::Text>(true)->text(),
              std::to_string(answer));
    EXPECT_EQ((*GameData::instance()
                    .nowSudoku)[static_cast<std::size_t>(8 - row)][static_cast<std::size_t>(col)],
              answer);
    EXPECT_EQ(StrategyManager::Instance().m_nLeftRVTimes, 4) << "one video of today's allowance";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1) << "the clock runs again after the video";
}

}  // namespace
