/*
 * Checks ad requests against the strategy, passes them to the plug-in and turns its results into
 * rewards, UI events and game state. Rewarded, interstitial and feed requests set a flag that
 * blocks a second one until a result clears it; results arrive as SDK_AD_RESULT events, for which
 * Start must have registered, and OnAdResult routes them by kind. A rewarded video runs request,
 * SHOW, REWARD, CLOSE: REWARD only notes the reward, and CLOSE lets the screen in front hand it
 * out. Load errors of rewarded, splash, banner and feed ads gather in one bit mask that can ban
 * the account.
 */
#include "ads/AdManager.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include <fmt/format.h>

#include "ads/AccountReport.h"
#include "ads/LocalDateTime.h"
#include "ads/RetryService.h"
#include "ads/StrategyManager.h"
#include "backend/BackendState.h"
#include "core/GameData.h"
#include "diagnostics/DefineConfigMgr.h"
#include "diagnostics/VKLog.h"
#include "engine/core/EngineLog.h"
#include "engine/core/Object.h"
#include "engine/core/PersistentInstance.h"
#include "engine/core/Time.h"
#include "engine/core/WeakCall.h"
#include "engine/render/Letterbox.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "framework/device/Device.h"
#include "framework/device/PrefsDataManager.h"
#include "framework/device/PrefsDefine.h"
#include "framework/event/UIEventDefine.h"
#include "framework/event/UIEventManager.h"
#include "framework/sdk/AnySDK.h"
#include "framework/sdk/SDK.h"
#include "shell/GameMgr.h"
#include "shell/ResMgr.h"
#include "shell/ScreenResolution.h"

using Velkor::Framework::Device::PrefsDataManager;
using Velkor::Framework::Device::PrefsDefine;
using Velkor::Framework::Event::UIEventDefine;
using Velkor::Framework::Event::UIEventListener;
using Velkor::Framework::Event::UIEventManager;
using Velkor::Framework::Event::UIEventParam;
using Velkor::Framework::SDK::AnySDK;
using Velkor::Framework::SDK::AnySDKDefine;
using SdkType = AnySDKDefine::SdkType;

namespace {

// Delays of the follow-up calls, seconds of scaled game time.
constexpr float kInterAfterInit = 3;
constexpr float kFollowUp = 0.1f;
// Why a rewarded video is not shown, in the tips popup.
constexpr const char* kNoneLeftToday = "今日次数已用完";
constexpr const char* kNoVideoNow = "暂时没有视频可看，请稍后再试";
constexpr const char* kVideoLoading = "视频正在加载，请稍候";
constexpr const char* kNoAdPart = "这个版本没有视频可看";
// Cool-down after a rewarded video failed with code 20001, seconds.
constexpr std::int32_t kAdCoolOffline = 600;
constexpr std::int32_t kAdCoolTeam = 60;

// Analytics labels every ad event carries besides its kind's.
constexpr const char* kPositionType = "通用";
constexpr const char* kPosition = "道具";
constexpr const char* kShowEndResult = "success";

// The kind's enum name for the engine log; a number the plug-in made up as it is.
std::string KindName(SdkType type) {
    switch (type) {
        case SdkType::Unknown:
            return "Unknown";
        case SdkType::UserLogin:
            return "UserLogin";
        case SdkType::RewardVideo:
            return "RewardVideo";
        case SdkType::Interstitial:
            return "Interstitial";
        case SdkType::Splash:
            return "Splash";
        case SdkType::Banner:
            return "Banner";
        case SdkType::Feed:
            return "Feed";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

// The analytics `ad_type` of a kind.
const char* AdTypeLabel(SdkType type) {
    switch (type) {
        case SdkType::RewardVideo:
            return "激励视频";
        case SdkType::Interstitial:
            return "插屏广告";
        case SdkType::Banner:
            return "Banner广告";
        case SdkType::Feed:
            return "信息流广告";
        case SdkType::Splash:
            return "开屏广告";
        // Kinds that are not ads, and numbers outside the enum, get an empty label rather than a
        // null pointer.
        default:
            return "";
    }
}

void AdShow(SdkType type) {
    AnySDK::Instance().AdShow(AdTypeLabel(type), kPositionType, kPosition);
}

void AdButtonClick(SdkType type) {
    AnySDK::Instance().AdButtonClick(AdTypeLabel(type), kPositionType, kPosition);
}

void AdShowEnd(SdkType type) {
    AnySDK::Instance().AdShowEnd(AdTypeLabel(type), kPositionType, kPosition, kShowEndResult);
}

void Raise(std::int32_t event) {
    UIEventManager::Instance().RaiseUIEvent(event);
}

// Searches from the start after each cut, so a piece formed where two remains meet goes too:
// cutting "99_" out of "9999__5" leaves "99_5", then "5". The piece must not be empty, as an empty
// one would be found forever.
std::string WithoutAll(std::string text, std::string_view piece) {
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece))
        text.erase(at, piece.size());
    return text;
}

// A failed report goes to the retry service once login has started it.
void AddRetry(std::int32_t type) {
    if (RetryService::HasInstance())
        RetryService::Instance().AddRetry(type);
}

// A report whose answer is not read; a transport failure is retried later.
void Report(std::int32_t action, std::int32_t retryType) {
    // The retry kind is captured by value because the callback runs after this function has
    // returned. Without an account Send returns false and calls neither callback, so nothing is
    // queued for a retry.
    AccountReport::Send(action, nullptr, [retryType](const std::string&) { AddRetry(retryType); });
}

}  // namespace

