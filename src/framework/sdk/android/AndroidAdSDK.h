#pragma once

#include <cstdint>
#include <string>

#include "framework/sdk/IAdSDK.h"

namespace Velkor::Framework::SDK {

// The plug-in's ads ("loadAd", "hideAd", "showAd", "loadAndShowAd"), the kind
// passed as its int; outcomes arrive as "onAdResult". Until the Java bridge
// is in place it does nothing.
class AndroidAdSDK final : public Interface::IAdSDK {
public:
    void LoadAd(SdkType, const std::string&, std::int32_t) override {}
    void HideAd(SdkType) override {}
    void ShowAd(SdkType) override {}
    void LoadAndShowAd(SdkType, const std::string&, std::int32_t) override {}
};

}  // namespace Velkor::Framework::SDK
