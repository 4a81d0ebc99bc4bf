/*
 * Sets up the desktop build's ads before play. Both entry points go through UseEdition and differ
 * only in the demo flag and the invitation they pass. Both invitations start from VideosOnly, so
 * they share the daily limits and the rewarded-video slot, and LocalInvitation adds the banner and
 * feed slots on top.
 */
#include "ads/DemoAds.h"

#include "ads/AdManager.h"
#include "ads/StrategyManager.h"
#include "diagnostics/VKLog.h"
#include "framework/sdk/StandaloneSDKBuilder.h"

namespace {

constexpr const char* kApp = "demo-app";
constexpr const char* kSupplier = "demo";
constexpr std::int32_t kInterval = 30'000;

InvitationData VideosOnly(const char* code) {
    InvitationData invitation;
    invitation.invitationCode = code;
    invitation.lowerLimit = DemoAds::kLowerLimit;
    invitation.upperLimit = DemoAds::kUpperLimit;
    invitation.strategys[StrategyType::RewardVideo] =
        StrategyManager::GetStrategy("reward", kApp, kSupplier, "demo-reward", kInterval);
    return invitation;
}

#ifndef SHUDU_SDK_ANDROID
// Compiled out on android because neither entry point calls it there.
void UseEdition(bool demo, const InvitationData& local, bool withoutBackend) {
    Velkor::Framework::SDK::StandaloneSDKBuilder::UseDemoAds(demo);
    AdManager::ExplainEveryRefusal(true);
    // With a backend configured, local goes unused, though the ad part and the explained refusals
    // above still apply.
    if (withoutBackend)
        StrategyManager::UseLocalInvitation(local);
}
#endif

}  // namespace

void DemoAds::Enable(bool withoutBackend) {
#ifdef SHUDU_SDK_ANDROID
    (void)withoutBackend;
    VKLog::Warn("--demo-ads: the android build shows its plug-in's ads; ignored");
#else
    UseEdition(true, LocalInvitation(), withoutBackend);
#endif
}

void DemoAds::EnableDesktopEdition(bool withoutBackend) {
#ifdef SHUDU_SDK_ANDROID
    (void)withoutBackend;
#else
    UseEdition(false, DesktopInvitation(), withoutBackend);
#endif
}

InvitationData DemoAds::LocalInvitation() {
    InvitationData invitation = VideosOnly(kLocalCode);
    invitation.strategys[StrategyType::Banner] =
        StrategyManager::GetStrategy("banner", kApp, kSupplier, "demo-banner", kInterval);
    invitation.strategys[StrategyType::Feed] =
        StrategyManager::GetStrategy("feed", kApp, kSupplier, "demo-feed", kInterval);
    return invitation;
}

// No banner or feed key goes into the map, so this configuration holds a strategy for rewarded
// videos alone.
InvitationData DemoAds::DesktopInvitation() {
    return VideosOnly(kDesktopCode);
}
