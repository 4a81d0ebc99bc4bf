#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/sdk/IChannelSDK.h"

namespace Velkor::Framework::SDK {

// The plug-in's channel identity ("getChannelID", "getChannelAppId",
// "getChannelName", "getChannelCustomParams"). Until the Java bridge is in
// place it answers as an absent part does.
class AndroidChannelSDK final : public Interface::IChannelSDK {
public:
    std::int32_t GetChannelId() override { return -1; }
    std::optional<std::string> GetChannelAppId() override { return std::nullopt; }
    std::optional<std::string> GetChannelName() override { return std::nullopt; }
    std::optional<std::string> GetChannelCustomParams() override { return std::nullopt; }
};

}  // namespace Velkor::Framework::SDK
