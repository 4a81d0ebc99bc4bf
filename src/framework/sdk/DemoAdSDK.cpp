/*
 * Answers ad requests without an ad network: a load is acknowledged at once, a show puts a card,
 * banner or feed panel on screen, and results travel as the same onAdResult messages the plug-in
 * sends. In the desktop edition, LoadAd, ShowAd and LoadAndShowAd first turn aside every kind but
 * the rewarded video. Banner and feed roots are made on first show and reused until hidden, while
 * a card removes itself when it ends. A feed's LoadAd must come before its ShowAd, because it
 * stores the height that ShowFeed applies.
 */
#include "framework/sdk/DemoAdSDK.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "diagnostics/VKLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/sdk/AnySDKDefine.h"
#include "framework/sdk/AnySDKMono.h"
#include "framework/sdk/DemoAdCard.h"

namespace Velkor::Framework::SDK {

namespace {

// The feed placeholder's height on the canvas, whatever the game asked for.
constexpr float kFeedMinHeight = 160;
// Both limits are in canvas units and apply after ShowFeed has divided the scale out.
constexpr float kFeedMaxHeight = 700;

// What the card of an ad kind says in the demo.
DemoAdCard::Words DemoWordsOf(AnySDKDefine::SdkType adType) {
    switch (adType) {
        case AnySDKDefine::SdkType::RewardVideo:
            return {"", "", "本机没有广告网络。倒计时结束后照常发放奖励。"};
        case AnySDKDefine::SdkType::Splash:
            return {"", "", "本机没有广告网络，这张卡片代替开屏广告。"};
        default:
            return {"", "", "本机没有广告网络，这张卡片代替插屏广告。"};
    }
}

// The desktop edition's card, which only rewarded videos get.
constexpr DemoAdCard::Words kDesktopWords{"桌面版没有广告", "桌面版", "直接获得奖励，马上就好。"};

}  // namespace

DemoAdSDK::DemoAdSDK(Edition edition) : edition_(edition) {
    // Done before any card is made, since PlayCard looks for this component on the object built
    // from the template.
    DemoAdCard::Register();
    if (edition_ == Edition::Demo)
        VKLog::Info("DemoAdSDK: demo ads, no ad network; every ad is a labelled stand-in");
    else
        VKLog::Info(
            "DemoAdSDK: desktop edition, no ad network; a rewarded video is granted after a "
            "short card, no other ad is shown");
}

DemoAdSDK::~DemoAdSDK() {
    Remove(banner_);
    Remove(feed_);
    // Destroys the card directly instead of through EndEarly, so its callback is not run from
    // here.
    Remove(card_);
}

std::string DemoAdSDK::ResultMessage(SdkType adType, std::int32_t code) {
    // For a rewarded video's reward this gives type 25 and code 9; sdkCode and sdkMsg are fixed
    // texts.
    const nlohmann::json message = {{"type", static_cast<std::int32_t>(adType)},
                                    {"code", code},
                                    {"sdkCode", "0"},
                                    {"sdkMsg", "demo"}};
    return message.dump();
}

void DemoAdSDK::Answer(SdkType adType, std::int32_t code) {
    engine::Engine::SendMessage(AnySDKMono::kReceiverName, "onAdResult",
                                ResultMessage(adType, code));
}

void DemoAdSDK::LoadAd(SdkType adType, const std::string&, std::int32_t extraParam) {
    if (edition_ == Edition::Desktop && adType != SdkType::RewardVideo) {
        AnswerWithoutCard(adType, false);
        return;
    }
    // Only the feed uses extraParam; the value waits here until ShowFeed turns it into a panel
    // height.
    if (adType == SdkType::Feed)
        feedHeight_ = extraParam;
    Answer(adType, AnySDKDefine::SDK_AD_RESULT_LOAD);
}

void DemoAdSDK::ShowAd(SdkType adType) {
    if (edition_ == Edition::Desktop && adType != SdkType::RewardVideo) {
        AnswerWithoutCard(adType, true);
        return;
    }
    switch (adType) {
        case SdkType::Feed:
            ShowFeed();
            break;
        case SdkType::Banner:
            ShowBanner();
            break;
        // Every kind other than feed and banner gets the full-screen card.
        default:
            PlayCard(adType);
            break;
    }
}

void DemoAdSDK::LoadAndShowAd(SdkType adType, const std::string& jsonData,
                              std::int32_t extraParam) {
    // Checked here as well so that a refused kind is handled once; going on through LoadAd and
    // ShowAd would handle it twice.
    if (edition_ == Edition::Desktop && adType != SdkType::RewardVideo) {
        AnswerWithoutCard(adType, true);
        return;
    }
    LoadAd(adType, jsonData, extraParam);
    ShowAd(adType);
}

void DemoAdSDK::AnswerWithoutCard(SdkType adType, bool show) {
    // Start-up waits for the splash's close; nothing waits for the others,
    // and an error would count towards the account ban.
    if (adType == SdkType::Splash && show) {
        Answer(adType, AnySDKDefine::SDK_AD_RESULT_CLOSE);
        return;
    }
    VKLog::InfoFormat("DemoAdSDK: the desktop edition shows no ad of kind {0}",
                      static_cast<std::int32_t>(adType));
}

void DemoAdSDK::HideAd(SdkType adType) {
    // The other kinds are ignored: a card ends by its countdown or its skip button. No result is
    // sent for hiding.
    if (adType == SdkType::Banner)
        Remove(banner_);
    else if (adType == SdkType::Feed)
        Remove(feed_);
}

void DemoAdSDK::PlayCard(SdkType adType) {
    // The reference reads as empty once the card's object is destroyed, so a finished card does
    // not block the next one.
    if (card_) {
        VKLog::Warn("DemoAdSDK: a demo card is already on screen; this ad is refused");
        Answer(adType, AnySDKDefine::SDK_AD_RESULT_ERROR);
        return;
    }
    engine::GameObject* made = MakeRoot(DemoAdCard::kTemplate);
    DemoAdCard* card = made != nullptr ? made->GetComponent<DemoAdCard>() : nullptr;
    if (card == nullptr) {
        VKLog::Error("DemoAdSDK: the demo card cannot be shown; answering an error");
        // The template may exist yet lack the component; the object is removed so that it does not
        // stay on screen with nothing to end it.
        if (made != nullptr)
            engine::Object::Destroy(*made);
        Answer(adType, AnySDKDefine::SDK_AD_RESULT_ERROR);
        return;
    }
    card_ = engine::Ref<engine::GameObject>(*made);
    // Sent before the countdown starts, so the results keep the order show, reward if earned,
    // close.
    Answer(adType, AnySDKDefine::SDK_AD_RESULT_SHOW);
    const bool desktop = edition_ == Edition::Desktop;
    card->Play(desktop ? kDesktopVideoSeconds : kVideoSeconds,
               desktop ? kDesktopWords : DemoWordsOf(adType), [adType](bool watched) {
                   // A rewarded video watched to the end sends 9 and then 8; one ended early sends
                   // only 8. The callback captures just the ad kind, so it does not need this
                   // object to be alive.
                   if (watched && adType == SdkType::RewardVideo)
                       Answer(adType, AnySDKDefine::SDK_AD_RESULT_REWARD);
                   Answer(adType, AnySDKDefine::SDK_AD_RESULT_CLOSE);
               });
}

void DemoAdSDK::ShowBanner() {
    // Showing a banner that is already up makes no second one but still answers with a show.
    if (!banner_) {
        engine::GameObject* made = MakeRoot(kBannerTemplate);
        if (made == nullptr) {
            Answer(SdkType::Banner, AnySDKDefine::SDK_AD_RESULT_ERROR);
            return;
        }
        banner_ = engine::Ref<engine::GameObject>(*made);
    }
    Answer(SdkType::Banner, AnySDKDefine::SDK_AD_RESULT_SHOW);
}

void DemoAdSDK::ShowFeed() {
    if (!feed_) {
        engine::GameObject* made = MakeRoot(kFeedTemplate);
        if (made == nullptr) {
            Answer(SdkType::Feed, AnySDKDefine::SDK_AD_RESULT_ERROR);
            return;
        }
        feed_ = engine::Ref<engine::GameObject>(*made);
    }
    // The game sends panel height x canvas scale x screen-height ratio; on a
    // portrait window both factors are the canvas scale.
    engine::GameObject* panel = feed_->GetChild(0);
    engine::RectTransform* rect = panel != nullptr ? engine::RectTransform::Of(*panel) : nullptr;
    const engine::Canvas* canvas = feed_->GetComponent<engine::Canvas>();
    if (rect != nullptr && canvas != nullptr) {
        // Dividing by the scale twice undoes both factors: a panel height of 300 at scale 2
        // arrives as 1200, and 1200 / 4 is 300 again. The floor of 0.01 keeps a zero scale from
        // dividing by zero. The height is set on each show, so a reused panel takes the latest
        // load's value.
        const float scale = std::max(canvas->scaleFactor(), 0.01f);
        rect->sizeDelta.y = std::clamp(static_cast<float>(feedHeight_) / (scale * scale),
                                       kFeedMinHeight, kFeedMaxHeight);
    }
    Answer(SdkType::Feed, AnySDKDefine::SDK_AD_RESULT_SHOW);
}

engine::GameObject* DemoAdSDK::MakeRoot(const char* templatePath) {
    engine::GameObject* made = engine::Object::Instantiate(templatePath);
    if (made == nullptr) {
        VKLog::ErrorFormat("DemoAdSDK: no template {0}", templatePath);
        return nullptr;
    }
    // Keeps the root across scene loads, so a running card can still finish and send its close.
    engine::Object::DontDestroyOnLoad(*made);
    return made;
}

void DemoAdSDK::Remove(engine::Ref<engine::GameObject>& root) {
    if (engine::GameObject* object = root.get())
        engine::Object::Destroy(*object);
    // Emptied at once, so the next show makes a new root instead of reusing the one just
    // destroyed. Calling this with an empty reference does nothing.
    root.reset();
}

}  // namespace Velkor::Framework::SDK
