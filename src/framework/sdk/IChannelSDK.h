#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Velkor::Framework::Interface {

// Which distribution channel this build belongs to. Texts may be "no text"
// (std::nullopt) when the platform has none.
class IChannelSDK {
public:
    virtual ~IChannelSDK() = default;
    virtual std::int32_t GetChannelId() = 0;
    virtual std::optional<std::string> GetChannelAppId() = 0;
    virtual std::optional<std::string> GetChannelName() = 0;
    virtual std::optional<std::string> GetChannelCustomParams() = 0;
};

}  // namespace Velkor::Framework::Interface
