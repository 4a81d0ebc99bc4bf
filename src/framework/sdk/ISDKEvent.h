#pragma once

#include <string_view>

namespace Velkor::Framework::Interface {

// The plug-in's SDK answers. The operation names are the message names the
// plug-in sends, letter for letter; the texts are JSON objects.
class ISDKEvent {
public:
    virtual ~ISDKEvent() = default;
    virtual void onLoginResult(std::string_view jsonStr) = 0;
    virtual void onLogoutResult(std::string_view jsonStr) = 0;
    virtual void onLoginStateChange(std::string_view jsonStr) = 0;
    virtual void onSDKInitSucceed() = 0;
    virtual void onAdResult(std::string_view jsonStr) = 0;
};

}  // namespace Velkor::Framework::Interface
