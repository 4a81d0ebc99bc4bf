#include "ads/AdManager.h"

#include <string_view>

#include <fmt/format.h>

#include "ads/StrategyManager.h"
#include "core/GameData.h"
#include "diagnostics/DefineConfigMgr.h"
#include "diagnostics/VKLog.h"
#include "engine/core/EngineLog.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "framework/device/Device.h"
#include "framework/device/PrefsDataManager.h"
#include "framework/device/PrefsDefine.h"
#include "framework/event/UIEventDefine.h"
#include "framework/event/UIEventManager.h"
#include "framework/sdk/AnySDK.h"
#include "framework/sdk/AnySDKDefine.h"
#include "framework/sdk/SDK.h"
#include "screens/GameScene.h"
#include "screens/SelectLevel.h"
#include "screens/Tips.h"
#include "shell/GameMgr.h"
#include "shell/ResMgr.h"

using Velkor::Framework::Device::PrefsDataManager;
using Velkor::Framework::Device::PrefsDefine;
using Velkor::Framework::Event::UIEventDefine;
using Velkor::Framework::Event::UIEventManager;

namespace {

bool ActiveSceneIs(std::string_view name) {
    return engine::SceneManager::GetActiveScene().name() == name;
}

std::string WithoutAll(std::string text, std::string_view piece) {
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece))
        text.erase(at, piece.size());
    return text;
}

}  // namespace