// --- screens in front --------------------------------------------------------------------

void AdManager::AddRewardTarget(engine::Ref<engine::Component> owner, AdRewardTarget& target) {
    // Dropping the old entry first means a screen that registers again moves to the end of the
    // list, in front of the others, and is never listed twice. The same pass clears entries whose
    // owner is gone.
    RemoveRewardTarget(target);
    // The target is kept as a plain pointer; the owner reference beside it is what tells whether
    // that pointer may still be used.
    s_rewardTargets.push_back({std::move(owner), &target});
}

void AdManager::RemoveRewardTarget(const AdRewardTarget& target) {
    std::erase_if(s_rewardTargets, [&target](const RewardTargetEntry& entry) {
        return entry.target == &target || !entry.owner;
    });
}

// Walks back from the newest entry, so the screen added last whose owner still lives wins. Entries
// with a dead owner are skipped here and erased at the next add or remove.
AdRewardTarget* AdManager::RewardTarget() {
    for (auto it = s_rewardTargets.rbegin(); it != s_rewardTargets.rend(); ++it) {
        if (it->owner)
            return it->target;
    }
    return nullptr;
}

// --- lifecycle ---------------------------------------------------------------------------

void AdManager::Awake() {
    timeRVNetworkLoad = timeInterNetworkLoad = LocalDateTime::Now();
    engine::ClaimPersistentInstance(s_instance, *this);
}

UIEventListener AdManager::adResultListener() {
    return UIEventListener::Bind(this, &AdManager::OnAdResult, "OnAdResult");
}

void AdManager::Start() {
    // Only the instance in charge listens; a second component registering here would have each
    // result handled twice.
    if (Instance() != this)
        return;
    Velkor::Framework::Device::Device::Instance().GameStart();
    UIEventManager::Instance().AddEventListener(UIEventDefine::NormalEvent::SDK_AD_RESULT,
                                                adResultListener());
    // Remembered so that OnDestroy takes off a listener only if this instance put one on.
    listening = true;
}

void AdManager::Update() {
    if (Instance() != this)
        return;
    const float dt = engine::Time::deltaTime();
    if (RetryService::HasInstance())
        RetryService::Instance().OnUpdate(dt);
    StrategyManager::Instance().OnUpdate(dt);
}

// Tells when Update next has something to do: the earlier of the strategy's next change and the
// retry service's next check, so 12 s and 5 s give 5 s, converted to real seconds at the end. An
// instance not in charge reports kNotDue, as its Update returns at once.
double AdManager::SecondsUntilDue() const {
    if (Instance() != this)
        return kNotDue;
    float due = StrategyManager::Instance().SecondsUntilChange();
    if (RetryService::HasInstance())
        due = std::min(due, RetryService::Instance().SecondsUntilCheck());
    return engine::Time::RealSecondsFor(due);
}

void AdManager::OnDestroy() {
    if (listening && UIEventManager::HasInstance())
        UIEventManager::Instance().RemoveEventListener(UIEventDefine::NormalEvent::SDK_AD_RESULT,
                                                       adResultListener());
    listening = false;
    engine::ReleasePersistentInstance(s_instance, *this);
}

// A process killed in the background may get no quit call, so the date is written on going into
// pause as well. Coming back writes nothing, which leaves the moment the player went away in
// place.
void AdManager::OnApplicationPause(bool paused) {
    if (paused)
        SaveCloseDate();
}

void AdManager::OnApplicationQuit() {
    SaveCloseDate();
}

void AdManager::SaveCloseDate() {
    PrefsDataManager::WriteData(PrefsDefine::AppLastCloseDate, LocalDateTime::NowJson());
    PrefsDataManager::Save();
}

// --- requests ------------------------------------------------------------------------------

