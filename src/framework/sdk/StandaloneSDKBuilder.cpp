/*
 * Assembles the SDK holder for builds without the plug-in. The constructor makes the holder, the
 * steps here put parts into it, and GetSDK moves it out, after which a step finds no holder and
 * installs nothing. The splash flag is static, so it outlives the builder and can be settled
 * without one.
 */
#include "framework/sdk/StandaloneSDKBuilder.h"

#include <utility>

#include "diagnostics/VKLog.h"
#include "framework/device/DeviceMono.h"
#include "framework/sdk/DemoAdSDK.h"
#include "framework/sdk/OfficalUserSDK.h"
#include "framework/sdk/SDK.h"
#include "framework/sdk/StandaloneChannelSDK.h"
#include "framework/sdk/StandaloneSDK.h"

namespace Velkor::Framework::SDK {

StandaloneSDKBuilder::StandaloneSDKBuilder() : sdk(std::make_unique<SDK>()) {}

// Defined here because the header only forward-declares SDK, and unique_ptr needs the complete
// type to delete it.
StandaloneSDKBuilder::~StandaloneSDKBuilder() = default;

void StandaloneSDKBuilder::BuildSDK() {
    if (sdk)
        sdk->SDKSDK = std::make_unique<StandaloneSDK>();
}

void StandaloneSDKBuilder::BuildChannelSDK() {
    if (sdk)
        sdk->ChannelSDK = std::make_unique<StandaloneChannelSDK>();
}

void StandaloneSDKBuilder::BuildUserSDK() {
    // Reassigned on each call, even without a holder, so a later build that reaches the receiver
    // also clears an older debt.
    splashOwed = !SetSplashOK();
    if (splashOwed) {
        VKLog::Warn(
            "StandaloneSDKBuilder: DeviceMono does not exist yet; SplashOK is set when "
            "the SDK callback receiver starts");
    }
    if (sdk)
        sdk->UserSDK = std::make_unique<OfficalUserSDK>();
}

void StandaloneSDKBuilder::BuildAdSDK() {
    if (sdk)
        sdk->AdSDK = std::make_unique<DemoAdSDK>(demoAds ? DemoAdSDK::Edition::Demo
                                                         : DemoAdSDK::Edition::Desktop);
}

std::unique_ptr<SDK> StandaloneSDKBuilder::GetSDK() {
    return std::move(sdk);
}

void StandaloneSDKBuilder::SettleOwedSplash() {
    if (!splashOwed)
        return;
    if (SetSplashOK()) {
        splashOwed = false;
        return;
    }
    // The flag stays true here, so another call tries again.
    VKLog::Warn("StandaloneSDKBuilder: no DeviceMono to tell that there is no splash screen");
}

bool StandaloneSDKBuilder::SetSplashOK() {
    Device::DeviceMono* receiver = Device::DeviceMono::Instance();
    if (receiver == nullptr)
        return false;
    receiver->SplashOK = true;
    return true;
}

}  // namespace Velkor::Framework::SDK
