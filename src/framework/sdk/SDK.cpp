/*
 * Passes each operation on to the one part that handles it, after a null check on that part's
 * pointer. The parts never call each other here, so any of the six can be missing without
 * affecting the rest. Answers come back unchanged, except that most texts run through TextOf,
 * which turns a missing one into the empty text. No state is kept beyond the pointers, so what a
 * call does depends on which parts the builder put in.
 */
#include "framework/sdk/SDK.h"

#include <utility>

namespace Velkor::Framework::SDK {

namespace {

// A part that answers "no text" counts as the empty text.
std::optional<std::string> TextOf(std::optional<std::string> answer) {
    // The optional is moved from, so an existing text is moved out and not copied. The result
    // holds a value in either case: "Standalone" stays "Standalone", and std::nullopt becomes "".
    return std::move(answer).value_or(std::string());
}

}  // namespace

SDK::SDK() = default;
SDK::~SDK() = default;

void SDK::SetLogLevel(std::int32_t minLevel) {
    if (SDKSDK)
        SDKSDK->SetLogLevel(minLevel);
}

void SDK::ExitGame() {
    if (SDKSDK)
        SDKSDK->ExitGame();
}

std::int32_t SDK::GetChannelId() {
    // The standalone channel part gives 34 here; -1 means that no channel part was built.
    return ChannelSDK ? ChannelSDK->GetChannelId() : -1;
}

std::optional<std::string> SDK::GetChannelAppId() {
    // A missing part and a part that answers std::nullopt both reach TextOf as std::nullopt, so
    // the caller gets "" for either and cannot tell them apart.
    return TextOf(ChannelSDK ? ChannelSDK->GetChannelAppId() : std::nullopt);
}

std::optional<std::string> SDK::GetChannelName() {
    return TextOf(ChannelSDK ? ChannelSDK->GetChannelName() : std::nullopt);
}

std::optional<std::string> SDK::GetChannelCustomParams() {
    return TextOf(ChannelSDK ? ChannelSDK->GetChannelCustomParams() : std::nullopt);
}

// Nothing is returned or raised when the account part is missing, so a caller that waits for a
// login result gets none from this call. With OfficalUserSDK the result is delivered before this
// returns.
void SDK::Login() {
    if (UserSDK)
        UserSDK->Login();
}

void SDK::LoginWithoutRealnameAuth() {
    if (UserSDK)
        UserSDK->LoginWithoutRealnameAuth();
}

void SDK::Logout() {
    if (UserSDK)
        UserSDK->Logout();
}

bool SDK::IsLogin() {
    // With no account part nobody can be logged in, so the answer is false and not an error.
    return UserSDK ? UserSDK->IsLogin() : false;
}

std::optional<std::string> SDK::GetSid() {
    return TextOf(UserSDK ? UserSDK->GetSid() : std::nullopt);
}

void SDK::SaveSid(const std::string& sid) {
    if (UserSDK)
        UserSDK->SaveSid(sid);
}

std::optional<std::string> SDK::GetUid() {
    return TextOf(UserSDK ? UserSDK->GetUid() : std::nullopt);
}

void SDK::SaveUid(const std::string& uid) {
    if (UserSDK)
        UserSDK->SaveUid(uid);
}

std::optional<std::string> SDK::GetChannelLoginParams() {
    return TextOf(UserSDK ? UserSDK->GetChannelLoginParams() : std::nullopt);
}

void SDK::ShowAgreementWithLicence() {
    if (UserSDK)
        UserSDK->ShowAgreementWithLicence();
}

void SDK::ShowAgreementWithPrivacy() {
    if (UserSDK)
        UserSDK->ShowAgreementWithPrivacy();
}

void SDK::LoadAd(SdkType adType, const std::string& jsonData, std::int32_t extraParam) {
    if (AdSDK)
        AdSDK->LoadAd(adType, jsonData, extraParam);
}

void SDK::HideAd(SdkType adType) {
    if (AdSDK)
        AdSDK->HideAd(adType);
}

void SDK::ShowAd(SdkType adType) {
    if (AdSDK)
        AdSDK->ShowAd(adType);
}

// Handed over as one operation and not split into LoadAd and ShowAd, because only the part knows
// when a load has finished.
void SDK::LoadAndShowAd(SdkType adType, const std::string& jsonData, std::int32_t extraParam) {
    if (AdSDK)
        AdSDK->LoadAndShowAd(adType, jsonData, extraParam);
}

void SDK::ReportException(std::int32_t type, const std::string& name, const std::string& reason,
                          const std::string& stackTrace, bool quitProgram) {
    // With no crash part the whole call is dropped, quitProgram included: nothing at this level
    // ends the program.
    if (CrashLogSDK)
        CrashLogSDK->ReportException(type, name, reason, stackTrace, quitProgram);
}

std::optional<std::string> SDK::GetSubChannel() {
    // TextOf is left out on purpose here: std::nullopt reaches the caller both for a missing log
    // part and for a log part without an answer, while "" can only come from the part itself.
    return LogSDK ? LogSDK->GetSubChannel() : std::nullopt;
}

void SDK::SetUserUniqueID(const std::string& uuid) {
    if (LogSDK)
        LogSDK->SetUserUniqueID(uuid);
}

void SDK::OnEventRegister(const std::string& method, bool suc) {
    if (LogSDK)
        LogSDK->OnEventRegister(method, suc);
}

void SDK::OnGameAddiction(const std::string& eventName, const std::string& jsonParams) {
    if (LogSDK)
        LogSDK->OnGameAddiction(eventName, jsonParams);
}

void SDK::OnEventPurchase(const std::string& productType, const std::string& prodcutName,
                          const std::string& productId, std::int32_t productNum,
                          const std::string& productChannel, const std::string& productCoinType,
                          std::int32_t productCoin, bool suc) {
    // Five of these arguments are strings and two are int32, so a swapped pair would still
    // compile. Keep the order the same as in the declaration.
    if (LogSDK)
        LogSDK->OnEventPurchase(productType, prodcutName, productId, productNum, productChannel,
                                productCoinType, productCoin, suc);
}

void SDK::AdButtonClick(const std::string& ad_type, const std::string& ad_position_type,
                        const std::string& ad_position) {
    if (LogSDK)
        LogSDK->AdButtonClick(ad_type, ad_position_type, ad_position);
}

void SDK::AdShow(const std::string& ad_type, const std::string& ad_position_type,
                 const std::string& ad_position) {
    if (LogSDK)
        LogSDK->AdShow(ad_type, ad_position_type, ad_position);
}

void SDK::AdShowEnd(const std::string& ad_type, const std::string& ad_position_type,
                    const std::string& ad_position, const std::string& result) {
    if (LogSDK)
        LogSDK->AdShowEnd(ad_type, ad_position_type, ad_position, result);
}

}  // namespace Velkor::Framework::SDK
