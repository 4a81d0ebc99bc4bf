/*
 * Turns on the standalone SDK builder's demo ads and, on request, hands StrategyManager an ad
 * configuration built from constants. With the android SDK compiled in, it only logs a warning.
 */
#include "ads/DemoAds.h"

#include "ads/StrategyManager.h"
#include "diagnostics/VKLog.h"
#include "framework/sdk/StandaloneSDKBuilder.h"

void DemoAds::Enable(bool withoutBackend) {
#ifdef SHUDU_SDK_ANDROID
    (void)withoutBackend;
    VKLog::Warn("--demo-ads: the android build shows its plug-in's ads; ignored");
#else
    Velkor::Framework::SDK::StandaloneSDKBuilder::UseDemoAds(true);
    // A configured backend keeps its own configuration; only the ads themselves become demo ones.
    if (withoutBackend)
        StrategyManager::UseLocalInvitation(LocalInvitation());
#endif
}

InvitationData DemoAds::LocalInvitation() {
    constexpr const char* kApp = "demo-app";
    constexpr const char* kSupplier = "demo";
    constexpr std::int32_t kInterval = 30'000;
    InvitationData invitation;
    invitation.invitationCode = kLocalCode;
    invitation.lowerLimit = kLowerLimit;
    invitation.upperLimit = kUpperLimit;
    // Only these three kinds get an entry, so the configuration has no interstitial or splash
    // slots.
    invitation.strategys[StrategyType::RewardVideo] =
        StrategyManager::GetStrategy("reward", kApp, kSupplier, "demo-reward", kInterval);
    invitation.strategys[StrategyType::Banner] =
        StrategyManager::GetStrategy("banner", kApp, kSupplier, "demo-banner", kInterval);
    invitation.strategys[StrategyType::Feed] =
        StrategyManager::GetStrategy("feed", kApp, kSupplier, "demo-feed", kInterval);
    return invitation;
}
