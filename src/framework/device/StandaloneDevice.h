#pragma once

#include <string>

#include "framework/device/IDevice.h"

namespace Velkor::Framework::Device {

// The device of a build without the plug-in: fixed answers, and the small
// integer store kept in the preferences store (saved at once). Its version
// text is the build's own; its version code is a fixed stand-in, as a
// desktop build has no store listing to be reviewed.
class StandaloneDevice final : public IDevice {
public:
    static constexpr std::int32_t kVersionCode = 1000;

    void Init() override {}
    ::Velkor::Framework::Device::DeviceType DeviceType() override {
        return ::Velkor::Framework::Device::DeviceType::Windows;
    }
    void SaveData(const std::string& key, std::int32_t value) override;
    std::int32_t ReadData(const std::string& key) override;
    void EraseData(const std::string& key) override;
    std::int32_t GetVersionCode() override { return kVersionCode; }
    std::string GetVersionName() override;
    std::int32_t GetAppVersionCode() override { return kVersionCode; }
    std::string GetAppVersionName() override;
    void GameStart() override {}
    void Vibrate(std::int64_t time) override { (void)time; }
    void RestartApp() override {}
    bool JumpToAppMarket(const std::string& marketPackageName) override {
        (void)marketPackageName;
        return false;
    }
    bool IsNewVersion() override { return false; }
    bool CheckPermission(DevicePermissionType devicePermissionType) override {
        (void)devicePermissionType;
        return true;
    }
    void RequestPermission(DevicePermissionType devicePermissionType,
                           DevicePermissionCode devicePermissionCode) override {
        (void)devicePermissionType;
        (void)devicePermissionCode;
    }
    void GotoPermissionSetting(DevicePermissionType devicePermissionType,
                               DevicePermissionCode devicePermissionCode) override {
        (void)devicePermissionType;
        (void)devicePermissionCode;
    }
    bool ResetApp() override { return false; }
    void Dispose() override {}

    // Not part of IDevice: there is no camera folder without a device.
    std::string GetDCIMDir() { return {}; }
};

}  // namespace Velkor::Framework::Device
