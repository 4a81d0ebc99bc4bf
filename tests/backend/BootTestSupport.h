#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "ads/AdManager.h"
#include "ads/RetryService.h"
#include "ads/StrategyManager.h"
#include "backend/WebRequestWrapper.h"
#include "diagnostics/DefineConfigMgr.h"
#include "diagnostics/FileManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/EventCounter.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiRegistration.h"
#include "framework/device/DeviceMono.h"
#include "framework/device/PrefsDataManager.h"
#include "framework/device/PrefsDefine.h"
#include "framework/event/UIEventManager.h"
#include "framework/sdk/AnySDK.h"
#include "framework/sdk/AnySDKMono.h"
#include "screens/LoadScene.h"
#include "screens/ScreenRegistration.h"
#include "shell/ShellRegistration.h"
#include "shell/sound.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StorageFolder.h"

namespace backend_test {

using Velkor::Framework::Device::PrefsDataManager;
using Velkor::Framework::Device::PrefsDefine;

// Whole starts of the game from the boot scene to "StartGame", each like a
// new process: a fresh engine, fresh framework singletons and start-up
// state, and the preferences reopened from the test's own data folder, so
// what one start caches the next one reads. The build's switches come from
// a define file of the test's choosing.
class BootTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    static void SetUpTestSuite() {
        RegisterGameComponents();
        testing_support::StorageFolder();
    }

    BootTest() {
        engine::Platform::Shutdown();
        engine::Application::SetPersistentDataPath(dataFolder.str());
        engine::AudioSettings audio;
        audio.headless = true;
        engine::Platform::SetAudioSettings(audio);
        std::filesystem::create_directories(workFolder.path() / "XML");
        SetDefines(false, false);
        WebRequestWrapper::timeoutSeconds = 1.0;
    }
    ~BootTest() override {
        runtime.reset();
        ForgetProcess();
        engine::Platform::Shutdown();
        engine::Application::SetPersistentDataPath("");
        using Velkor::Framework::Utility::FileManager;
        if (FileManager::HasInstance())
            FileManager::Instance().Dispose();
        WebRequestWrapper::timeoutSeconds = 10.0;
        LoadScene::backendBaseUrl.clear();
        LoadScene::FillRequestFormats();
    }

    // The build's define file for the next starts.
    void SetDefines(bool offline, bool realName) {
        workFolder.write("XML/DefineConfig.xml",
                         std::string("<defines>") +
                             "<define name=\"SupportOfflineVersion\" value=\"" +
                             (offline ? "true" : "false") + "\"/>" +
                             "<define name=\"SupportRealName\" value=\"" +
                             (realName ? "true" : "false") + "\"/></defines>");
    }

    // One start of the game against `backend` (empty: none configured),
    // stepped at 60 frames a second until "StartGame" is the active scene.
    // Returns the real seconds it took; fails the test when it never gets
    // there (the bound only keeps a broken build from hanging the suite).
    double StartUp(const std::string& backend) {
        runtime.reset();
        ForgetProcess();
        engine::Platform::Shutdown();
        LoadScene::backendBaseUrl = backend;
        runtime.emplace(kFrame);
        // The define file is read from the content folder; this one points there.
        Velkor::Framework::Utility::FileManager::Instance();
        Velkor::Framework::Utility::FileManager::m_workPath = workFolder.str();

        const auto started = std::chrono::steady_clock::now();
        frames = 0;
        EXPECT_TRUE(runtime->LoadScene("Boot"));
        const auto limit = started + std::chrono::seconds(30);
        while (activeScene() != LoadScene::kStartScene &&
               std::chrono::steady_clock::now() < limit) {
            runtime->Step();
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        EXPECT_EQ(activeScene(), LoadScene::kStartScene)
            << "start-up did not reach the start screen";
        return took.count();
    }

    // The game's process ends: its engine and its connections go.
    void EndProcess() {
        runtime.reset();
        engine::Platform::Shutdown();
    }

    static std::string activeScene() { return engine::SceneManager::GetActiveScene().name(); }
    static StrategyManager& strategy() { return StrategyManager::Instance(); }

    // The preferences between starts, as the next start finds them.
    static std::string stored(const char* key) { return PrefsDataManager::ReadString(key, ""); }
    static int storedInt(const char* key, int fallback = 0) {
        return PrefsDataManager::ReadInt(key, fallback);
    }

    testing_support::LogCapture log;
    platform_test::TempFolder dataFolder;
    platform_test::TempFolder workFolder;
    std::optional<engine::HeadlessRuntime> runtime;
    int frames = 0;

private:
    // What a process end forgets.
    static void ForgetProcess() {
        if (StrategyManager::HasInstance())
            StrategyManager::Instance().Dispose();
        if (RetryService::HasInstance())
            RetryService::Instance().Dispose();
        if (Velkor::Framework::SDK::AnySDK::HasInstance())
            Velkor::Framework::SDK::AnySDK::Instance().Dispose();
        if (Setting::DefineConfigMgr::HasInstance())
            Setting::DefineConfigMgr::Instance().Dispose();
        AdManager::flagInit = AdManager::feedShow = AdManager::feedLoaded = AdManager::bannerShow =
            false;
        LoadScene::gameUpdateData = {};
        LoadScene::gameUpdateAccountData.reset();
        LoadScene::AutoLoginWithRealName = false;
    }
};

}  // namespace backend_test
