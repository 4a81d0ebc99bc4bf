/*
 * Assembles an SDK object part by part and then gives it away. Each build step fills its own slot
 * and replaces a part built there earlier, without relying on the other steps. Once GetSDK() has
 * been called, the steps do nothing.
 */
#include "framework/sdk/android/AndroidSDKBuilder.h"

#include "framework/sdk/SDK.h"
#include "framework/sdk/android/AndroidAdSDK.h"
#include "framework/sdk/android/AndroidChannelSDK.h"
#include "framework/sdk/android/AndroidCrashLogSDK.h"
#include "framework/sdk/android/AndroidLogSDK.h"
#include "framework/sdk/android/AndroidSDK.h"
#include "framework/sdk/android/AndroidUserSDK.h"

#include <utility>

namespace Velkor::Framework::SDK {

AndroidSDKBuilder::AndroidSDKBuilder() : sdk(std::make_unique<SDK>()) {}

// Defined here because unique_ptr needs the full SDK type to delete it.
AndroidSDKBuilder::~AndroidSDKBuilder() = default;

void AndroidSDKBuilder::BuildSDK() {
    if (sdk)
        sdk->SDKSDK = std::make_unique<AndroidSDK>();
}

void AndroidSDKBuilder::BuildChannelSDK() {
    if (sdk)
        sdk->ChannelSDK = std::make_unique<AndroidChannelSDK>();
}

void AndroidSDKBuilder::BuildUserSDK() {
    if (sdk)
        sdk->UserSDK = std::make_unique<AndroidUserSDK>();
}

void AndroidSDKBuilder::BuildLogSDK() {
    if (sdk)
        sdk->LogSDK = std::make_unique<AndroidLogSDK>();
}

void AndroidSDKBuilder::BuildAdSDK() {
    if (sdk)
        sdk->AdSDK = std::make_unique<AndroidAdSDK>();
}

void AndroidSDKBuilder::BuildCrashLogSDK() {
    if (sdk)
        sdk->CrashLogSDK = std::make_unique<AndroidCrashLogSDK>();
}

std::unique_ptr<SDK> AndroidSDKBuilder::GetSDK() {
    // Moves ownership to the caller and leaves `sdk` null, so a second call returns null.
    return std::move(sdk);
}

}  // namespace Velkor::Framework::SDK
