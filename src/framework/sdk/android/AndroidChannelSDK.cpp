/*
 * Reads channel data from the Java plug-in on every call, without caching. The three text getters
 * share Text and differ only in the Java method name.
 */
#include "framework/sdk/android/AndroidChannelSDK.h"

#include "framework/sdk/android/AndroidHelper.h"

namespace Velkor::Framework::SDK {

AndroidChannelSDK::AndroidChannelSDK() : plugin(AndroidHelper::GetSDKPlugin()) {}

std::int32_t AndroidChannelSDK::GetChannelId() {
    return plugin ? plugin.Call<std::int32_t>("getChannelID", "()I") : -1;
}

std::optional<std::string> AndroidChannelSDK::GetChannelAppId() {
    return Text("getChannelAppId");
}

std::optional<std::string> AndroidChannelSDK::GetChannelName() {
    return Text("getChannelName");
}

std::optional<std::string> AndroidChannelSDK::GetChannelCustomParams() {
    return Text("getChannelCustomParams");
}

std::optional<std::string> AndroidChannelSDK::Text(const char* method) const {
    // Without a plug-in object there is no text, which SDK's TextOf later turns into ""; the id
    // above uses -1 for the same case.
    if (!plugin)
        return std::nullopt;
    return plugin.Call<std::optional<std::string>>(method, "()Ljava/lang/String;");
}

}  // namespace Velkor::Framework::SDK
