#pragma once

#include <optional>
#include <string>

#include "framework/sdk/IUserSDK.h"

namespace Velkor::Framework::SDK {

// The plug-in's account ("login", "loginWithoutRealnameAuth", "logout",
// "isLogin", "getSid", "saveSid", "getUid", "saveUid",
// "getChannelLoginParams", "showAgreementWithLicence",
// "showAgreementWithPrivacy"); results arrive as messages to AnySDKMono.
// Until the Java bridge is in place it answers as an absent part does.
class AndroidUserSDK final : public Interface::IUserSDK {
public:
    void Login() override {}
    void LoginWithoutRealnameAuth() override {}
    void Logout() override {}
    bool IsLogin() override { return false; }
    std::optional<std::string> GetSid() override { return std::nullopt; }
    void SaveSid(const std::string&) override {}
    std::optional<std::string> GetUid() override { return std::nullopt; }
    void SaveUid(const std::string&) override {}
    std::optional<std::string> GetChannelLoginParams() override { return std::nullopt; }
    void ShowAgreementWithLicence() override {}
    void ShowAgreementWithPrivacy() override {}
};

}  // namespace Velkor::Framework::SDK
