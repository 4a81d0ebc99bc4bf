/*
 * Declares the analytics operations a platform part must supply. Apart from the sub-channel query,
 * they are one-way reports that return nothing, so a caller gets no failure back through them.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Velkor::Framework::Interface {

// Analytics. The argument names are the analytics service's own.
class ILogSDK {
public:
    virtual ~ILogSDK() = default;
    // std::nullopt means there is no sub-channel; AnySDK::GetSubChannel keeps that distinction for
    // its callers.
    virtual std::optional<std::string> GetSubChannel() = 0;
    virtual void SetUserUniqueID(const std::string& uuid) = 0;
    virtual void OnEventRegister(const std::string& method, bool suc) = 0;
    virtual void OnGameAddiction(const std::string& eventName, const std::string& jsonParams) = 0;
    // Neighbouring texts share one type, so an override must keep this order; the compiler cannot
    // catch a swap.
    virtual void OnEventPurchase(const std::string& productType, const std::string& prodcutName,
                                 const std::string& productId, std::int32_t productNum,
                                 const std::string& productChannel,
                                 const std::string& productCoinType, std::int32_t productCoin,
                                 bool suc) = 0;
    virtual void AdButtonClick(const std::string& ad_type, const std::string& ad_position_type,
                               const std::string& ad_position) = 0;
    virtual void AdShow(const std::string& ad_type, const std::string& ad_position_type,
                        const std::string& ad_position) = 0;
    // Takes the same three ad texts as AdShow, plus the result.
    virtual void AdShowEnd(const std::string& ad_type, const std::string& ad_position_type,
                           const std::string& ad_position, const std::string& result) = 0;
};

}  // namespace Velkor::Framework::Interface