bool AdManager::AdPartPresent() {
    // A holder without an ad SDK in it counts as no ad part, just like no holder at all.
    const Velkor::Framework::SDK::SDK* holder = AnySDK::Instance().GetSDK();
    return holder != nullptr && holder->AdSDK != nullptr;
}

bool AdManager::showRewarded(const RewardedVideoRequest& request) {
    VKLog::Info("showRewarded");
    return requestRV(request);
}

bool AdManager::showRewarded() {
    return showRewarded(RewardedVideoRequest::FromFlags(GameData::instance()));
}

// The first gate that refuses decides the message: ban, cool-down, missing strategy, a video
// already under way, no ad part. Ban and cool-down go straight to a tip, while the later refusals
// pass through RefuseVideo, which may only log them. The loading flag and the current request stay
// untouched until every gate has passed, so a refused call cannot disturb a running video. True
// means the plug-in was asked, not that a video will play.
bool AdManager::requestRV(const RewardedVideoRequest& request) {
    StrategyManager& strategy = StrategyManager::Instance();
    if (strategy.IsBan()) {
        onShowTips("账号异常中，需要进行养号...");
        return false;
    }
    if (strategy.IsAdCool()) {
        // The format is chosen at run time, hence fmt::runtime, and is not checked when compiling:
        // both texts must keep {0} as their only argument. With 45 seconds left the first reads
        // "广告冷却中: 45s".
        const char* format = strategy.AdCoolType() == AdCoolType::Limit ? "广告冷却中: {0}s"
                                                                        : "广告(20001)冷却中: {0}s";
        onShowTips(fmt::format(fmt::runtime(format), strategy.AdCoolTime()));
        return false;
    }
    if (!strategy.HasStrategy(StrategyType::RewardVideo)) {
        // "None left" only where videos are otherwise on offer.
        const bool offered =
            strategy.AdEnable() &&
            strategy.m_activeInvitationData.strategys.contains(StrategyType::RewardVideo);
        const bool noneLeft = offered && strategy.NotLeftRVTimes();
        RefuseVideo(request, noneLeft ? kNoneLeftToday : kNoVideoNow, noneLeft);
        return false;
    }
    // Set from the accepted request until the video closes or fails, so it covers playing as well
    // as loading and keeps rewarded videos to one at a time.
    if (flagRVNetworkLoad) {
        RefuseVideo(request, kVideoLoading, false);
        return false;
    }
    if (!AdPartPresent()) {
        VKLog::Info("showRewarded refused: this build has no ad part");
        RefuseVideo(request, kNoAdPart, false);
        return false;
    }
    // Flag, time and request are all in place before the plug-in is called: a SHOW or REWARD that
    // finds the flag clear is ignored, and a close without a request serves nobody.
    flagRVNetworkLoad = true;
    timeRVNetworkLoad = LocalDateTime::Now();
    // The reward code belongs to the video it came with: one left over from
    // an earlier video must not pay for this one if it is closed early.
    BVerify = false;
    rewardArrived = false;
    // Close and error both end their request, so one still here is a leftover. It is finished as
    // unserved before the new request is applied, because both steps work on the same GameData.
    if (_request) {
        VKLog::WarnFormat("rewarded video for {0} replaced by a new request", _request->Name());
        EndRequest(false);
    }
    _request = request;
    // Forgets a close still owed by an earlier failed video. Left set, it would let a second close
    // through after this video's own had cleared the loading flag.
    closeAfterError = false;
    request.Apply(GameData::instance());
    VKLog::InfoFormat("showRewarded real: {0}", request.Name());
    AnySDK::Instance().LoadAndShowAd(SdkType::RewardVideo,
                                     strategy.GetStrategy(StrategyType::RewardVideo), 0);
    return true;
}

// Every refusal is logged, but the player sees it only if s_explainRefusals is set or a Score
// request meets a spent allowance. With the setting off, a score button pressed while a video is
// loading therefore shows nothing.
void AdManager::RefuseVideo(const RewardedVideoRequest& request, const char* reason,
                            bool noneLeftToday) {
    VKLog::InfoFormat("showRewarded refused for {0}: {1}", request.Name(), reason);
    // The score button has no popup of its own to show the allowance in.
    const bool scoreSpent =
        noneLeftToday && request.purpose == RewardedVideoRequest::Purpose::Score;
    if (s_explainRefusals || scoreSpent)
        onShowTips(reason);
}

bool AdManager::showInterstitial() {
    if (!StrategyManager::Instance().HasStrategy(StrategyType::Interstitial) || !AdPartPresent())
        return false;
    AnySDK::Instance().ShowAd(SdkType::Interstitial);
    // True means the plug-in was asked to show the ad; whether it appeared comes later as a
    // result.
    return true;
}

