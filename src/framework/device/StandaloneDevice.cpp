/*
 * Serves the device calls without a plug-in, keeping integers in the shared preferences and taking
 * both version names from the engine's application version.
 */
#include "framework/device/StandaloneDevice.h"

#include "engine/platform/Platform.h"
#include "framework/device/PrefsDataManager.h"

namespace Velkor::Framework::Device {

void StandaloneDevice::SaveData(const std::string& key, std::int32_t value) {
    PrefsDataManager::WriteData(key, value);
    // Saved at once, so the caller need not call Save for the value to become durable.
    PrefsDataManager::Save();
}

std::int32_t StandaloneDevice::ReadData(const std::string& key) {
    // An absent key reads as 0 here, not as the -1 the facade gives without a device.
    return PrefsDataManager::ReadInt(key, 0);
}

void StandaloneDevice::EraseData(const std::string& key) {
    PrefsDataManager::DeleteData(key);
}

std::string StandaloneDevice::GetVersionName() {
    return engine::Platform::appVersion();
}

std::string StandaloneDevice::GetAppVersionName() {
    return engine::Platform::appVersion();
}

}  // namespace Velkor::Framework::Device
