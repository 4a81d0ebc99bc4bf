/*
 * Drives one builder through its six steps, once each. No step reports a status, so a part that a
 * builder skips just stays null in the holder.
 */
#include "framework/sdk/SDKDirector.h"

namespace Velkor::Framework::SDK {

void SDKDirector::Construct(Interface::ISDKBuilder& builder) {
    builder.BuildSDK();
    builder.BuildChannelSDK();
    builder.BuildUserSDK();
    builder.BuildLogSDK();
    builder.BuildAdSDK();
    builder.BuildCrashLogSDK();
}

}  // namespace Velkor::Framework::SDK
