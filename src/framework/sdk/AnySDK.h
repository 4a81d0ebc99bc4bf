#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/TSingleton.h"
#include "framework/sdk/AnySDKDefine.h"

namespace Velkor::Framework::SDK {

class SDK;

// The one door to the platform's SDK services. Every operation forwards to
// the holder this build makes (standalone or Android) and answers a fixed
// default when the holder or the part is missing, so callers never check
// what is present. Texts are never "no text" here, except GetSubChannel.
// Results of login, logout and ads come back as bus events, not from here.
// Main thread only.
class AnySDK final : public Utility::TSingleton<AnySDK> {
public:
    // The process-wide facade (through Instance()); Init builds the holder.
    AnySDK();
    // A facade over a given holder (or none), outside the singleton.
    explicit AnySDK(std::unique_ptr<SDK> holder);
    ~AnySDK() override;

    void Init();

    // The holder, or nullptr when this facade has none.
    SDK* GetSDK() const { return sdk.get(); }

    void SetLogLevel(std::int32_t minLevel);
    void ExitGame();

    std::int32_t GetChannelId();
    std::string GetChannelAppId();
    std::string GetChannelName();
    std::string GetChannelCustomParams();

    void Login();
    void LoginWithoutRealnameAuth();
    void Logout();
    bool IsLogin();
    std::string GetSid();
    void SaveSid(const std::string& sid);
    std::string GetUid();
    void SaveUid(const std::string& uid);
    std::string GetChannelLoginParams();
    void ShowAgreementWithLicence();
    void ShowAgreementWithPrivacy();

    void LoadAd(AnySDKDefine::SdkType adType, const std::string& jsonData, std::int32_t extraParam);
    void HideAd(AnySDKDefine::SdkType adType);
    void ShowAd(AnySDKDefine::SdkType adType);
    void LoadAndShowAd(AnySDKDefine::SdkType adType, const std::string& jsonData,
                       std::int32_t extraParam);

    void ReportException(std::int32_t type, const std::string& name, const std::string& reason,
                         const std::string& stackTrace, bool quitProgram);

    // std::nullopt when there is no log part or it has no sub-channel.
    std::optional<std::string> GetSubChannel();
    void SetUserUniqueID(const std::string& uuid);
    void OnEventRegister(const std::string& method, bool suc);
    void OnGameAddiction(const std::string& eventName, const std::string& jsonParams);
    void OnEventPurchase(const std::string& productType, const std::string& prodcutName,
                         const std::string& productId, std::int32_t productNum,
                         const std::string& productChannel, const std::string& productCoinType,
                         std::int32_t productCoin, bool suc);
    void AdButtonClick(const std::string& ad_type, const std::string& ad_position_type,
                       const std::string& ad_position);
    void AdShow(const std::string& ad_type, const std::string& ad_position_type,
                const std::string& ad_position);
    void AdShowEnd(const std::string& ad_type, const std::string& ad_position_type,
                   const std::string& ad_position, const std::string& result);

private:
    // The builder is fixed when the system is built: Android with the
    // plug-in, standalone without.
    static std::unique_ptr<SDK> _CreateSDK();

    std::unique_ptr<SDK> sdk;
};

}  // namespace Velkor::Framework::SDK