void AdManager::requestInter() {
    StrategyManager& strategy = StrategyManager::Instance();
    if (!strategy.HasStrategy(StrategyType::Interstitial) || flagInterNetworkLoad ||
        !AdPartPresent())
        return;
    // Held until the interstitial closes or fails, not just until it has loaded, so a loaded ad
    // waiting to be shown is not requested a second time.
    flagInterNetworkLoad = true;
    timeInterNetworkLoad = LocalDateTime::Now();
    AnySDK::Instance().LoadAd(SdkType::Interstitial,
                              strategy.GetStrategy(StrategyType::Interstitial), 0);
}

void AdManager::AdsModuleInitialized() {
    if (flagInit)
        return;
    engine::Debug::Log("ads module initialized");
    // The delayed call holds only a weak reference, so it does nothing if the manager is destroyed
    // during the wait.
    Invoke(engine::WeakCall(engine::Ref<AdManager>(*this), &AdManager::requestInter),
           kInterAfterInit);
    flagInit = true;
}

bool AdManager::ShowSplash() {
    StrategyManager& strategy = StrategyManager::Instance();
    if (!strategy.HasStrategy(StrategyType::Splash) || !AdPartPresent())
        return false;
    AnySDK::Instance().LoadAndShowAd(SdkType::Splash, strategy.GetStrategy(StrategyType::Splash),
                                     0);
    return true;
}

void AdManager::ShowBanner() {
    StrategyManager& strategy = StrategyManager::Instance();
    // The banner budget limits the offline variant only; elsewhere it counts as available.
    const bool budget =
        !Setting::DefineConfigMgr::SupportOfflineVersion() || strategy.AdBannerEnable();
    if (!budget || bannerShow || !strategy.HasStrategy(StrategyType::Banner) || !AdPartPresent())
        return;
    VKLog::Info("开始显示Banner广告");
    // bannerShow is not set here: the plug-in's SHOW result sets it, and an error, a close or
    // HideBanner clears it.
    AnySDK::Instance().LoadAndShowAd(SdkType::Banner, strategy.GetStrategy(StrategyType::Banner),
                                     0);
}

// Acts only while a banner is known to be up, so repeated calls raise a single hide event.
void AdManager::HideBanner() {
    if (!bannerShow)
        return;
    AnySDK::Instance().HideAd(SdkType::Banner);
    Raise(UIEventDefine::AdEvent::AD_Banner_Hide);
    bannerShow = false;
}

void AdManager::requestFeed(engine::RectTransform* drawPanel, engine::Canvas* canvas) {
    if (drawPanel == nullptr) {
        VKLog::Warn("requestFeed: no panel to size the feed ad for");
        return;
    }
    requestFeed(drawPanel->rect().height, canvas);
}

// Takes a bare height so that a popup going away can still ask, with the last height it saw, once
// its panel is gone.
void AdManager::requestFeed(float panelHeight, engine::Canvas* canvas) {
    StrategyManager& strategy = StrategyManager::Instance();
    if (!strategy.HasStrategy(StrategyType::Feed) || flagFeedLoading || !AdPartPresent())
        return;
    flagFeedLoading = true;
    // A popup asks when it appears, before its opener has placed it under a
    // canvas: it will be fitted as every canvas of the reference size is.
    const float scale = canvas != nullptr
                            ? canvas->scaleFactor()
                            : engine::Letterbox::Fit(engine::Canvas::kDefaultReference,
                                                     {static_cast<float>(engine::Screen::width()),
                                                      static_cast<float>(engine::Screen::height())})
                                  .scale;
    // Panel height, canvas scale and resolution ratio multiply to the height sent: 300 at scale
    // 1.5 and ratio 2 gives 900. The cast below cuts off any fraction, so 250.5 becomes 250.
    const float height = panelHeight * scale * ScreenResolution::Ratio;
    const auto pixels = static_cast<std::int32_t>(height);
    VKLog::InfoFormat("native height {0}", pixels);
    AnySDK::Instance().LoadAd(SdkType::Feed, strategy.GetStrategy(StrategyType::Feed), pixels);
}

void AdManager::ShowFeedAd() {
    VKLog::Info("开始显示信息流广告");
    AnySDK::Instance().ShowAd(SdkType::Feed);
    HideBanner();
}

void AdManager::RemoveFeedAd() {
    AnySDK::Instance().HideAd(SdkType::Feed);
    feedShow = false;
    feedLoaded = false;
    // Both feed flags are dropped before the events go out, so a handler finds the ad already
    // gone. Hide comes before the request: an AdFeedDrawControl first closes its panel, then asks
    // for the ad the next popup will use.
    Raise(UIEventDefine::AdEvent::AD_Draw_Hide);
    Raise(UIEventDefine::AdEvent::AD_Draw_Request);
}

