#pragma once

#include <cstdint>

namespace Velkor::Framework::Interface {

// The SDK's own switches.
class ISDK {
public:
    virtual ~ISDK() = default;
    // `minLevel` is an AnySDKDefine::LogLevel value.
    virtual void SetLogLevel(std::int32_t minLevel) = 0;
    virtual void ExitGame() = 0;
};

}  // namespace Velkor::Framework::Interface
