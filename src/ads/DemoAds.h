#pragma once

#include "ads/InvitationData.h"

// A desktop run's demo ads (--demo-ads): before the boot scene loads, the
// standalone build's ad part becomes the labelled demo one, and, when no
// backend is configured, a local ad configuration stands in for the
// backend's, so the daily allowance and cool-downs work as with real ads.
// The android build has its plug-in's ads and ignores the request.
struct DemoAds {
    static constexpr const char* kLocalCode = "demo";
    // The local configuration's daily allowance of rewarded videos.
    static constexpr int kLowerLimit = 5;
    static constexpr int kUpperLimit = 8;

    DemoAds() = delete;

    static void Enable(bool withoutBackend);
    // Rewarded videos, banners and feed ads on demo spots.
    static InvitationData LocalInvitation();
};