// --- tips ----------------------------------------------------------------------------------

void AdManager::onShowTips(const std::string& message) {
    // At most one tip is kept. The old one is released even when no screen turns out to be there
    // for the new one.
    if (engine::GameObject* old = _specialObj.get())
        ResMgr::instance().Release(old);
    _specialObj.reset();
    AdRewardTarget* screen = RewardTarget();
    if (screen == nullptr) {
        VKLog::WarnFormat("onShowTips: no screen to show the tip over: {0}", message);
        return;
    }
    // The closing callback may run long after this call, so it holds a reference that goes empty
    // with the manager, and it checks the tip as well before releasing it.
    const engine::Ref<AdManager> self(*this);
    const auto close = [self] {
        if (self && self->_specialObj)
            ResMgr::instance().Release(self->_specialObj.get());
    };
    _specialObj = screen->OpenTip(message, close, close, "提示");
}

// Keeps no object, unlike the text overload: the screen shows the code in a tip of its own.
// Without a screen the message is dropped unlogged, so the caller makes sure there is one first.
void AdManager::onShowTips(const std::string& message, int code) {
    if (AdRewardTarget* screen = RewardTarget())
        screen->OnAdErrorTip(message, code);
}

// --- results -------------------------------------------------------------------------------

void AdManager::OnAdResult(UIEventParam data) {
    // An event carrying any other payload gives null here and is dropped.
    const SDKResultArgs* result = data.As<SDKResultArgs>();
    if (result == nullptr)
        return;
    engine::Debug::Log(fmt::format("OnAdResult:-----{}, {}, {}", KindName(result->type),
                                   result->Code, result->SdkCode));
    switch (result->type) {
        case SdkType::RewardVideo:
            OnAdRewardResult(*result);
            break;
        case SdkType::Interstitial:
            OnAdInterstitialResult(*result);
            break;
        case SdkType::Splash:
            OnAdSplashResult(*result);
            break;
        case SdkType::Banner:
            OnAdBannerResult(*result);
            break;
        case SdkType::Feed:
            OnAdFeedResult(*result);
            break;
        default:
            IgnoreResult(*result);
            break;
    }
}

void AdManager::IgnoreResult(const SDKResultArgs& data) {
    VKLog::WarnFormat("ad result ignored: kind {0}, code {1}", KindName(data.type), data.Code);
}

bool AdManager::RewardResultExpected(const SDKResultArgs& data) {
    const bool playing = data.Code == AnySDKDefine::SDK_AD_RESULT_SHOW ||
                         data.Code == AnySDKDefine::SDK_AD_RESULT_REWARD ||
                         data.Code == AnySDKDefine::SDK_AD_RESULT_CLOSE;
    // Only SHOW, REWARD and CLOSE depend on a video being under way; load, cache, click and error
    // results pass from here without a look at the flags.
    if (!playing)
        return true;
    // A video nobody asked for, or one that already closed, must neither
    // pay out nor stop the game's clock with no close to come. The close of
    // a video an error ended still does its bookkeeping.
    if (data.Code == AnySDKDefine::SDK_AD_RESULT_CLOSE && !flagRVNetworkLoad && closeAfterError)
        return true;
    if (!flagRVNetworkLoad) {
        VKLog::WarnFormat("rewarded video result {0} ignored: no video was asked for", data.Code);
        return false;
    }
    // A second REWARD for the same video would use up another of the day's videos and send another
    // report. rewardArrived is reset by the next accepted request.
    if (data.Code == AnySDKDefine::SDK_AD_RESULT_REWARD && rewardArrived) {
        VKLog::Warn("rewarded video reward ignored: this video's reward has arrived");
        return false;
    }
    return true;
}

void AdManager::OnAdRewardResult(const SDKResultArgs& data) {
    constexpr SdkType kind = SdkType::RewardVideo;
    if (!RewardResultExpected(data))
        return;
    switch (data.Code) {
        case AnySDKDefine::SDK_AD_RESULT_LOAD:
            VKLog::Info("激励广告加载完成，可以展示广告");
            break;
        case AnySDKDefine::SDK_AD_RESULT_SHOW:
            VKLog::Info("展示激励广告");
            StopGameClock();
            AdShow(kind);
            break;
        case AnySDKDefine::SDK_AD_RESULT_ERROR:
            RewardedVideoFailedToLoad(data);
            break;
        case AnySDKDefine::SDK_AD_RESULT_CLICK:
            VKLog::Info("点击激励广告");
            AdButtonClick(kind);
            break;
        case AnySDKDefine::SDK_AD_RESULT_CACHE:
            VKLog::Info("激励广告缓存完成，可以安全地展示广告");
            engine::Debug::Log("_rewarded loaded ");
            ADErrorTip.clear();
            break;
        case AnySDKDefine::SDK_AD_RESULT_CLOSE:
            VKLog::Info("激励广告关闭！");
            // The clock runs again before the screen is told of the close, so whatever it starts
            // then does not begin at time scale 0.
            RestoreGameClock();
            AdShowEnd(kind);
            // A set flag means the video ran to its close. A clear one can only be the late close
            // of a video an error ended, as RewardResultExpected turns away the rest.
            if (flagRVNetworkLoad)
                RewardedVideoClosed();
            else
                ClosedAfterError();
            break;
        case AnySDKDefine::SDK_AD_RESULT_REWARD:
            VKLog::Info("激励广告播放完成，给奖励！");
            RewardedVideoRewardUser();
            break;
        default:
            IgnoreResult(data);
            break;
    }
}

