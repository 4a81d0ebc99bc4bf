#pragma once

#include <cstdint>
#include <string>

#include "framework/IClear.h"

namespace Velkor::Framework::SDK {

// The SDK vocabulary shared with the plug-in: the numbers are part of its
// contract and travel as plain ints.
struct AnySDKDefine {
    AnySDKDefine() = delete;

    enum class SdkType : std::int32_t {
        Unknown = 0,
        UserLogin = 1,
        RewardVideo = 25,
        Interstitial = 26,
        Splash = 27,
        Banner = 28,
        Feed = 29,
    };

    // Warning sorts below Info: the plug-in's order, kept as it is.
    enum class LogLevel : std::int32_t {
        All = 0,
        Debug = 1,
        Warning = 2,
        Info = 3,
        Error = 4,
        None = 5,
    };

    enum class AdResult : std::int32_t { Success = 0, NoAd = 1, Error = 2, Interrupt = 3 };

    // The "code" of an ad result message.
    static constexpr std::int32_t SDK_AD_RESULT_SUCCESS = 0;
    static constexpr std::int32_t SDK_AD_RESULT_LOAD = 1;
    static constexpr std::int32_t SDK_AD_RESULT_SHOW = 2;
    static constexpr std::int32_t SDK_AD_RESULT_ERROR = 3;
    static constexpr std::int32_t SDK_AD_RESULT_CLICK = 4;
    static constexpr std::int32_t SDK_AD_RESULT_CACHE = 5;
    static constexpr std::int32_t SDK_AD_RESULT_FINISH = 6;
    static constexpr std::int32_t SDK_AD_RESULT_SKIP = 7;
    static constexpr std::int32_t SDK_AD_RESULT_CLOSE = 8;
    static constexpr std::int32_t SDK_AD_RESULT_REWARD = 9;
    static constexpr std::int32_t SDK_Result_Unknown = -12;

    // The payload of SDK_LOGIN, SDK_LOGOUT, SDK_LOGIN_STATE_CHANGE and
    // SDK_AD_RESULT. Pooled: valid only while the listener runs.
    struct SDKResultArgs : Interface::IClear {
        SdkType type = SdkType::Unknown;
        std::int32_t Code = 0;
        std::string SdkCode;
        std::string SdkMsg;

        void Clear() override {
            type = SdkType::Unknown;
            Code = 0;
            SdkCode.clear();
            SdkMsg.clear();
        }
    };

    struct SDKCodeArgs : Interface::IClear {
        std::int32_t code = SDK_Result_Unknown;

        void Clear() override { code = SDK_Result_Unknown; }
    };
};

}  // namespace Velkor::Framework::SDK
