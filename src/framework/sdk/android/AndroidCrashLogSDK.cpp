/*
 * Forwards exception reports to the Java plug-in object copied from AndroidHelper at construction,
 * so constructing it can trigger the plug-in start-up.
 */
#include "framework/sdk/android/AndroidCrashLogSDK.h"

#include "framework/sdk/android/AndroidHelper.h"

namespace Velkor::Framework::SDK {

AndroidCrashLogSDK::AndroidCrashLogSDK() : plugin(AndroidHelper::GetSDKPlugin()) {}

void AndroidCrashLogSDK::ReportException(std::int32_t type, const std::string& name,
                                         const std::string& reason, const std::string& stackTrace,
                                         bool quitProgram) {
    if (plugin) {
        // The descriptor follows the argument order: int, three strings, boolean.
        plugin.Call("reportException",
                    "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Z)V", type, name,
                    reason, stackTrace, quitProgram);
    }
}

}  // namespace Velkor::Framework::SDK