void AdManager::OnAdInterstitialResult(const SDKResultArgs& data) {
    constexpr SdkType kind = SdkType::Interstitial;
    switch (data.Code) {
        case AnySDKDefine::SDK_AD_RESULT_LOAD:
            VKLog::Info("插屏广告加载完毕");
            break;
        case AnySDKDefine::SDK_AD_RESULT_SHOW:
            VKLog::Info("展示插屏广告！");
            AdShow(kind);
            break;
        case AnySDKDefine::SDK_AD_RESULT_ERROR:
            VKLog::InfoFormat("插屏广告展示失败 {0}, {1}", data.SdkCode, data.SdkMsg);
            // Only unlocks requestInter. Unlike a close, a failure schedules no new request here,
            // so a failing load does not repeat itself in a loop.
            flagInterNetworkLoad = false;
            break;
        case AnySDKDefine::SDK_AD_RESULT_CLICK:
            VKLog::Info("点击插屏广告");
            AdButtonClick(kind);
            break;
        case AnySDKDefine::SDK_AD_RESULT_CLOSE:
            VKLog::Info("插屏广告关闭！");
            AdShowEnd(kind);
            InterstitialClosed();
            break;
        default:
            IgnoreResult(data);
            break;
    }
}

void AdManager::OnAdSplashResult(const SDKResultArgs& data) {
    constexpr SdkType kind = SdkType::Splash;
    switch (data.Code) {
        case AnySDKDefine::SDK_AD_RESULT_LOAD:
            VKLog::Info("开屏广告加载完成");
            break;
        case AnySDKDefine::SDK_AD_RESULT_SHOW:
            VKLog::Info("展示开屏广告");
            AdShow(kind);
            break;
        case AnySDKDefine::SDK_AD_RESULT_ERROR:
            VKLog::InfoFormat("开屏广告加载失败: {0} - {1}", data.Code, data.SdkMsg);
            // Each failing kind adds its own bit, and the check that follows acts only when the
            // full set is there.
            adErrorFlag |= ADErrorFlag_Splash;
            CheckBanAccount();
            break;
        case AnySDKDefine::SDK_AD_RESULT_CLICK:
            VKLog::Info("点击开屏广告");
            AdButtonClick(kind);
            break;
        case AnySDKDefine::SDK_AD_RESULT_CLOSE:
            VKLog::Info("开屏广告关闭！");
            AdShowEnd(kind);
            break;
        default:
            IgnoreResult(data);
            break;
    }
}

void AdManager::OnAdBannerResult(const SDKResultArgs& data) {
    constexpr SdkType kind = SdkType::Banner;
    switch (data.Code) {
        case AnySDKDefine::SDK_AD_RESULT_LOAD:
            VKLog::Info("Banner广告加载完成");
            break;
        case AnySDKDefine::SDK_AD_RESULT_SHOW:
            VKLog::Info("展示Banner广告");
            AdShow(kind);
            Raise(UIEventDefine::AdEvent::AD_Banner_Show);
            bannerShow = true;
            break;
        case AnySDKDefine::SDK_AD_RESULT_ERROR:
            VKLog::InfoFormat("Banner广告加载失败: {0} - {1}", data.Code, data.SdkMsg);
            adErrorFlag |= ADErrorFlag_Banner;
            CheckBanAccount();
            // Raised for a failed load too, even if no banner had appeared, so listeners must
            // accept a hide with no show before it.
            Raise(UIEventDefine::AdEvent::AD_Banner_Hide);
            bannerShow = false;
            break;
        case AnySDKDefine::SDK_AD_RESULT_CLICK:
            VKLog::Info("点击Banner广告");
            AdButtonClick(kind);
            break;
        case AnySDKDefine::SDK_AD_RESULT_CLOSE:
            VKLog::Info("Banner广告关闭！");
            AdShowEnd(kind);
            Raise(UIEventDefine::AdEvent::AD_Banner_Hide);
            bannerShow = false;
            break;
        default:
            IgnoreResult(data);
            break;
    }
}

