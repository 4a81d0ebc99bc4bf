#pragma once

#include <cstdint>

namespace Velkor::Framework::Event {

// The ids raised on the UI event bus. The payload of each is noted beside it;
// listeners read it with UIEventParam::As<T>().
struct UIEventDefine {
    // SDK and diagnostics events.
    struct NormalEvent {
        static constexpr std::int32_t SDK_LOGIN = 1000;               // SDKResultArgs, UserLogin
        static constexpr std::int32_t SDK_LOGIN_STATE_CHANGE = 1001;  // SDKResultArgs, UserLogin
        static constexpr std::int32_t SDK_LOGOUT = 1002;              // SDKResultArgs, UserLogin
        static constexpr std::int32_t SDK_INIT_SUCCEED = 1003;        // empty
        static constexpr std::int32_t SDK_AD_RESULT = 1004;           // SDKResultArgs, the ad kind
        static constexpr std::int32_t SDK_LOG_ADDITION_1 = 1005;      // not raised
        static constexpr std::int32_t REPORT_EXCEPTION = 1006;        // ReportExceptionArgs
    };

    // Ad display events; all carry an empty payload.
    struct AdEvent {
        static constexpr std::int32_t AD_Banner_Show = 2000;
        static constexpr std::int32_t AD_Banner_Hide = 2001;
        static constexpr std::int32_t AD_Draw_Show = 2002;
        static constexpr std::int32_t AD_Draw_Hide = 2003;
        static constexpr std::int32_t AD_Draw_Request = 2004;
    };
};

}  // namespace Velkor::Framework::Event
