#pragma once

#include <optional>
#include <string>

#include "framework/sdk/IUserSDK.h"

namespace Velkor::Framework::SDK {

// The account of builds without the plug-in: login and logout succeed at
// once, on the calling thread, answered through the callback receiver as if
// the plug-in had sent the result (so SDK_LOGIN is raised before Login
// returns). The user id is "1".
class OfficalUserSDK final : public Interface::IUserSDK {
public:
    static constexpr const char* kLoginMessage = "offical Login Success";
    static constexpr const char* kLogoutMessage = "offical Logout Success";
    static constexpr const char* kUserId = "1";

    void Login() override;
    void LoginWithoutRealnameAuth() override;
    void Logout() override;
    // Its own record of the last answer it gave: true after a login, false
    // before any and after a logout. It does not ask the facade, which
    // would ask this part again.
    bool IsLogin() override { return loggedIn; }
    std::optional<std::string> GetSid() override { return std::string(kUserId); }
    void SaveSid(const std::string&) override {}
    std::optional<std::string> GetUid() override { return std::string(kUserId); }
    void SaveUid(const std::string&) override {}
    std::optional<std::string> GetChannelLoginParams() override { return std::string(); }
    void ShowAgreementWithLicence() override {}
    void ShowAgreementWithPrivacy() override {}

private:
    static std::string SuccessText(const char* message);

    bool loggedIn = false;
};

}  // namespace Velkor::Framework::SDK
