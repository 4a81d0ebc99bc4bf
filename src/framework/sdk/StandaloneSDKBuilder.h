#pragma once

#include <memory>

#include "framework/sdk/ISDKBuilder.h"

namespace Velkor::Framework::SDK {

// The parts of a build without the plug-in: the SDK switches, the channel
// and an account that logs in at once. Logs and crash reports stay empty, so
// their operations do nothing. There is no ad network: the ad part is
// DemoAdSDK, the desktop edition's (a rewarded video is granted after a short
// card saying so) unless the run asked for demo ads (UseDemoAds).
class StandaloneSDKBuilder final : public Interface::ISDKBuilder {
public:
    StandaloneSDKBuilder();
    ~StandaloneSDKBuilder() override;

    void BuildSDK() override;
    void BuildChannelSDK() override;
    // There is no platform splash screen to wait for: the device receiver's
    // SplashOK is set before the account part goes in.
    void BuildUserSDK() override;
    void BuildLogSDK() override {}
    void BuildAdSDK() override;
    void BuildCrashLogSDK() override {}
    std::unique_ptr<SDK> GetSDK() override;

    // When the device receiver did not exist yet at BuildUserSDK, the splash
    // signal is owed to it; this hands it over once the receiver is there
    // (the SDK callback receiver calls it when it starts).
    static void SettleOwedSplash();
    static bool SplashOwed() { return splashOwed; }

    // Whether the holders built from now on get the demo edition of the ad
    // part (--demo-ads) rather than the desktop edition's.
    static void UseDemoAds(bool use) { demoAds = use; }
    static bool DemoAds() { return demoAds; }

private:
    static bool SetSplashOK();

    std::unique_ptr<SDK> sdk;
    inline static bool splashOwed = false;
    inline static bool demoAds = false;
};

}  // namespace Velkor::Framework::SDK
