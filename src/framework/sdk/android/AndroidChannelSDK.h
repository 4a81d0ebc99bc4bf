#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/java/JavaObject.h"
#include "framework/sdk/IChannelSDK.h"

namespace Velkor::Framework::SDK {

// The plug-in's channel identity: "getChannelID" ()I, "getChannelAppId",
// "getChannelName", "getChannelCustomParams" ()Ljava/lang/String;. Without a
// plug-in object it answers as an absent part (-1, no text); what the
// plug-in raises reaches the caller.
class AndroidChannelSDK final : public Interface::IChannelSDK {
public:
    AndroidChannelSDK();

    std::int32_t GetChannelId() override;
    std::optional<std::string> GetChannelAppId() override;
    std::optional<std::string> GetChannelName() override;
    std::optional<std::string> GetChannelCustomParams() override;

    engine::java::JavaObject plugin;

private:
    std::optional<std::string> Text(const char* method) const;
};

}  // namespace Velkor::Framework::SDK
