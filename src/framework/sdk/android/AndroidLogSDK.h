#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/sdk/ILogSDK.h"

namespace Velkor::Framework::SDK {

// The plug-in's analytics ("getSubChannel", "setUserUniqueID",
// "onEventRegister", "onGameAddiction", "onEventPurchase", "adButtonClick",
// "adShow", "adShowEnd"). Until the Java bridge is in place it answers as an
// absent part does.
class AndroidLogSDK final : public Interface::ILogSDK {
public:
    std::optional<std::string> GetSubChannel() override { return std::nullopt; }
    void SetUserUniqueID(const std::string&) override {}
    void OnEventRegister(const std::string&, bool) override {}
    void OnGameAddiction(const std::string&, const std::string&) override {}
    void OnEventPurchase(const std::string&, const std::string&, const std::string&, std::int32_t,
                         const std::string&, const std::string&, std::int32_t, bool) override {}
    void AdButtonClick(const std::string&, const std::string&, const std::string&) override {}
    void AdShow(const std::string&, const std::string&, const std::string&) override {}
    void AdShowEnd(const std::string&, const std::string&, const std::string&,
                   const std::string&) override {}
};

}  // namespace Velkor::Framework::SDK
