#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "ads/StrategyType.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "framework/event/UIEventListener.h"
#include "framework/event/UIEventParam.h"

// The one component, kept across scene loads, through which the game asks
// for ads and through which ad results come back. It asks StrategyManager
// before every request and hands a rewarded video's result to the game by
// the GameData flags. A build without an ad SDK shows no ad of any kind:
// requests are refused and nothing is ever rewarded. Main thread only.
class AdManager : public engine::MonoBehaviour {
public:
    // How ads reach the SDK; left empty in a build without one. Called with
    // the kind and its strategy text; the SDK reports back through the
    // result handlers below.
    using AdShower = std::function<void(StrategyType type, const std::string& strategy)>;

    // Result codes of the SDK's ad results.
    static constexpr int SDK_AD_RESULT_LOAD = 1;
    static constexpr int SDK_AD_RESULT_SHOW = 2;
    static constexpr int SDK_AD_RESULT_ERROR = 3;
    static constexpr int SDK_AD_RESULT_CLICK = 4;
    static constexpr int SDK_AD_RESULT_CACHE = 5;
    static constexpr int SDK_AD_RESULT_CLOSE = 8;
    static constexpr int SDK_AD_RESULT_REWARD = 9;

    // The live manager, nullptr when none.
    static AdManager* Instance() { return s_instance.get(); }
    inline static bool flagInit = false;
    inline static bool feedShow = false;    // a feed ad is on screen
    inline static bool feedLoaded = false;  // a feed ad is loaded and may be shown
    inline static bool bannerShow = false;  // a banner is on screen

    // Requests a rewarded video. False when none can be shown (banned,
    // cooling, no allowance or slots, a request in flight, no ad SDK); the
    // caller's pending purpose then gets nothing.
    bool showRewarded();
    // Once per process, after login: the ad module may start its requests.
    void AdsModuleInitialized();
    // Loads and shows a splash ad when the strategy has one: true, and the
    // SDK reports its close or error as an ad result. False otherwise.
    bool ShowSplash();
    void ShowBanner();
    void HideBanner();
    void ShowFeedAd();
    void RemoveFeedAd();
    bool FeedIsReady() const { return feedLoaded; }
    bool FeadIsShow() const { return feedShow; }

    // Opens the tips popup with `message` over the live screen.
    void onShowTips(const std::string& message);
    // Hands an ad error to the active screen's own tip.
    void onShowTips(const std::string& message, int code);

    // The SDK's results for rewarded videos (code as above).
    void OnAdRewardResult(int code, const std::string& sdkCode, const std::string& sdkMsg);

    // Where the reward of a closed video goes, by the GameData flags.
    static void JoinLevel();
    static void UpdateShowScore();

    AdShower adShower;
    std::int32_t adErrorFlag = 0;
    bool flagRVNetworkLoad = false;
    std::chrono::system_clock::time_point timeRVNetworkLoad;
    float currentTimeScale = 1;
    engine::Ref<engine::GameObject> _specialObj;
    std::string ADErrorTip;
    bool BVerify = false;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static constexpr std::int32_t ADErrorFlag_Reward = 4;

    bool requestRV();
    void RewardedVideoRewardUser();
    void RewardedVideoClosed();
    void RewardedVideoFailedToLoad(const std::string& sdkCode, const std::string& sdkMsg);
    static void SaveCloseDate();

    // Hook, until the ad manager speaks to the SDK itself: when the SDK has
    // an ad part (the android build), requests go to AnySDK.LoadAndShowAd and
    // SDK_AD_RESULT events of rewarded videos come back to OnAdRewardResult.
    // Without one (standalone) nothing is wired and nothing changes.
    void ConnectSdkAds();
    void OnSDKAdResult(Velkor::Framework::Event::UIEventParam param);
    Velkor::Framework::Event::UIEventListener sdkAdResultListener();
    bool sdkAdsConnected = false;

    inline static engine::Ref<AdManager> s_instance;
};