void AdManager::OnAdFeedResult(const SDKResultArgs& data) {
    constexpr SdkType kind = SdkType::Feed;
    // Any feed result ends the wait, whatever its code, so the next requestFeed gets past this
    // flag.
    flagFeedLoading = false;
    switch (data.Code) {
        case AnySDKDefine::SDK_AD_RESULT_LOAD:
            VKLog::Info("信息流广告加载完毕");
            feedLoaded = true;
            break;
        case AnySDKDefine::SDK_AD_RESULT_SHOW:
            VKLog::Info("展示信息流广告");
            AdShow(kind);
            feedShow = true;
            Raise(UIEventDefine::AdEvent::AD_Draw_Show);
            // ShowFeedAd has already hidden the banner once. This later call catches one whose
            // SHOW arrived in between, which HideBanner would not have known about then.
            Invoke(engine::WeakCall(engine::Ref<AdManager>(*this), &AdManager::HideBanner),
                   kFollowUp);
            break;
        case AnySDKDefine::SDK_AD_RESULT_ERROR:
            VKLog::InfoFormat("信息流广告展示失败 {0}, {1}", data.SdkCode, data.SdkMsg);
            adErrorFlag |= ADErrorFlag_Feed;
            CheckBanAccount();
            break;
        case AnySDKDefine::SDK_AD_RESULT_CLICK:
            VKLog::Info("点击信息流广告");
            AdButtonClick(kind);
            break;
        case AnySDKDefine::SDK_AD_RESULT_CLOSE:
            VKLog::Info("信息流广告关闭！");
            AdShowEnd(kind);
            // A close from the plug-in only hides the panel; dropping the feed flags and asking
            // for the next ad is left to RemoveFeedAd.
            Raise(UIEventDefine::AdEvent::AD_Draw_Hide);
            break;
        default:
            IgnoreResult(data);
            break;
    }
}

// --- rewarded videos --------------------------------------------------------------------

void AdManager::StopGameClock() {
    // A second SHOW must not save the stopped speed as the one to restore.
    if (!clockStopped)
        currentTimeScale = engine::Time::timeScale();
    clockStopped = true;
    engine::Time::setTimeScale(0);
}

// Does nothing unless the clock was stopped, so close and error may both call it. If the game ran
// at speed 2, the first SHOW saves 2, a repeated SHOW keeps it, and this puts 2 back once.
void AdManager::RestoreGameClock() {
    if (!clockStopped)
        return;
    clockStopped = false;
    // Putting back a saved 0 would leave the game frozen after the video, so normal speed is used
    // instead.
    if (currentTimeScale == 0)
        currentTimeScale = 1;
    engine::Time::setTimeScale(currentTimeScale);
}

void AdManager::RewardedVideoFailedToLoad(const SDKResultArgs& data) {
    // The prefix has to go for the number to be read below: parsing "99_20001" would stop at the
    // underscore with 99, whereas "20001" is read whole.
    const std::string code = WithoutAll(data.SdkCode, "99_");
    if (code.find("20001") != std::string::npos) {
        const bool offline = Setting::DefineConfigMgr::SupportOfflineVersion();
        // The Ad type makes requestRV word its refusals as the 20001 cool-down while these seconds
        // run: 600 in the offline variant, 60 otherwise.
        StrategyManager::Instance().SetCool(offline ? kAdCoolOffline : kAdCoolTeam, AdCoolType::Ad);
        Report(BackendState::ACTION_20001, BackendState::RETRY_20001);
    }
    ADErrorTip = "激励广告加载失败" + code;
    // The screen in front shows the code in its own tip (the level list
    // gives its score button back); a code that is no number goes in the text.
    int number = 0;
    const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), number);
    // The code counts as a number only if all of it was read: "20001" does, while "20001x", an
    // empty code or a value too large for an int does not and is shown as text. The code tip also
    // needs a screen to hand the number to.
    if (error == std::errc() && end == code.data() + code.size() && RewardTarget() != nullptr)
        onShowTips("激励广告加载失败", number);
    else
        onShowTips(ADErrorTip);
    adErrorFlag |= ADErrorFlag_Reward;
    CheckBanAccount();
    VKLog::Info("激励广告加载失败: " + code + " - " + data.SdkMsg);
    engine::Debug::Log("_rewarded failed to load ");
    // The failed video's purpose is over; a close the plug-in may still
    // send for it only does its bookkeeping.
    closeAfterError = flagRVNetworkLoad;
    // Cleared only after its value was copied above. An error that ended a running video leaves a
    // late close acceptable; an error with no video under way does not.
    flagRVNetworkLoad = false;
    EndRequest(false);
    // A video that fails while playing sends no close: the game goes on.
    RestoreGameClock();
    if (AdRewardTarget* screen = RewardTarget())
        screen->OnVideoEnded();
}

