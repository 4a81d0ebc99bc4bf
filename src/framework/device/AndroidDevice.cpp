// Built into the android build only: the standalone build has no Java bridge.
#ifdef SHUDU_SDK_ANDROID

#include "framework/device/AndroidDevice.h"

#include <optional>

#include "diagnostics/VKLog.h"
#include "framework/device/DeviceMono.h"
#include "framework/sdk/android/AndroidHelper.h"

namespace Velkor::Framework::Device {

namespace {

// The plug-in's parameters are Java ints, and a scoped enum does not convert by itself. Combined
// flags travel as one number: Voip is Storage | RecordAudio, so 8388608 + 16777216 + 256 gives
// 25166080.
std::int32_t Number(DevicePermissionType type) {
    return static_cast<std::int32_t>(type);
}

std::int32_t Number(DevicePermissionCode code) {
    return static_cast<std::int32_t>(code);
}

}  // namespace

// An empty plug-in object is kept as it is; the other methods test it before calling, so a missing
// plug-in needs no handling here.
void AndroidDevice::Init() {
    plugin = SDK::AndroidHelper::GetPlugin();
    activityContext = SDK::AndroidHelper::GetActivity();
}

void AndroidDevice::SaveData(const std::string& key, std::int32_t value) {
    // The text after the method name is the JNI signature and must match the Java method exactly:
    // a String and an int in, nothing out. Change it together with the arguments.
    if (plugin)
        plugin.CallStatic("saveData", "(Ljava/lang/String;I)V", key, value);
}

std::int32_t AndroidDevice::ReadData(const std::string& key) {
    // Without a plug-in the answer is -1, which a caller cannot tell from a stored -1.
    return plugin ? plugin.CallStatic<std::int32_t>("readData", "(Ljava/lang/String;)I", key) : -1;
}

void AndroidDevice::EraseData(const std::string& key) {
    if (plugin)
        plugin.CallStatic("eraseData", "(Ljava/lang/String;)V", key);
}

std::int32_t AndroidDevice::GetAppVersionCode() {
    return plugin ? plugin.CallStatic<std::int32_t>("getVersionCode", "()I") : -1;
}

std::string AndroidDevice::GetAppVersionName() {
    if (!plugin)
        return {};
    // Read as an optional so that a missing Java text becomes the empty string, the same answer as
    // without a plug-in.
    return plugin.CallStatic<std::optional<std::string>>("getVersionName", "()Ljava/lang/String;")
        .value_or(std::string());
}

void AndroidDevice::GameStart() {
    if (plugin) {
        // With a plug-in SplashOK is left alone here; it turns true later, when DeviceMono
        // receives the SplashScreenOk event.
        plugin.CallStatic("gameStart", "()V");
        return;
    }
    // Without the plug-in no splash screen will ever report its end, and the
    // boot would wait for it for good: there is none to wait for.
    if (DeviceMono* receiver = DeviceMono::Instance()) {
        VKLog::Warn("AndroidDevice: no plug-in; the boot does not wait for a splash screen");
        receiver->SplashOK = true;
    }
}

void AndroidDevice::Vibrate(std::int64_t time) {
    // "J" is Java's 64-bit long, so the value is passed on without narrowing.
    if (plugin)
        plugin.CallStatic("vibrate", "(J)V", time);
}

void AndroidDevice::RestartApp() {
    Void("restartApp");
}

bool AndroidDevice::JumpToAppMarket(const std::string& marketPackageName) {
    // The && keeps the call from running on an empty object; false therefore means either no
    // plug-in or a refusal by it.
    return plugin &&
           plugin.CallStatic<bool>("jumpToAppMarket", "(Ljava/lang/String;)Z", marketPackageName);
}

bool AndroidDevice::IsNewVersion() {
    return Flag("isNewVersion");
}

bool AndroidDevice::CheckPermission(DevicePermissionType devicePermissionType) {
    return plugin &&
           plugin.CallStatic<bool>("checkPermission", "(I)Z", Number(devicePermissionType));
}

void AndroidDevice::RequestPermission(DevicePermissionType devicePermissionType,
                                      DevicePermissionCode devicePermissionCode) {
    if (plugin) {
        // Type first, then request code, both as ints: Camera with ScanQrCode is sent as (4, 3).
        // Swapping them would still fit "(II)V" and go unnoticed.
        plugin.CallStatic("requestPermission", "(II)V", Number(devicePermissionType),
                          Number(devicePermissionCode));
    }
}

void AndroidDevice::GotoPermissionSetting(DevicePermissionType devicePermissionType,
                                          DevicePermissionCode devicePermissionCode) {
    if (plugin) {
        plugin.CallStatic("gotoPermissionSetting", "(II)V", Number(devicePermissionType),
                          Number(devicePermissionCode));
    }
}

bool AndroidDevice::ResetApp() {
    return Flag("resetApp");
}

// Shared path for plug-in methods without arguments or result. The name must be that of a static
// Java method with the signature "()V".
void AndroidDevice::Void(const char* method) const {
    if (plugin)
        plugin.CallStatic(method, "()V");
}

// Counterpart of Void for methods that return a Java boolean.
bool AndroidDevice::Flag(const char* method) const {
    return plugin && plugin.CallStatic<bool>(method, "()Z");
}

}  // namespace Velkor::Framework::Device

#endif  // SHUDU_SDK_ANDROID
