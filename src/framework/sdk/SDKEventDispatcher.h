#pragma once

#include <cstdint>
#include <string_view>

#include "framework/sdk/ISDKEvent.h"

namespace Velkor::Framework::SDK {

// Turns the plug-in's SDK answers into bus events: decodes the JSON text,
// fills a pooled SDKResultArgs, raises the event synchronously and takes the
// record back (cleared) once every listener has run. Outside input: a text
// that is not a JSON object raises nothing and never throws; missing
// members read as 0 or the empty text, numbers may come as text.
// Main thread only. Holds no state, so any number of them behave as one.
class SDKEventDispatcher final : public Interface::ISDKEvent {
public:
    // Then sets the analytics user id to the facade's user id.
    void onLoginResult(std::string_view jsonStr) override;
    void onLogoutResult(std::string_view jsonStr) override;
    void onLoginStateChange(std::string_view jsonStr) override;
    void onSDKInitSucceed() override;
    void onAdResult(std::string_view jsonStr) override;

private:
    // False when the text was no JSON object and nothing was raised.
    static bool RaiseUserResult(std::int32_t eventType, std::string_view message,
                                std::string_view jsonStr);
};

}  // namespace Velkor::Framework::SDK
