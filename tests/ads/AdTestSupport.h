#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdManager.h"
#include "ads/RetryService.h"
#include "ads/StrategyManager.h"
#include "backend/WebRequestWrapper.h"
#include "diagnostics/DefineConfigMgr.h"
#include "diagnostics/FileManager.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Routine.h"
#include "framework/device/Device.h"
#include "framework/device/PrefsDataManager.h"
#include "framework/device/PrefsDefine.h"
#include "framework/event/UIEventDefine.h"
#include "framework/event/UIEventListener.h"
#include "framework/event/UIEventManager.h"
#include "framework/sdk/AnySDKDefine.h"
#include "framework/sdk/AnySDKMono.h"
#include "screens/LoadScene.h"
#include "tests/ads/AccountServer.h"
#include "tests/platform/TempFolder.h"
#include "tests/screens/GameSceneTestSupport.h"
#include "tests/support/AdStrategy.h"
#include "tests/support/ScriptedAds.h"

namespace ad_test {

using testing_support::ScriptedAds;
using Velkor::Framework::Device::PrefsDataManager;
using Velkor::Framework::Device::PrefsDefine;
using Velkor::Framework::Event::UIEventDefine;
using Velkor::Framework::Event::UIEventManager;
using Velkor::Framework::Event::UIEventParam;
using Define = Velkor::Framework::SDK::AnySDKDefine;
using SdkType = ScriptedAds::SdkType;

// The ad display events in the order they were raised.
struct AdEvents {
    std::vector<int> raised;

    template <int Id>
    static void Record(AdEvents& events, UIEventParam) {
        events.raised.push_back(Id);
    }
    void Listen(bool on) {
        using Velkor::Framework::Event::UIEventListener;
        UIEventManager& bus = UIEventManager::Instance();
        const auto each = [&](int id, void (*record)(AdEvents&, UIEventParam)) {
            const UIEventListener listener = UIEventListener::Make(this, record, "Record");
            if (on)
                bus.AddEventListener(id, listener);
            else
                bus.RemoveEventListener(id, listener);
        };
        each(UIEventDefine::AdEvent::AD_Banner_Show,
             &Record<UIEventDefine::AdEvent::AD_Banner_Show>);
        each(UIEventDefine::AdEvent::AD_Banner_Hide,
             &Record<UIEventDefine::AdEvent::AD_Banner_Hide>);
        each(UIEventDefine::AdEvent::AD_Draw_Show, &Record<UIEventDefine::AdEvent::AD_Draw_Show>);
        each(UIEventDefine::AdEvent::AD_Draw_Hide, &Record<UIEventDefine::AdEvent::AD_Draw_Hide>);
        each(UIEventDefine::AdEvent::AD_Draw_Request,
             &Record<UIEventDefine::AdEvent::AD_Draw_Request>);
    }
};

// Runs a routine to its end over frames (the define file is read that way).
class RoutineHost final : public engine::MonoBehaviour {
public:
    bool done = false;
    void Run(std::function<engine::Routine()> make) { StartCoroutine(Wrap(std::move(make))); }

private:
    engine::Routine Wrap(std::function<engine::Routine()> make) {
        co_await make();
        done = true;
    }
};

// A process that has reached the level list with the boot scene's survivors:
// the real callback receiver with the scripted plug-in behind the SDK facade,
// the request runner and the ad manager; fresh preferences and ad services,
// the team variant, no backend and no account until a test binds one.
// Board tests open the board screen with open(mode, level).
class AdTest : public board_test::BoardTest {
protected:
    AdTest() {
        if (RetryService::HasInstance())
            RetryService::Instance().Dispose();
        using Velkor::Framework::Device::Device;
        if (Device::HasInstance())
            Device::Instance().Dispose();
        AdManager::flagInit = false;
        ForgetBackend();
    }
    ~AdTest() override {
        events.Listen(false);
        if (offlineSet)
            SetOffline(false);
        using Velkor::Framework::Utility::FileManager;
        if (FileManager::HasInstance())
            FileManager::Instance().Dispose();
        ForgetBackend();
        if (RetryService::HasInstance())
            RetryService::Instance().Dispose();
    }

    void SetUp() override {
        popup_test::PopupTest::SetUp();
        plugin = testing_support::InstallScriptedPlugin();
        engine::GameObject::Create("WebRequestWrapper").AddComponent<WebRequestWrapper>();
        manager = &adManager();
        events.Listen(true);
    }

