#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/sdk/IChannelSDK.h"

namespace Velkor::Framework::SDK {

// The channel of builds without the plug-in; the backend knows it as 34.
class StandaloneChannelSDK final : public Interface::IChannelSDK {
public:
    static constexpr std::int32_t kChannelId = 34;
    static constexpr const char* kChannelName = "Standalone";

    std::int32_t GetChannelId() override { return kChannelId; }
    std::optional<std::string> GetChannelAppId() override { return std::string(); }
    std::optional<std::string> GetChannelName() override { return std::string(kChannelName); }
    std::optional<std::string> GetChannelCustomParams() override { return std::string(); }
};

}  // namespace Velkor::Framework::SDK
