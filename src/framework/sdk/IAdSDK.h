#pragma once

#include <cstdint>
#include <string>

#include "framework/sdk/AnySDKDefine.h"

namespace Velkor::Framework::Interface {

// Ads of the kinds RewardVideo to Feed. Outcomes arrive later as
// "onAdResult" messages with the kind in "type".
class IAdSDK {
public:
    using SdkType = SDK::AnySDKDefine::SdkType;

    virtual ~IAdSDK() = default;
    virtual void LoadAd(SdkType adType, const std::string& jsonData, std::int32_t extraParam) = 0;
    virtual void HideAd(SdkType adType) = 0;
    virtual void ShowAd(SdkType adType) = 0;
    virtual void LoadAndShowAd(SdkType adType, const std::string& jsonData,
                               std::int32_t extraParam) = 0;
};

}  // namespace Velkor::Framework::Interface