void AdManager::Awake() {
    timeRVNetworkLoad = std::chrono::system_clock::now();
    if (AdManager* live = Instance(); live != nullptr && live != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    s_instance = engine::Ref<AdManager>(*this);
    engine::Object::DontDestroyOnLoad(gameObject());
    ConnectSdkAds();
}

// --- hook to the SDK's ads (see the header) ---------------------------------

namespace {

using Velkor::Framework::SDK::AnySDK;
using Velkor::Framework::SDK::AnySDKDefine;

AnySDKDefine::SdkType SdkTypeOf(StrategyType type) {
    switch (type) {
        case StrategyType::Banner:
            return AnySDKDefine::SdkType::Banner;
        case StrategyType::Interstitial:
            return AnySDKDefine::SdkType::Interstitial;
        case StrategyType::RewardVideo:
            return AnySDKDefine::SdkType::RewardVideo;
        case StrategyType::Splash:
            return AnySDKDefine::SdkType::Splash;
        case StrategyType::Feed:
            return AnySDKDefine::SdkType::Feed;
    }
    return AnySDKDefine::SdkType::Unknown;
}

}  // namespace

void AdManager::ConnectSdkAds() {
    // The facade is made by the SDK receiver, which the boot scene places
    // first; it is not made here, so a build or test without one is untouched.
    if (adShower || !AnySDK::HasInstance())
        return;
    const Velkor::Framework::SDK::SDK* holder = AnySDK::Instance().GetSDK();
    if (holder == nullptr || !holder->AdSDK)
        return;
    adShower = [](StrategyType type, const std::string& strategy) {
        AnySDK::Instance().LoadAndShowAd(SdkTypeOf(type), strategy, 0);
    };
    UIEventManager::Instance().AddEventListener(UIEventDefine::NormalEvent::SDK_AD_RESULT,
                                                sdkAdResultListener());
    sdkAdsConnected = true;
}

Velkor::Framework::Event::UIEventListener AdManager::sdkAdResultListener() {
    return Velkor::Framework::Event::UIEventListener::Bind(this, &AdManager::OnSDKAdResult,
                                                           "OnSDKAdResult");
}

void AdManager::OnSDKAdResult(Velkor::Framework::Event::UIEventParam param) {
    const auto* result = param.As<AnySDKDefine::SDKResultArgs>();
    if (result != nullptr && result->type == AnySDKDefine::SdkType::RewardVideo)
        OnAdRewardResult(result->Code, result->SdkCode, result->SdkMsg);
}

void AdManager::Start() {
    if (Instance() == this)
        Velkor::Framework::Device::Device::Instance().GameStart();
}

void AdManager::Update() {
    if (Instance() == this)
        StrategyManager::Instance().OnUpdate(engine::Time::deltaTime());
}

void AdManager::OnDestroy() {
    if (sdkAdsConnected && UIEventManager::HasInstance())
        UIEventManager::Instance().RemoveEventListener(UIEventDefine::NormalEvent::SDK_AD_RESULT,
                                                       sdkAdResultListener());
    if (s_instance.get() == this)
        s_instance.reset();
}

void AdManager::OnApplicationPause(bool paused) {
    if (paused)
        SaveCloseDate();
}

void AdManager::OnApplicationQuit() {
    SaveCloseDate();
}

void AdManager::SaveCloseDate() {
    PrefsDataManager::WriteData(PrefsDefine::AppLastCloseDate, StrategyManager::LocalDateJson());
    PrefsDataManager::Save();
}

bool AdManager::showRewarded() {
    VKLog::Info("showRewarded");
    return requestRV();
}

bool AdManager::requestRV() {
    StrategyManager& strategy = StrategyManager::Instance();
    if (strategy.IsBan()) {
        onShowTips("账号异常中，需要进行养号...");
        return false;
    }
    if (strategy.IsAdCool()) {
        const char* format = strategy.AdCoolType() == AdCoolType::Limit ? "广告冷却中: {0}s"
                                                                        : "广告(20001)冷却中: {0}s";
        onShowTips(fmt::format(fmt::runtime(format), strategy.AdCoolTime()));
        return false;
    }
    if (!strategy.HasStrategy(StrategyType::RewardVideo) || flagRVNetworkLoad)
        return false;
    if (!adShower) {
        VKLog::Info("showRewarded refused: this build has no ad SDK");
        return false;
    }
    flagRVNetworkLoad = true;
    timeRVNetworkLoad = std::chrono::system_clock::now();
    VKLog::Info("showRewarded real");
    adShower(StrategyType::RewardVideo, strategy.GetStrategy(StrategyType::RewardVideo));
    return true;
}

void AdManager::AdsModuleInitialized() {
    if (flagInit)
        return;
    engine::Debug::Log("ads module initialized");
    // The interstitial request that follows comes with the ad SDK's
    // interstitials; a build without an ad SDK has none to request.
    flagInit = true;
}

bool AdManager::ShowSplash() {
    StrategyManager& strategy = StrategyManager::Instance();
    if (!strategy.HasStrategy(StrategyType::Splash) || !adShower)
        return false;
    adShower(StrategyType::Splash, strategy.GetStrategy(StrategyType::Splash));
    return true;
}

void AdManager::ShowBanner() {
    StrategyManager& strategy = StrategyManager::Instance();
    const bool budget =
        !Setting::DefineConfigMgr::SupportOfflineVersion() || strategy.AdBannerEnable();
    if (!budget || bannerShow || !strategy.HasStrategy(StrategyType::Banner) || !adShower)
        return;
    VKLog::Info("开始显示Banner广告");
    adShower(StrategyType::Banner, strategy.GetStrategy(StrategyType::Banner));
}

void AdManager::HideBanner() {
    if (!bannerShow)
        return;
    UIEventManager::Instance().RaiseUIEvent(UIEventDefine::AdEvent::AD_Banner_Hide);
    bannerShow = false;
}

void AdManager::ShowFeedAd() {
    VKLog::Info("开始显示信息流广告");
    HideBanner();
}

void AdManager::RemoveFeedAd() {
    feedShow = false;
    feedLoaded = false;
    UIEventManager::Instance().RaiseUIEvent(UIEventDefine::AdEvent::AD_Draw_Hide);
    UIEventManager::Instance().RaiseUIEvent(UIEventDefine::AdEvent::AD_Draw_Request);
}

void AdManager::onShowTips(const std::string& message) {
    engine::GameObject* parent = nullptr;
    if (SelectLevel* select = SelectLevel::Instance.get())
        parent = &select->gameObject();
    else if (GameScene* board = GameScene::Instance.get())
        parent = &board->gameObject();
    if (_specialObj)
        ResMgr::instance().Release(_specialObj.get());
    engine::GameObject* tip = ResMgr::instance().GetInstance("prefabs/TipsBg");
    if (tip == nullptr)
        return;
    if (parent != nullptr)
        tip->SetParent(parent);
    _specialObj = engine::Ref<engine::GameObject>(*tip);
    engine::Ref<AdManager> self(*this);
    auto close = [self] {
        if (self && self->_specialObj)
            ResMgr::instance().Release(self->_specialObj.get());
    };
    if (Tips* tips = tip->GetComponent<Tips>())
        tips->Init(message, close, close, "提示", false);
}

void AdManager::onShowTips(const std::string& message, int code) {
    if (ActiveSceneIs("GameScene")) {
        if (GameScene* board = GameScene::Instance.get())
            board->onShowTips(message, code, false);
    } else if (ActiveSceneIs("SelectLevel")) {
        if (SelectLevel* select = SelectLevel::Instance.get())
            select->onShowTips(message, code);
    }
}

void AdManager::OnAdRewardResult(int code, const std::string& sdkCode, const std::string& sdkMsg) {
    switch (code) {
        case SDK_AD_RESULT_LOAD:
            VKLog::Info("激励广告加载完成，可以展示广告");
            break;
        case SDK_AD_RESULT_SHOW:
            VKLog::Info("展示激励广告");
            currentTimeScale = engine::Time::timeScale();
            engine::Time::setTimeScale(0);
            break;
        case SDK_AD_RESULT_ERROR:
            RewardedVideoFailedToLoad(sdkCode, sdkMsg);
            break;
        case SDK_AD_RESULT_CLICK:
            VKLog::Info("点击激励广告");
            break;
        case SDK_AD_RESULT_CACHE:
            VKLog::Info("激励广告缓存完成，可以安全地展示广告");
            engine::Debug::Log("_rewarded loaded ");
            ADErrorTip.clear();
            break;
        case SDK_AD_RESULT_CLOSE:
            VKLog::Info("激励广告关闭！");
            if (currentTimeScale == 0)
                currentTimeScale = 1;
            engine::Time::setTimeScale(currentTimeScale);
            RewardedVideoClosed();
            break;
        case SDK_AD_RESULT_REWARD:
            VKLog::Info("激励广告播放完成，给奖励！");
            RewardedVideoRewardUser();
            break;
        default:
            break;
    }
}

void AdManager::RewardedVideoFailedToLoad(const std::string& sdkCode, const std::string& sdkMsg) {
    const std::string code = WithoutAll(sdkCode, "99_");
    if (code.find("20001") != std::string::npos)
        StrategyManager::Instance().SetCool(
            Setting::DefineConfigMgr::SupportOfflineVersion() ? 600 : 60, AdCoolType::Ad);
    ADErrorTip = "激励广告加载失败" + code;
    onShowTips(ADErrorTip);
    adErrorFlag |= ADErrorFlag_Reward;
    VKLog::Info("激励广告加载失败: " + code + " - " + sdkMsg);
    engine::Debug::Log("_rewarded failed to load ");
    flagRVNetworkLoad = false;
}

void AdManager::RewardedVideoRewardUser() {
    engine::Debug::Log("_rewarded video GIVING REWARD to user ");
    StrategyManager::Instance().ConsumeRVTime();
    BVerify = true;
}

void AdManager::RewardedVideoClosed() {
    engine::Debug::Log("_rewarded video closed");
    if (StrategyManager::IsCoolEnable()) {
        const std::chrono::duration<double> elapsed =
            std::chrono::system_clock::now() - timeRVNetworkLoad;
        const int interval = StrategyManager::GetRVInterval();
        if (elapsed.count() < interval)
            StrategyManager::Instance().SetCool(
                static_cast<std::int32_t>(interval - elapsed.count()), AdCoolType::Limit);
    }
    flagRVNetworkLoad = false;
    const GameData& data = GameData::instance();
    if (data._bADLevel || data._bSuccessADLv) {
        JoinLevel();
    } else if (BVerify) {
        BVerify = false;
        UpdateShowScore();
    }
}

void AdManager::JoinLevel() {
    GameData& data = GameData::instance();
    engine::Debug::Log(std::string("进入关卡   ") + (data._bSuccessADLv ? "True" : "False"));
    if (data._bSuccessADLv) {
        data._bSuccessADLv = false;
        GameMgr::instance().loadScene("GameScene");
    } else if (SelectLevel* select = SelectLevel::Instance.get()) {
        select->JoinADLevel();
    }
}

void AdManager::UpdateShowScore() {
    GameData& data = GameData::instance();
    if (data._LookAdJoin) {
        if (SelectLevel* select = SelectLevel::Instance.get())
            select->JoinGame();
        return;
    }
    engine::Debug::Log(std::string("广告设置   ") + (data.isNextOrScore ? "True" : "False"));
    if (!data.isNextOrScore) {
        data.LookADToReward();
    } else if (ActiveSceneIs("GameScene")) {
        if (GameScene* board = GameScene::Instance.get())
            board->onADCallBack();
    }
}
