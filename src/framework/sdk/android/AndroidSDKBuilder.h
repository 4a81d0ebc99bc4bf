#pragma once

#include <memory>

#include "framework/sdk/ISDKBuilder.h"

namespace Velkor::Framework::SDK {

// The parts of the phone build: all six forward to the Java plug-in.
class AndroidSDKBuilder final : public Interface::ISDKBuilder {
public:
    AndroidSDKBuilder();
    ~AndroidSDKBuilder() override;

    void BuildSDK() override;
    void BuildChannelSDK() override;
    void BuildUserSDK() override;
    void BuildLogSDK() override;
    void BuildAdSDK() override;
    void BuildCrashLogSDK() override;
    std::unique_ptr<SDK> GetSDK() override;

private:
    std::unique_ptr<SDK> sdk;
};

}  // namespace Velkor::Framework::SDK
