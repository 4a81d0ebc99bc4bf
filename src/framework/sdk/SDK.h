/*
 * Gathers six separately owned parts behind one object that implements all six interfaces, so a
 * caller needs a single pointer for every SDK operation. A builder creates the object, assigns the
 * part pointers directly and then gives the object away. From then on each call goes to the
 * matching pointer, or ends here when that pointer is null.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/sdk/IAdSDK.h"
#include "framework/sdk/IChannelSDK.h"
#include "framework/sdk/ICrashLogSDK.h"
#include "framework/sdk/ILogSDK.h"
#include "framework/sdk/ISDK.h"
#include "framework/sdk/IUserSDK.h"

namespace Velkor::Framework::SDK {

// The SDK parts of one build, each possibly empty, and the operations over
// them. An empty part is no error: its operations do nothing or answer the
// defaults (-1, false, the empty text). Texts it answers are never "no text",
// except GetSubChannel, which passes the log part's answer on. Builders fill
// the parts; they do not change afterwards.
class SDK final : public Interface::ISDK,
                  public Interface::IChannelSDK,
                  public Interface::IUserSDK,
                  public Interface::IAdSDK,
                  public Interface::ICrashLogSDK,
                  public Interface::ILogSDK {
public:
    SDK();
    ~SDK() override;
    // The holder is the sole owner of its parts, so a copy could not share them. Declaring these
    // two also keeps the compiler from adding move operations, which is why the holder itself
    // travels as a std::unique_ptr and its address stays the same for its whole life.
    SDK(const SDK&) = delete;
    SDK& operator=(const SDK&) = delete;

    void SetLogLevel(std::int32_t minLevel) override;
    void ExitGame() override;

    std::int32_t GetChannelId() override;
    std::optional<std::string> GetChannelAppId() override;
    std::optional<std::string> GetChannelName() override;
    std::optional<std::string> GetChannelCustomParams() override;

    void Login() override;
    void LoginWithoutRealnameAuth() override;
    void Logout() override;
    // Asks the account part every time; no login state is stored in the holder, so the two cannot
    // disagree.
    bool IsLogin() override;
    std::optional<std::string> GetSid() override;
    void SaveSid(const std::string& sid) override;
    std::optional<std::string> GetUid() override;
    void SaveUid(const std::string& uid) override;
    std::optional<std::string> GetChannelLoginParams() override;
    void ShowAgreementWithLicence() override;
    void ShowAgreementWithPrivacy() override;

    void LoadAd(SdkType adType, const std::string& jsonData, std::int32_t extraParam) override;
    void HideAd(SdkType adType) override;
    void ShowAd(SdkType adType) override;
    void LoadAndShowAd(SdkType adType, const std::string& jsonData,
                       std::int32_t extraParam) override;

    void ReportException(std::int32_t type, const std::string& name, const std::string& reason,
                         const std::string& stackTrace, bool quitProgram) override;

    // Callers must check for std::nullopt before they use this text, unlike the other texts of
    // this class.
    std::optional<std::string> GetSubChannel() override;
    void SetUserUniqueID(const std::string& uuid) override;
    void OnEventRegister(const std::string& method, bool suc) override;
    void OnGameAddiction(const std::string& eventName, const std::string& jsonParams) override;
    void OnEventPurchase(const std::string& productType, const std::string& prodcutName,
                         const std::string& productId, std::int32_t productNum,
                         const std::string& productChannel, const std::string& productCoinType,
                         std::int32_t productCoin, bool suc) override;
    void AdButtonClick(const std::string& ad_type, const std::string& ad_position_type,
                       const std::string& ad_position) override;
    void AdShow(const std::string& ad_type, const std::string& ad_position_type,
                const std::string& ad_position) override;
    void AdShowEnd(const std::string& ad_type, const std::string& ad_position_type,
                   const std::string& ad_position, const std::string& result) override;

    // The part pointers are public so that a builder can assign them one at a time. Each may be
    // null, so code that reads one directly needs the same check as the operations above. They are
    // destroyed in reverse order of declaration, the crash part first and this one last.
    std::unique_ptr<Interface::ISDK> SDKSDK;
    std::unique_ptr<Interface::IChannelSDK> ChannelSDK;
    std::unique_ptr<Interface::IUserSDK> UserSDK;
    // The standalone builder leaves this null, which makes the analytics operations no-ops in that
    // build.
    std::unique_ptr<Interface::ILogSDK> LogSDK;
    // In the standalone build this is set only when demo ads were asked for before the build step
    // ran.
    std::unique_ptr<Interface::IAdSDK> AdSDK;
    std::unique_ptr<Interface::ICrashLogSDK> CrashLogSDK;
};

}  // namespace Velkor::Framework::SDK
