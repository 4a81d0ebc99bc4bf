#pragma once

#include <optional>
#include <string>

namespace Velkor::Framework::Interface {

// The player's account. Login and Logout answer later, through the callback
// receiver's onLoginResult / onLogoutResult.
class IUserSDK {
public:
    virtual ~IUserSDK() = default;
    virtual void Login() = 0;
    virtual void LoginWithoutRealnameAuth() = 0;
    virtual void Logout() = 0;
    virtual bool IsLogin() = 0;
    virtual std::optional<std::string> GetSid() = 0;
    virtual void SaveSid(const std::string& sid) = 0;
    virtual std::optional<std::string> GetUid() = 0;
    virtual void SaveUid(const std::string& uid) = 0;
    virtual std::optional<std::string> GetChannelLoginParams() = 0;
    virtual void ShowAgreementWithLicence() = 0;
    virtual void ShowAgreementWithPrivacy() = 0;
};

}  // namespace Velkor::Framework::Interface
