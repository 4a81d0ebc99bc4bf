#pragma once

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/sdk/IAdSDK.h"

namespace Velkor::Framework::SDK {

// The ad part of a desktop build, where there is no ad network. It answers
// as the plug-in does, with "onAdResult" messages to the callback receiver,
// so the game's whole ad path runs, under the same allowance and cool-downs.
// A rewarded video is a card that says what it is, shown for a few seconds of
// real time: LOAD and SHOW at once, REWARD and CLOSE when the card ends, CLOSE
// alone when the player ends it early (its skip button or the back key).
//  - Edition::Demo (--demo-ads): the card says it is a demo video, for
//    kVideoSeconds; splash and interstitial ads are the same card without
//    the reward; banners and feed ads are labelled placeholders at the
//    bottom of the screen.
//  - Edition::Desktop (the desktop edition's own): the card says there is no
//    ad in this edition and the reward comes at once, for
//    kDesktopVideoSeconds; nothing stands in for banners, feed ads or
//    interstitials (none is drawn, none answers), and a splash closes at
//    once so that start-up goes on.
// Main thread only.
class DemoAdSDK final : public Interface::IAdSDK {
public:
    enum class Edition { Demo, Desktop };

    static constexpr float kVideoSeconds = 3;
    static constexpr float kDesktopVideoSeconds = 1;
    static constexpr const char* kBannerTemplate = "prefabs/DemoBanner";
    static constexpr const char* kFeedTemplate = "prefabs/DemoFeed";

    explicit DemoAdSDK(Edition edition = Edition::Demo);
    ~DemoAdSDK() override;

    Edition edition() const { return edition_; }

    void LoadAd(SdkType adType, const std::string& jsonData, std::int32_t extraParam) override;
    void HideAd(SdkType adType) override;
    void ShowAd(SdkType adType) override;
    void LoadAndShowAd(SdkType adType, const std::string& jsonData,
                       std::int32_t extraParam) override;

    // The message an ad result travels in, as the plug-in writes it.
    static std::string ResultMessage(SdkType adType, std::int32_t code);

private:
    static void Answer(SdkType adType, std::int32_t code);
    void PlayCard(SdkType adType);
    // The desktop edition's answer to an ad that is not a rewarded video.
    static void AnswerWithoutCard(SdkType adType, bool show);
    void ShowBanner();
    void ShowFeed();
    // A placeholder or card template made as a root kept across scene loads.
    static engine::GameObject* MakeRoot(const char* templatePath);
    static void Remove(engine::Ref<engine::GameObject>& root);

    Edition edition_;
    engine::Ref<engine::GameObject> banner_;
    engine::Ref<engine::GameObject> feed_;
    engine::Ref<engine::GameObject> card_;
    std::int32_t feedHeight_ = 0;  // the plug-in's units, as the last feed load gave it
};

}  // namespace Velkor::Framework::SDK
