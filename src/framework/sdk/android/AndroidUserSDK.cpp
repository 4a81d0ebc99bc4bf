/*
 * Forwards account requests to the Java plug-in object copied from AndroidHelper at construction.
 * Calls without arguments go through Void() or Text(), which hold the null check and the
 * descriptor; isLogin and the two save calls do their own.
 */
#include "framework/sdk/android/AndroidUserSDK.h"

#include "framework/sdk/android/AndroidHelper.h"

namespace Velkor::Framework::SDK {

AndroidUserSDK::AndroidUserSDK() : plugin(AndroidHelper::GetSDKPlugin()) {}

void AndroidUserSDK::Login() {
    Void("login");
}

void AndroidUserSDK::LoginWithoutRealnameAuth() {
    Void("loginWithoutRealnameAuth");
}

void AndroidUserSDK::Logout() {
    Void("logout");
}

bool AndroidUserSDK::IsLogin() {
    // The && keeps the Java call from running on a null object and makes the answer false.
    return plugin && plugin.Call<bool>("isLogin", "()Z");
}

std::optional<std::string> AndroidUserSDK::GetSid() {
    return Text("getSid");
}

void AndroidUserSDK::SaveSid(const std::string& sid) {
    if (plugin)
        plugin.Call("saveSid", "(Ljava/lang/String;)V", sid);
}

std::optional<std::string> AndroidUserSDK::GetUid() {
    return Text("getUid");
}

void AndroidUserSDK::SaveUid(const std::string& uid) {
    if (plugin)
        plugin.Call("saveUid", "(Ljava/lang/String;)V", uid);
}

std::optional<std::string> AndroidUserSDK::GetChannelLoginParams() {
    return Text("getChannelLoginParams");
}

void AndroidUserSDK::ShowAgreementWithLicence() {
    Void("showAgreementWithLicence");
}

void AndroidUserSDK::ShowAgreementWithPrivacy() {
    Void("showAgreementWithPrivacy");
}

// Fits only Java methods that take nothing and return nothing, because the descriptor is fixed.
void AndroidUserSDK::Void(const char* method) const {
    if (plugin)
        plugin.Call(method, "()V");
}

std::optional<std::string> AndroidUserSDK::Text(const char* method) const {
    if (!plugin)
        return std::nullopt;
    // The descriptor is fixed here too: `method` must take no arguments and return a String.
    return plugin.Call<std::optional<std::string>>(method, "()Ljava/lang/String;");
}

}  // namespace Velkor::Framework::SDK
