#pragma once

#include "ads/InvitationData.h"

// The ads of the desktop edition, which has no ad network. Set up before the
// boot scene loads:
//  - with --demo-ads (Enable): the standalone build's ad part becomes the
//    labelled demo one (videos, banners and feed ads stand-ins);
//  - without it (EnableDesktopEdition): the ad part grants what a video buys
//    after a short card saying there is no ad in this edition; no banner or
//    feed ad is drawn.
// Either way, when no backend is configured, a local ad configuration stands
// in for the backend's, so the daily allowance and cool-downs work as with
// real ads, and a video that cannot be had says why in the tips popup. The
// android build has its plug-in's ads and ignores both.
struct DemoAds {
    static constexpr const char* kLocalCode = "demo";
    static constexpr const char* kDesktopCode = "desktop";
    // The local configurations' daily allowance of rewarded videos.
    static constexpr int kLowerLimit = 5;
    static constexpr int kUpperLimit = 8;

    DemoAds() = delete;

    static void Enable(bool withoutBackend);
    static void EnableDesktopEdition(bool withoutBackend);
    // Rewarded videos, banners and feed ads on demo spots.
    static InvitationData LocalInvitation();
    // Rewarded videos only: the desktop edition draws no other ad.
    static InvitationData DesktopInvitation();
};
