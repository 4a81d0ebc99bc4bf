#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/TSingleton.h"
#include "framework/device/IDevice.h"

namespace Velkor::Framework::Device {

// The device facade: version numbers, the game-start signal, vibration,
// permissions, app restart and store jump, and a small integer store. It
// forwards to the implementation this build makes (StandaloneDevice here;
// the Android build makes AndroidDevice) and answers fixed defaults while
// there is none.
class Device final : public Utility::TSingleton<Device>, public IDevice {
public:
    // The process-wide facade (through Instance()).
    Device() = default;
    // A facade over a given implementation, outside the singleton.
    explicit Device(std::unique_ptr<IDevice> device) : mDevice(std::move(device)) {}
    ~Device() override = default;

    // Makes the implementation unless one was given, then initialises it.
    void Init() override;
    ::Velkor::Framework::Device::DeviceType DeviceType() override;
    void SaveData(const std::string& key, std::int32_t value) override;
    std::int32_t ReadData(const std::string& key) override;
    void EraseData(const std::string& key) override;
    std::int32_t GetVersionCode() override;
    std::string GetVersionName() override;
    std::int32_t GetAppVersionCode() override;
    std::string GetAppVersionName() override;
    // Reaches the implementation the first time only.
    void GameStart() override;
    void Vibrate(std::int64_t time) override;
    void RestartApp() override;
    bool JumpToAppMarket(const std::string& marketPackageName) override;
    bool IsNewVersion() override;
    bool CheckPermission(DevicePermissionType devicePermissionType) override;
    void RequestPermission(DevicePermissionType devicePermissionType,
                           DevicePermissionCode devicePermissionCode) override;
    void GotoPermissionSetting(DevicePermissionType devicePermissionType,
                               DevicePermissionCode devicePermissionCode) override;
    bool ResetApp() override;
    // Disposes and drops the implementation; on the process-wide facade it
    // also forgets the instance, so the next Instance() makes a new one.
    void Dispose() override;

    std::unique_ptr<IDevice> mDevice;
    bool isGameStart = false;

private:
    static std::unique_ptr<IDevice> _CreateDevice();
};

}  // namespace Velkor::Framework::Device
