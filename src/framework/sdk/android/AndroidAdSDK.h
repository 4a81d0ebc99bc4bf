#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/java/JavaObject.h"
#include "framework/sdk/IAdSDK.h"

namespace Velkor::Framework::SDK {

// The plug-in's ads, the kind passed as its SdkType number: "loadAd" and
// "loadAndShowAd" (int, String, int)V, "hideAd" and "showAd" (int)V.
// Outcomes arrive as "onAdResult" messages. Without a plug-in object nothing
// happens; what the plug-in raises reaches the caller.
class AndroidAdSDK final : public Interface::IAdSDK {
public:
    AndroidAdSDK();

    void LoadAd(SdkType adType, const std::string& jsonData, std::int32_t extraParam) override;
    void HideAd(SdkType adType) override;
    void ShowAd(SdkType adType) override;
    void LoadAndShowAd(SdkType adType, const std::string& jsonData,
                       std::int32_t extraParam) override;

    engine::java::JavaObject plugin;
};

}  // namespace Velkor::Framework::SDK
