#pragma once

#include <optional>
#include <string>

#include "engine/platform/java/JavaObject.h"
#include "framework/sdk/IUserSDK.h"

namespace Velkor::Framework::SDK {

// The plug-in's account: "login", "loginWithoutRealnameAuth", "logout",
// "showAgreementWithLicence", "showAgreementWithPrivacy" ()V; "isLogin" ()Z;
// "getSid", "getUid", "getChannelLoginParams" ()Ljava/lang/String;;
// "saveSid", "saveUid" (Ljava/lang/String;)V. Login and logout answer later
// as messages to AnySDKMono. Without a plug-in object it answers as an
// absent part (nothing happens, false, no text); what the plug-in raises
// reaches the caller.
class AndroidUserSDK final : public Interface::IUserSDK {
public:
    AndroidUserSDK();

    void Login() override;
    void LoginWithoutRealnameAuth() override;
    void Logout() override;
    bool IsLogin() override;
    std::optional<std::string> GetSid() override;
    void SaveSid(const std::string& sid) override;
    std::optional<std::string> GetUid() override;
    void SaveUid(const std::string& uid) override;
    std::optional<std::string> GetChannelLoginParams() override;
    void ShowAgreementWithLicence() override;
    void ShowAgreementWithPrivacy() override;

    engine::java::JavaObject plugin;

private:
    void Void(const char* method) const;
    std::optional<std::string> Text(const char* method) const;
};

}  // namespace Velkor::Framework::SDK
