/*
 * Forwards device calls to the one implementation held in mDevice, and answers with fixed defaults
 * while that is null: -1, empty text, false, UnKnow or no action. Init fills mDevice with the
 * class chosen at compile time, unless the constructor was given one, and Dispose empties it
 * again. GameStart is the one forwarding call with state of its own, a flag that lets the signal
 * through once.
 */
#include "framework/device/Device.h"

#ifdef SHUDU_SDK_ANDROID
#include "framework/device/AndroidDevice.h"
#else
#include "framework/device/StandaloneDevice.h"
#endif

namespace Velkor::Framework::Device {

std::unique_ptr<IDevice> Device::_CreateDevice() {
    // Fixed when the system is built: the plug-in's device in the android
    // build, none in the standalone one.
#ifdef SHUDU_SDK_ANDROID
    return std::make_unique<AndroidDevice>();
#else
    return std::make_unique<StandaloneDevice>();
#endif
}

void Device::Init() {
    // A device given to the constructor, or made by an earlier Init, is kept. Calling Init again
    // therefore initialises the same object a second time.
    if (!mDevice)
        mDevice = _CreateDevice();
    if (mDevice)
        mDevice->Init();
}

::Velkor::Framework::Device::DeviceType Device::DeviceType() {
    return mDevice ? mDevice->DeviceType() : ::Velkor::Framework::Device::DeviceType::UnKnow;
}

void Device::SaveData(const std::string& key, std::int32_t value) {
    if (mDevice)
        mDevice->SaveData(key, value);
}

std::int32_t Device::ReadData(const std::string& key) {
    // The -1 here means that there is no device; what an absent key reads as is up to the
    // implementation.
    return mDevice ? mDevice->ReadData(key) : -1;
}

void Device::EraseData(const std::string& key) {
    if (mDevice)
        mDevice->EraseData(key);
}

std::int32_t Device::GetVersionCode() {
    return mDevice ? mDevice->GetVersionCode() : -1;
}

std::string Device::GetVersionName() {
    return mDevice ? mDevice->GetVersionName() : std::string();
}

std::int32_t Device::GetAppVersionCode() {
    return mDevice ? mDevice->GetAppVersionCode() : -1;
}

std::string Device::GetAppVersionName() {
    return mDevice ? mDevice->GetAppVersionName() : std::string();
}

void Device::GameStart() {
    if (isGameStart)
        return;
    // Set before forwarding, and also when there is no device, so Init has to come before the
    // first GameStart for the signal to arrive.
    isGameStart = true;
    if (mDevice)
        mDevice->GameStart();
}

void Device::Vibrate(std::int64_t time) {
    if (mDevice)
        mDevice->Vibrate(time);
}

void Device::RestartApp() {
    if (mDevice)
        mDevice->RestartApp();
}

bool Device::JumpToAppMarket(const std::string& marketPackageName) {
    // The null test comes first and short-circuits, so no device reads as false, just like a
    // negative answer from one.
    return mDevice && mDevice->JumpToAppMarket(marketPackageName);
}

bool Device::IsNewVersion() {
    return mDevice && mDevice->IsNewVersion();
}

bool Device::CheckPermission(DevicePermissionType devicePermissionType) {
    return mDevice && mDevice->CheckPermission(devicePermissionType);
}

void Device::RequestPermission(DevicePermissionType devicePermissionType,
                               DevicePermissionCode devicePermissionCode) {
    if (mDevice)
        mDevice->RequestPermission(devicePermissionType, devicePermissionCode);
}

void Device::GotoPermissionSetting(DevicePermissionType devicePermissionType,
                                   DevicePermissionCode devicePermissionCode) {
    if (mDevice)
        mDevice->GotoPermissionSetting(devicePermissionType, devicePermissionCode);
}

bool Device::ResetApp() {
    return mDevice && mDevice->ResetApp();
}

void Device::Dispose() {
    // Held until the end of this call when it is the process-wide instance.
    auto forgotten = ForgetInstance();
    // mDevice is a member, so this object must outlive these lines, which is what the local above
    // ensures. The implementation is told to dispose before it is destroyed, and a second Dispose
    // finds null and skips both steps.
    if (mDevice) {
        mDevice->Dispose();
        mDevice.reset();
    }
}

}  // namespace Velkor::Framework::Device
