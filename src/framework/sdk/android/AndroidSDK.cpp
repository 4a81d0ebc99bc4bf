/*
 * Forwards the log level and the exit request to the Java plug-in object copied from AndroidHelper
 * at construction, holding no other state.
 */
#include "framework/sdk/android/AndroidSDK.h"

#include "framework/sdk/android/AndroidHelper.h"

namespace Velkor::Framework::SDK {

AndroidSDK::AndroidSDK() : plugin(AndroidHelper::GetSDKPlugin()) {}

void AndroidSDK::SetLogLevel(std::int32_t minLevel) {
    if (plugin)
        plugin.Call("setLogLevel", "(I)V", minLevel);
}

void AndroidSDK::ExitGame() {
    if (plugin)
        plugin.Call("exitGame", "()V");
}

}  // namespace Velkor::Framework::SDK
