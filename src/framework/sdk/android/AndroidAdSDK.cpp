/*
 * Forwards ad operations to the Java plug-in object, which is fetched once at construction.
 */
#include "framework/sdk/android/AndroidAdSDK.h"

#include "framework/sdk/android/AndroidHelper.h"

namespace Velkor::Framework::SDK {

namespace {
// The bridge call needs a plain 32-bit integer to match the "I" in the method signatures; an enum
// class value would not convert by itself.
std::int32_t Kind(Interface::IAdSDK::SdkType adType) {
    return static_cast<std::int32_t>(adType);
}
}  // namespace

AndroidAdSDK::AndroidAdSDK() : plugin(AndroidHelper::GetSDKPlugin()) {}

void AndroidAdSDK::LoadAd(SdkType adType, const std::string& jsonData, std::int32_t extraParam) {
    // The signature must match the arguments in order and type: int, String, int, with no result.
    if (plugin)
        plugin.Call("loadAd", "(ILjava/lang/String;I)V", Kind(adType), jsonData, extraParam);
}

void AndroidAdSDK::HideAd(SdkType adType) {
    if (plugin)
        plugin.Call("hideAd", "(I)V", Kind(adType));
}

void AndroidAdSDK::ShowAd(SdkType adType) {
    if (plugin)
        plugin.Call("showAd", "(I)V", Kind(adType));
}

void AndroidAdSDK::LoadAndShowAd(SdkType adType, const std::string& jsonData,
                                 std::int32_t extraParam) {
    if (plugin)
        plugin.Call("loadAndShowAd", "(ILjava/lang/String;I)V", Kind(adType), jsonData, extraParam);
}

}  // namespace Velkor::Framework::SDK
