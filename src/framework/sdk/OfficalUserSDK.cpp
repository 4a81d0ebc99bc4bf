/*
 * Answers login and logout on the spot, without any plug-in: the state changes first, then a JSON
 * success text goes to the callback receiver, so both take the same path as a real plug-in answer.
 */
#include "framework/sdk/OfficalUserSDK.h"

#include <nlohmann/json.hpp>

#include "framework/sdk/AnySDKMono.h"

namespace Velkor::Framework::SDK {

std::string OfficalUserSDK::SuccessText(const char* message) {
    const nlohmann::json answer = {{"code", 0}, {"sdkCode", 0}, {"sdkMsg", message}};
    return answer.dump();
}

void OfficalUserSDK::Login() {
    // Set first: a listener of the login event may ask IsLogin.
    loggedIn = true;
    AnySDKMono::Receiver().onLoginResult(SuccessText(kLoginMessage));
}

void OfficalUserSDK::LoginWithoutRealnameAuth() {
    Login();
}

void OfficalUserSDK::Logout() {
    // Cleared before the answer goes out, so code that runs inside the call below and asks IsLogin
    // already gets false.
    loggedIn = false;
    AnySDKMono::Receiver().onLogoutResult(SuccessText(kLogoutMessage));
}

}  // namespace Velkor::Framework::SDK
