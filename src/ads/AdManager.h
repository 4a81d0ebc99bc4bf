#pragma once

#include <chrono>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdRewardTarget.h"
#include "ads/RewardedVideoRequest.h"
#include "ads/StrategyType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "framework/event/UIEventListener.h"
#include "framework/event/UIEventParam.h"
#include "framework/sdk/AnySDKDefine.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

// The one component, kept across scene loads, through which the game asks
// for its five kinds of ads and through which their results come back (the
// SDK_AD_RESULT events the callback receiver raises). It asks StrategyManager
// before every request, stops the game clock while a rewarded video plays,
// reports views and failures to the backend, hands a video's reward to the
// screen in front by the GameData flags, and runs the per-frame countdowns of
// the strategy and the retry service. Each video carries the purpose it was
// asked for (RewardedVideoRequest) to its end; the screen in front decides
// what that purpose buys.
//
// A build whose SDK has no ad part refuses every request, so nothing waits
// for an answer that never comes. Main thread only.
class AdManager : public engine::MonoBehaviour {
public:
    using SDKResultArgs = Velkor::Framework::SDK::AnySDKDefine::SDKResultArgs;

    // The live manager, nullptr when none.
    static AdManager* Instance() { return s_instance.get(); }
    inline static bool flagInit = false;
    inline static bool feedShow = false;    // a feed ad is on screen
    inline static bool feedLoaded = false;  // a feed ad is loaded and may be shown
    inline static bool bannerShow = false;  // a banner is on screen

    // The screen in front registers while it is enabled; the newest live one
    // takes rewards and tips. Removing one that is not registered is a no-op.
    template <class Screen>
    requires std::derived_from<Screen, engine::Component> &&
        std::derived_from<Screen, AdRewardTarget>
    static void AddRewardTarget(Screen& screen) {
        AddRewardTarget(engine::Ref<engine::Component>(screen), screen);
    }
    static void RemoveRewardTarget(const AdRewardTarget& target);
    // The newest registered screen still alive; nullptr when none.
    static AdRewardTarget* RewardTarget();

    // Requests a rewarded video for `request`, whose flags are set in
    // GameData once the video is asked for. False when none is requested
    // (banned, cooling, no allowance or slots, a request in flight, no ad
    // part): the purpose then gets nothing and no flag of it is set. A ban
    // and a cool-down are explained in the tips popup; so is a spent
    // allowance for the score button, and every refusal when
    // ExplainEveryRefusal is on.
    bool showRewarded(const RewardedVideoRequest& request);
    // The same for the purpose the GameData flags name now.
    bool showRewarded();
    // The desktop edition has no screen of its own that tells why a video
    // cannot be had: every refusal is then explained in the tips popup.
    static void ExplainEveryRefusal(bool explain) { s_explainRefusals = explain; }
    // The purpose of the video asked for and not yet ended; nullopt when none.
    const std::optional<RewardedVideoRequest>& PendingRewardedVideo() const { return _request; }
    bool showInterstitial();
    void ShowBanner();
    void HideBanner();
    // True when a splash ad was asked for; its close or error comes back as
    // an ad result.
    bool ShowSplash();
    // Loads a feed ad for the panel, sized for the plug-in's units; without a
    // canvas, as a canvas of the reference resolution on this screen.
    void requestFeed(engine::RectTransform* drawPanel, engine::Canvas* canvas);
    // The same for a panel `panelHeight` canvas units high.
    void requestFeed(float panelHeight, engine::Canvas* canvas);
    void ShowFeedAd();
    void RemoveFeedAd();
    bool FeedIsReady() const { return feedLoaded; }
    bool FeadIsShow() const { return feedShow; }
    // Once per process, after login: interstitials are asked for 3 s later.
    void AdsModuleInitialized();

    // Opens the tips popup with `message` over the screen in front.
    void onShowTips(const std::string& message);
    // Hands an ad error to the screen in front's own tip.
    void onShowTips(const std::string& message, int code);

    // Listener of SDK_AD_RESULT: the record goes to its kind's handler.
    void OnAdResult(Velkor::Framework::Event::UIEventParam data);

    std::int32_t adErrorFlag = 0;
    bool flagRVNetworkLoad = false;
    bool flagInterNetworkLoad = false;
    bool flagFeedLoading = false;
    std::chrono::system_clock::time_point timeRVNetworkLoad;
    std::chrono::system_clock::time_point timeInterNetworkLoad;
    float currentTimeScale = 1;
    engine::Ref<engine::GameObject> _specialObj;
    // The text of the last rewarded-video load failure; emptied when a video
    // is cached or a cool-down ends.
    std::string ADErrorTip;
    // The current video's reward code arrived; the reward is still to give.
    bool BVerify = false;

    // The strategy's and the retries' countdowns.
    double SecondsUntilDue() const override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static constexpr std::int32_t ADErrorFlag_Splash = 1;
    static constexpr std::int32_t ADErrorFlag_Banner = 2;
    static constexpr std::int32_t ADErrorFlag_Reward = 4;
    static constexpr std::int32_t ADErrorFlag_Feed = 8;
    static constexpr std::int32_t ADErrorFlag_All = 15;

    struct RewardTargetEntry {
        engine::Ref<engine::Component> owner;
        AdRewardTarget* target = nullptr;
    };
    static void AddRewardTarget(engine::Ref<engine::Component> owner, AdRewardTarget& target);

    bool requestRV(const RewardedVideoRequest& request);
    // Logs a refused video and explains it where the rules above say so.
    void RefuseVideo(const RewardedVideoRequest& request, const char* reason, bool noneLeftToday);
    void requestInter();
    // The SDK has an ad part to send requests to.
    static bool AdPartPresent();

    // Logs a result whose kind or code no handler takes.
    static void IgnoreResult(const SDKResultArgs& data);
    // False for a playing result (show, reward, close) with no video asked
    // for, and for a second reward of one video.
    bool RewardResultExpected(const SDKResultArgs& data);
    void OnAdRewardResult(const SDKResultArgs& data);
    void OnAdInterstitialResult(const SDKResultArgs& data);
    void OnAdSplashResult(const SDKResultArgs& data);
    void OnAdBannerResult(const SDKResultArgs& data);
    void OnAdFeedResult(const SDKResultArgs& data);

    void RewardedVideoFailedToLoad(const SDKResultArgs& data);
    void RewardedVideoRewardUser();
    void RewardedVideoClosed();
    // The close of a video an error already ended: its bookkeeping only.
    void ClosedAfterError();
    // Uses up the pending request: `served` says whether it got what it was
    // asked for. The request, nullopt when none was pending.
    std::optional<RewardedVideoRequest> EndRequest(bool served);
    void InterstitialClosed();
    void CheckBanAccount();
    void StopGameClock();
    void RestoreGameClock();
    static void SaveCloseDate();
    Velkor::Framework::Event::UIEventListener adResultListener();

    bool listening = false;
    // SHOW stopped the game clock and its close or failure is still to come.
    bool clockStopped = false;
    // The current video's reward code came (BVerify is cleared when it is
    // handed out; this stays until the next video is asked for).
    bool rewardArrived = false;
    // The purpose of the video in flight, from its request to its end.
    std::optional<RewardedVideoRequest> _request;
    // An error ended the video in flight; the close a plug-in may still send
    // for it does the close's bookkeeping once, and grants nothing.
    bool closeAfterError = false;
    inline static engine::Ref<AdManager> s_instance;
    inline static bool s_explainRefusals = false;
    inline static std::vector<RewardTargetEntry> s_rewardTargets;
};