    AdManager& ads() { return *manager; }
    ScriptedAds& sdk() { return *plugin.ads; }
    std::vector<std::string>& analytics() { return plugin.analytics->events; }

    // An ad configuration with every kind on, ads switched on and videos left.
    static void AllowAds(int videosLeft = 5) {
        InvitationData invitation;
        invitation.invitationCode = "all-kinds";
        invitation.lowerLimit = 3;
        invitation.upperLimit = 5;
        const struct {
            StrategyType type;
            const char* desc;
        } kinds[] = {{StrategyType::Banner, "banner"},
                     {StrategyType::Interstitial, "inter"},
                     {StrategyType::RewardVideo, "reward"},
                     {StrategyType::Splash, "splash"},
                     {StrategyType::Feed, "feed"}};
        for (const auto& kind : kinds)
            invitation.strategys[kind.type] =
                StrategyManager::GetStrategy(kind.desc, "5001", "csj", "spot1,spot2", 30000);
        testing_support::ActivateAds(invitation).m_nLeftRVTimes = videosLeft;
    }

    // One plug-in message, delivered in a frame that takes no time, so that
    // what it starts is seen as it started.
    void Plugin(SdkType type, int code, std::string sdkCode = "0", std::string sdkMsg = "ok") {
        ScriptedAds::Send(type, {code, std::move(sdkCode), std::move(sdkMsg)});
        runtime.Step(0);
    }
    // Ends a running cool-down as the strategy ends one: set to nothing, it
    // runs out in the next frame.
    void EndCoolDown() {
        StrategyManager::Instance().SetCool(0, AdCoolType::None);
        runtime.Step();
    }

    // The backend on loopback, with an account record in force (the offline
    // variant's binding), the retry service started as login starts it.
    void BindAccount(AccountServer& server, const std::string& name = "player-7") {
        LoadScene::backendBaseUrl = server.base();
        LoadScene::FillRequestFormats();
        Velkor::Framework::Update::UpdateBindAccountData record;
        record.rvInterval = 90;
        record.bannerLife = 1200;
        record.account.emplace();
        record.account->account = name;
        record.account->state = Velkor::Framework::Update::Account::kStateNormal;
        LoadScene::gameUpdateAccountData = record;
        RetryService::Instance();
    }

    // The build's define file, read as start-up reads it.
    void SetOffline(bool offline) {
        std::filesystem::create_directories(workFolder.path() / "XML");
        workFolder.write("XML/DefineConfig.xml",
                         std::string(R"(<defines><define name="SupportOfflineVersion" value=")") +
                             (offline ? "true" : "false") + R"("/></defines>)");
        using Velkor::Framework::Utility::FileManager;
        FileManager::Instance();
        FileManager::m_workPath = workFolder.str();
        auto& host = engine::GameObject::Create("defines").AddComponent<RoutineHost>();
        host.Run([] { return Setting::DefineConfigMgr::Instance().LoadData(); });
        ASSERT_TRUE(StepUntil([&] { return host.done; }));
        ASSERT_EQ(Setting::DefineConfigMgr::SupportOfflineVersion(), offline);
        engine::Object::Destroy(host.gameObject());
        offlineSet = true;
    }

    // Steps frames (with a breath for the loopback backend) until `done`;
    // false when it never came (a bound, not a timing).
    bool StepUntil(const std::function<bool()>& done, int frames = 3000) {
        for (int i = 0; i < frames && !done(); ++i) {
            runtime.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    std::string Stored(const char* key) { return PrefsDataManager::ReadString(key, ""); }
    int StoredInt(const char* key, int fallback = 0) {
        return PrefsDataManager::ReadInt(key, fallback);
    }
    // The board's own open() and shown() take cells; these take paths.
    engine::GameObject& OpenPopup(const std::string& path) {
        return popup_test::PopupTest::open(path);
    }
    bool Visible(std::string_view path) { return popup_test::PopupTest::shown(path); }
    std::string TipText() { return textAt("**/TipsBg/content/lab"); }
    bool TipOpen() { return engine::HeadlessDriver::Find("**/TipsBg") != nullptr; }

    testing_support::ScriptedPlugin plugin;
    AdManager* manager = nullptr;
    AdEvents events;
    platform_test::TempFolder workFolder;
    bool offlineSet = false;

private:
    static void ForgetBackend() {
        LoadScene::backendBaseUrl.clear();
        LoadScene::FillRequestFormats();
        LoadScene::gameUpdateData = {};
        LoadScene::gameUpdateAccountData.reset();
    }
};

}  // namespace ad_test
