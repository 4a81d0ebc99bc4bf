#pragma once

#include <cstdint>
#include <string>

#include "framework/device/DeviceDefine.h"

namespace Velkor::Framework::Device {

// The device services behind the facade Device. Implementations: the
// standalone one (no plug-in) and the Android one (the plug-in's
// velkor.sdktool.OndrelPlugin).
class IDevice {
public:
    virtual ~IDevice() = default;

    virtual void Init() = 0;
    // Qualified: inside the class the bare name is this operation.
    virtual ::Velkor::Framework::Device::DeviceType DeviceType() = 0;
    virtual void SaveData(const std::string& key, std::int32_t value) = 0;
    virtual std::int32_t ReadData(const std::string& key) = 0;
    virtual void EraseData(const std::string& key) = 0;
    virtual std::int32_t GetVersionCode() = 0;
    virtual std::string GetVersionName() = 0;
    virtual std::int32_t GetAppVersionCode() = 0;
    virtual std::string GetAppVersionName() = 0;
    virtual void GameStart() = 0;
    // Milliseconds.
    virtual void Vibrate(std::int64_t time) = 0;
    virtual void RestartApp() = 0;
    virtual bool JumpToAppMarket(const std::string& marketPackageName) = 0;
    virtual bool IsNewVersion() = 0;
    virtual bool CheckPermission(DevicePermissionType devicePermissionType) = 0;
    virtual void RequestPermission(DevicePermissionType devicePermissionType,
                                   DevicePermissionCode devicePermissionCode) = 0;
    virtual void GotoPermissionSetting(DevicePermissionType devicePermissionType,
                                       DevicePermissionCode devicePermissionCode) = 0;
    virtual bool ResetApp() = 0;
    virtual void Dispose() = 0;

protected:
    IDevice() = default;
    IDevice(const IDevice&) = default;
    IDevice& operator=(const IDevice&) = default;
};

}  // namespace Velkor::Framework::Device
