#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/java/JavaObject.h"
#include "framework/device/IDevice.h"

namespace Velkor::Framework::Device {

// The device of the phone build: the static methods of the plug-in's
// velkor.sdktool.OndrelPlugin, called through its object ("saveData"
// (String, int)V, "readData" (String)I, "eraseData" (String)V, "vibrate"
// (J)V, "getVersionCode" ()I, "getVersionName" ()String, "gameStart",
// "restartApp" ()V, "jumpToAppMarket" (String)Z, "isNewVersion" ()Z,
// "checkPermission" (I)Z, "requestPermission", "gotoPermissionSetting"
// (II)V, "resetApp" ()Z). The type, GetVersionCode and GetVersionName it
// answers itself.
//
// Without a plug-in object (a phone without the plug-in, or no JVM) it
// answers as the facade does without any device: nothing happens, -1, the
// empty text, false; GameStart then tells the device receiver that there is
// no splash screen to wait for, as nothing else would. What the plug-in
// raises reaches the caller (engine::java::JavaException).
//
// Built into the android build only.
class AndroidDevice final : public IDevice {
public:
    static constexpr const char* kVersionName = "1.0.0";

    // Takes the plug-in object and the activity context from AndroidHelper.
    void Init() override;
    ::Velkor::Framework::Device::DeviceType DeviceType() override {
        return ::Velkor::Framework::Device::DeviceType::Android;
    }
    void SaveData(const std::string& key, std::int32_t value) override;
    std::int32_t ReadData(const std::string& key) override;
    void EraseData(const std::string& key) override;
    std::int32_t GetVersionCode() override { return 0; }
    std::string GetVersionName() override { return kVersionName; }
    std::int32_t GetAppVersionCode() override;
    std::string GetAppVersionName() override;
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
    void Dispose() override {}

    engine::java::JavaObject plugin;
    engine::java::JavaObject activityContext;

private:
    void Void(const char* method) const;
    bool Flag(const char* method) const;
};

}  // namespace Velkor::Framework::Device
