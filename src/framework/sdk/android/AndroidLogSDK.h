#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/java/JavaObject.h"
#include "framework/sdk/ILogSDK.h"

namespace Velkor::Framework::SDK {

// The plug-in's analytics: "getSubChannel" ()Ljava/lang/String;,
// "setUserUniqueID" (String)V, "onEventRegister" (String, boolean)V,
// "onGameAddiction" (String, String)V, "onEventPurchase" (String, String,
// String, int, String, String, int, boolean)V, "adButtonClick" and "adShow"
// (String, String, String)V, "adShowEnd" (String, String, String, String)V.
// Without a plug-in object it answers as an absent part (nothing, no text);
// what the plug-in raises reaches the caller.
class AndroidLogSDK final : public Interface::ILogSDK {
public:
    AndroidLogSDK();

    std::optional<std::string> GetSubChannel() override;
    void SetUserUniqueID(const std::string& uuid) override;
    void OnEventRegister(const std::string& method, bool suc) override;
    void OnGameAddiction(const std::string& eventName, const std::string& jsonParams) override;
    void OnEventPurchase(const std::string& productType, const std::string& prodcutName,
                         const std::string& productId, std::int32_t productNum,
                         const std::string& productChannel, const std::string& productCoinType,
                         std::int32_t productCoin, bool suc) override;
    void AdButtonClick(const std::string& ad_type, const std::string& ad_position_type,
                       const std::string& ad_position) override;
    void AdShow(const std::string& ad_type, const std::string& ad_position_type,
                const std::string& ad_position) override;
    void AdShowEnd(const std::string& ad_type, const std::string& ad_position_type,
                   const std::string& ad_position, const std::string& result) override;

    engine::java::JavaObject plugin;
};

}  // namespace Velkor::Framework::SDK
