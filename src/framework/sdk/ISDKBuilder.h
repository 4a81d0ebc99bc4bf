#pragma once

#include <memory>

namespace Velkor::Framework::SDK {
class SDK;
}

namespace Velkor::Framework::Interface {

// Fills an SDK holder part by part; SDKDirector::Construct runs the steps in
// their fixed order.
class ISDKBuilder {
public:
    virtual ~ISDKBuilder() = default;
    virtual void BuildSDK() = 0;
    virtual void BuildChannelSDK() = 0;
    virtual void BuildUserSDK() = 0;
    virtual void BuildLogSDK() = 0;
    virtual void BuildAdSDK() = 0;
    virtual void BuildCrashLogSDK() = 0;
    // Hands the holder over; a second call answers nullptr.
    virtual std::unique_ptr<SDK::SDK> GetSDK() = 0;
};

}  // namespace Velkor::Framework::Interface
