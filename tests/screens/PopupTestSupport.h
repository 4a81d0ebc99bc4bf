#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ads/AdManager.h"
#include "ads/StrategyManager.h"
#include "core/ConfigTable.h"
#include "core/GameData.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/device/PrefsDataManager.h"
#include "screens/ScreenRegistration.h"
#include "screens/SelectLevel.h"
#include "shell/ResMgr.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/AdStrategy.h"
#include "tests/support/ScriptedAds.h"
#include "tests/support/StorageFolder.h"
#include "tests/ui/UiTestSupport.h"

namespace popup_test {

inline const platform_test::TempFolder& SaveFolder() {
    return testing_support::StorageFolder();
}

// An ad configuration with rewarded-video slots and an allowance for today,
// and the scripted plug-in answering each video with `script` (by default a
// video that plays until the test lets it end with WatchVideoToTheEnd).
inline testing_support::ScriptedAds& AllowVideos(
    testing_support::ScriptedAds::Script script = testing_support::ScriptedAds::Playing()) {
    testing_support::ActivateAds(
        "test", {{StrategyType::RewardVideo,
                  StrategyManager::GetStrategy("reward", "app", "csj", "spot1", 0)}})
        .m_nLeftRVTimes = 5;
    testing_support::ScriptedAds& ads = *testing_support::InstallScriptedPlugin().ads;
    ads.Answer(testing_support::ScriptedAds::SdkType::RewardVideo, std::move(script));
    return ads;
}

// The held rest of a playing video (its reward and close) reaches the game;
// a scene the reward asks for is open afterwards.
inline void WatchVideoToTheEnd(testing_support::ScriptedAds& ads,
                               engine::HeadlessRuntime& runtime) {
    ads.Continue();
    runtime.StepFrames(2);
}

// The level list as host screen, the game's level tables, fresh
// preferences, the ad strategy at its start and popups opened over the host
// as the board opens them.
class PopupTest : public ui_test::DriverTest {
protected:
    static void SetUpTestSuite() {
        DriverTest::SetUpTestSuite();
        RegisterScreenComponents();
        SaveFolder();
    }

    PopupTest() {
        engine::Platform::Shutdown();
        engine::Application::SetPersistentDataPath(prefsFolder.str());
        if (StrategyManager::HasInstance())
            StrategyManager::Instance().Dispose();
        testing_support::ForgetScriptedPlugin();
        AdManager::feedLoaded = AdManager::feedShow = AdManager::bannerShow = false;
        GameData& data = GameData::instance();
        data.gameMoude = 1;
        data._level = 1;
        data.costTime = 0;
        data.isNextOrScore = false;
        data.adType = 0;
        data._LookAdJoin = data._bADLevel = data._bSuccessADLv = false;
    }
    ~PopupTest() override {
        engine::Time::setTimeScale(1);
        testing_support::ForgetScriptedPlugin();
        engine::Platform::Shutdown();
        engine::Application::SetPersistentDataPath("");
    }

    void SetUp() override { ASSERT_TRUE(runtime.LoadScene("SelectLevel")); }

    std::string activeScene() const { return engine::SceneManager::GetActiveScene().name(); }

    // A surviving ad manager, as the boot scene places one.
    AdManager& adManager() {
        engine::GameObject& holder = engine::GameObject::Create("AdManager");
        AdManager& ads = holder.AddComponent<AdManager>();
        runtime.Step();
        return ads;
    }

    // The template opened as the board opens its popups: created, then
    // placed on the screen.
    engine::GameObject& open(const std::string& path) {
        engine::GameObject* popup = ResMgr::instance().GetInstance(path);
        if (popup == nullptr)
            throw std::runtime_error("no template " + path);
        popup->SetParent(&SelectLevel::Instance->gameObject());
        runtime.Step();
        return *popup;
    }

    bool interactable(std::string_view path) {
        return component<engine::Selectable>(path).interactable();
    }
    bool shown(std::string_view path) { return object(path).activeInHierarchy(); }

    platform_test::TempFolder prefsFolder;
};

}  // namespace popup_test
