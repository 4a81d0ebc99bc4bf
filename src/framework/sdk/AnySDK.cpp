/*
 * Forwards the game's SDK calls to one owned holder, so code above this class needs no platform
 * checks. Init asks _CreateSDK for the holder: SDKDirector drives the builder chosen at compile
 * time, and the finished object moves into sdk. Until then, or if the builder yields nothing,
 * calls without a result do nothing and queries answer a fallback: -1, false, an empty text or
 * std::nullopt.
 */
#include "framework/sdk/AnySDK.h"

#include <utility>

#include "framework/sdk/SDK.h"
#include "framework/sdk/SDKDirector.h"

#ifdef SHUDU_SDK_ANDROID
#include "framework/sdk/android/AndroidSDKBuilder.h"
#else
#include "framework/sdk/StandaloneSDKBuilder.h"
#endif

namespace Velkor::Framework::SDK {

namespace {

// Folds "no text" into an empty string, so a caller cannot tell the two apart. Moving the optional
// first lets value_or move the text out and not copy it.
std::string TextOf(std::optional<std::string> answer) {
    return std::move(answer).value_or(std::string());
}

}  // namespace

AnySDK::AnySDK() = default;

// A null holder is accepted; each call then takes its fallback path.
AnySDK::AnySDK(std::unique_ptr<SDK> holder) : sdk(std::move(holder)) {}

// Defined here, where SDK.h is included: the header only forward-declares SDK, and unique_ptr
// needs the complete type to delete it.
AnySDK::~AnySDK() = default;

// A second Init builds the new holder first, then the assignment destroys the old one. It also
// puts the log level back to Debug (1), whatever SetLogLevel chose before.
void AnySDK::Init() {
    sdk = _CreateSDK();
    if (sdk)
        sdk->SetLogLevel(static_cast<std::int32_t>(AnySDKDefine::LogLevel::Debug));
}

std::unique_ptr<SDK> AnySDK::_CreateSDK() {
#ifdef SHUDU_SDK_ANDROID
    AndroidSDKBuilder builder;
#else
    StandaloneSDKBuilder builder;
#endif
    // Construct must run before GetSDK, which gives up the finished holder. The builder is a
    // local, so ownership has to leave through the returned unique_ptr.
    SDKDirector::Construct(builder);
    return builder.GetSDK();
}

// The number goes on as given, with no check here against the LogLevel range of 0 to 5.
void AnySDK::SetLogLevel(std::int32_t minLevel) {
    if (sdk)
        sdk->SetLogLevel(minLevel);
}

void AnySDK::ExitGame() {
    if (sdk)
        sdk->ExitGame();
}

// A result of -1 stands for "no holder" and is not distinguishable from a holder that answers -1
// itself.
std::int32_t AnySDK::GetChannelId() {
    return sdk ? sdk->GetChannelId() : -1;
}

std::string AnySDK::GetChannelAppId() {
    return sdk ? TextOf(sdk->GetChannelAppId()) : std::string();
}

std::string AnySDK::GetChannelName() {
    return sdk ? TextOf(sdk->GetChannelName()) : std::string();
}

std::string AnySDK::GetChannelCustomParams() {
    return sdk ? TextOf(sdk->GetChannelCustomParams()) : std::string();
}

void AnySDK::Login() {
    if (sdk)
        sdk->Login();
}

void AnySDK::LoginWithoutRealnameAuth() {
    if (sdk)
        sdk->LoginWithoutRealnameAuth();
}

void AnySDK::Logout() {
    if (sdk)
        sdk->Logout();
}

bool AnySDK::IsLogin() {
    return sdk ? sdk->IsLogin() : false;
}

std::string AnySDK::GetSid() {
    return sdk ? TextOf(sdk->GetSid()) : std::string();
}

// Without a holder the sid is dropped, not kept for later: a GetSid that follows still answers an
// empty text.
void AnySDK::SaveSid(const std::string& sid) {
    if (sdk)
        sdk->SaveSid(sid);
}

std::string AnySDK::GetUid() {
    return sdk ? TextOf(sdk->GetUid()) : std::string();
}

void AnySDK::SaveUid(const std::string& uid) {
    if (sdk)
        sdk->SaveUid(uid);
}

std::string AnySDK::GetChannelLoginParams() {
    return sdk ? TextOf(sdk->GetChannelLoginParams()) : std::string();
}

void AnySDK::ShowAgreementWithLicence() {
    if (sdk)
        sdk->ShowAgreementWithLicence();
}

void AnySDK::ShowAgreementWithPrivacy() {
    if (sdk)
        sdk->ShowAgreementWithPrivacy();
}

// Without a holder nothing is requested, so no ad result follows from this call.
void AnySDK::LoadAd(AnySDKDefine::SdkType adType, const std::string& jsonData,
                    std::int32_t extraParam) {
    if (sdk)
        sdk->LoadAd(adType, jsonData, extraParam);
}

void AnySDK::HideAd(AnySDKDefine::SdkType adType) {
    if (sdk)
        sdk->HideAd(adType);
}

void AnySDK::ShowAd(AnySDKDefine::SdkType adType) {
    if (sdk)
        sdk->ShowAd(adType);
}

// Passed on as one operation and not split into LoadAd and ShowAd here, so the holder decides how
// the two steps join.
void AnySDK::LoadAndShowAd(AnySDKDefine::SdkType adType, const std::string& jsonData,
                           std::int32_t extraParam) {
    if (sdk)
        sdk->LoadAndShowAd(adType, jsonData, extraParam);
}

// With no holder, quitProgram has no effect either: the call returns and the app goes on.
void AnySDK::ReportException(std::int32_t type, const std::string& name, const std::string& reason,
                             const std::string& stackTrace, bool quitProgram) {
    if (sdk)
        sdk->ReportException(type, name, reason, stackTrace, quitProgram);
}

// Skips TextOf on purpose of its return type: "no sub-channel" stays std::nullopt and differs from
// an empty one.
std::optional<std::string> AnySDK::GetSubChannel() {
    return sdk ? sdk->GetSubChannel() : std::nullopt;
}

void AnySDK::SetUserUniqueID(const std::string& uuid) {
    if (sdk)
        sdk->SetUserUniqueID(uuid);
}

void AnySDK::OnEventRegister(const std::string& method, bool suc) {
    if (sdk)
        sdk->OnEventRegister(method, suc);
}

void AnySDK::OnGameAddiction(const std::string& eventName, const std::string& jsonParams) {
    if (sdk)
        sdk->OnGameAddiction(eventName, jsonParams);
}

// The first three arguments are all texts, so swapping them still compiles. Keep the order the
// same in the header, here and in the forwarding call.
void AnySDK::OnEventPurchase(const std::string& productType, const std::string& prodcutName,
                             const std::string& productId, std::int32_t productNum,
                             const std::string& productChannel, const std::string& productCoinType,
                             std::int32_t productCoin, bool suc) {
    if (sdk)
        sdk->OnEventPurchase(productType, prodcutName, productId, productNum, productChannel,
                             productCoinType, productCoin, suc);
}

void AnySDK::AdButtonClick(const std::string& ad_type, const std::string& ad_position_type,
                           const std::string& ad_position) {
    if (sdk)
        sdk->AdButtonClick(ad_type, ad_position_type, ad_position);
}

void AnySDK::AdShow(const std::string& ad_type, const std::string& ad_position_type,
                    const std::string& ad_position) {
    if (sdk)
        sdk->AdShow(ad_type, ad_position_type, ad_position);
}

// As with the other analytics calls, a record made without a holder is lost, not queued until
// Init.
void AnySDK::AdShowEnd(const std::string& ad_type, const std::string& ad_position_type,
                       const std::string& ad_position, const std::string& result) {
    if (sdk)
        sdk->AdShowEnd(ad_type, ad_position_type, ad_position, result);
}

}  // namespace Velkor::Framework::SDK