// Hands nothing out yet: the day's allowance is used and the view reported now, while the screen
// pays when the video closes.
void AdManager::RewardedVideoRewardUser() {
    engine::Debug::Log("_rewarded video GIVING REWARD to user ");
    StrategyManager::Instance().ConsumeRVTime();
    Report(BackendState::ACTION_VIEWAD, BackendState::RETRY_VIEWAD);
    // The two flags live for different spans. BVerify is spent when the reward is handed out at
    // the close, while rewardArrived stays set until the next accepted request and blocks a
    // repeated REWARD.
    BVerify = true;
    rewardArrived = true;
}

void AdManager::RewardedVideoClosed() {
    engine::Debug::Log("_rewarded video closed");
    if (StrategyManager::IsCoolEnable()) {
        // Counted from the request, so loading time is included. With an interval of 30 and a
        // close after 12.4 s, the remaining 17.6 s is cut to a cool-down of 17; a close at 30 s or
        // later starts none.
        const std::chrono::duration<double> elapsed = LocalDateTime::Now() - timeRVNetworkLoad;
        const int interval = StrategyManager::GetRVInterval();
        if (elapsed.count() < interval)
            StrategyManager::Instance().SetCool(
                static_cast<std::int32_t>(interval - elapsed.count()), AdCoolType::Limit);
    }
    flagRVNetworkLoad = false;
    // Reward and request are copied before the lines below clear them, as the screen still needs
    // both after the request has ended.
    const bool rewarded = BVerify;
    const std::optional<RewardedVideoRequest> request = _request;
    const bool served = request && (request->EntersOnClose() || rewarded);
    // A gated level's video enters it whether or not the reward came, and
    // leaves BVerify as it was; every other reward is handed out once.
    if (request && !request->EntersOnClose())
        BVerify = false;
    AdRewardTarget* screen = RewardTarget();
    if (!request)
        VKLog::Warn("rewarded video closed without a request to serve");
    else if (screen == nullptr && served)
        VKLog::WarnFormat("rewarded video for {0} closed with no screen to serve it",
                          request->Name());
    // The request ends before the screen hears of the close, so a screen that asks for another
    // video from its callback meets neither the old request nor its loading flag. Without a screen
    // it ends as unserved, even if the reward came.
    EndRequest(served && screen != nullptr);
    if (request && screen != nullptr)
        screen->OnRewardedVideoClosed(*request, rewarded);
    // Looked up again because the callback above may have opened or closed screens; the earlier
    // pointer may no longer be the one in front, or even alive.
    if (AdRewardTarget* front = RewardTarget())
        front->OnVideoEnded();
}

void AdManager::ClosedAfterError() {
    closeAfterError = false;
    VKLog::Info("rewarded video closed after its error: nothing more to give");
}

std::optional<RewardedVideoRequest> AdManager::EndRequest(bool served) {
    // The member is emptied before Finish runs, so each request is finished once; a further call
    // finds nothing and returns nullopt.
    std::optional<RewardedVideoRequest> request;
    request.swap(_request);
    if (request)
        request->Finish(GameData::instance(), served);
    return request;
}

void AdManager::InterstitialClosed() {
    // Must drop before the delayed requestInter, which returns at once while it is set. Asking
    // right after a close gets the next ad loaded ahead of the next showInterstitial.
    flagInterNetworkLoad = false;
    Invoke(engine::WeakCall(engine::Ref<AdManager>(*this), &AdManager::requestInter), kFollowUp);
}

// --- the account ban ------------------------------------------------------------------------

void AdManager::CheckBanAccount() {
    // The whole mask has to be set, so one failing kind, or several but not all, bans nothing.
    // Without an account record there is nobody to ban, and the errors have no further effect
    // here.
    if ((adErrorFlag & ADErrorFlag_All) != ADErrorFlag_All || !AccountReport::AccountName())
        return;
    // The ban is applied on the device before it is reported, so ads stop even if the report never
    // gets through.
    AccountReport::MarkBanned();
    AccountReport::Send(
        BackendState::ACTION_BANACCOUNT,
        [](const std::string& body) {
            // An answer that arrives but is not accepted counts as a failure too, so it queues the
            // same retry as a transport error.
            if (!AccountReport::Accepted(body))
                AddRetry(BackendState::RETRY_BAN);
        },
        [](const std::string&) { AddRetry(BackendState::RETRY_BAN); });
}
