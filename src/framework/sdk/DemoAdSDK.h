#pragma once

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/sdk/IAdSDK.h"

namespace Velkor::Framework::SDK {

// The ad part of a desktop run with --demo-ads, where there is no ad network.
// It answers as the plug-in does, with "onAdResult" messages to the callback
// receiver, so the game's whole ad path runs. A rewarded video is a card that
// says it is a demo, not an ad, shown for kVideoSeconds of real time:
// LOAD and SHOW at once, REWARD and CLOSE when the card ends. Splash and
// interstitial ads are the same card without the reward. Banners and feed
// ads are labelled placeholders at the bottom of the screen. Main thread only.
class DemoAdSDK final : public Interface::IAdSDK {
public:
    static constexpr float kVideoSeconds = 3;
    static constexpr const char* kBannerTemplate = "prefabs/DemoBanner";
    static constexpr const char* kFeedTemplate = "prefabs/DemoFeed";

    DemoAdSDK();
    ~DemoAdSDK() override;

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
    void ShowBanner();
    void ShowFeed();
    // A placeholder or card template made as a root kept across scene loads.
    static engine::GameObject* MakeRoot(const char* templatePath);
    static void Remove(engine::Ref<engine::GameObject>& root);

    engine::Ref<engine::GameObject> banner_;
    engine::Ref<engine::GameObject> feed_;
    engine::Ref<engine::GameObject> card_;
    std::int32_t feedHeight_ = 0;  // the plug-in's units, as the last feed load gave it
};

}  // namespace Velkor::Framework::SDK
