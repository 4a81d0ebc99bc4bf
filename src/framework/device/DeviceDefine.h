#pragma once

#include <cstdint>

#include "framework/IClear.h"

// The device vocabulary shared with the plug-in: the numbers and texts are
// part of its contract.
namespace Velkor::Framework::Device {

enum class DeviceType : std::int32_t { UnKnow = 0, Android = 1, IOS = 2, Windows = 3 };

enum class DeviceRunAppResult : std::int32_t {
    Success = 0,
    Fail = 1,
    FailBecauseNoApp = 2,
    FailBecausePermissionDenied = 3,
};

enum class DeviceRunAppName : std::int32_t { WeChat = 0, QQ = 1, AppleStoreComment = 2 };

// The request code handed to the plug-in with a permission request.
enum class DevicePermissionCode : std::int32_t {
    Storage = 0,
    RecordAudio = 1,
    Nearby = 2,
    ScanQrCode = 3,
    Voip = 100,
};

// Bit flags, handed to the plug-in as their int value; bit 22 is not used.
enum class DevicePermissionType : std::int32_t {
    None = 0,
    ReadCalendar = 1,
    WriteCalendar = 2,
    Camera = 4,
    ReadContacts = 8,
    WriteContacts = 16,
    GetAccounts = 32,
    FineLocation = 64,
    CoarseLocation = 128,
    RecordAudio = 256,
    ReadPhoneState = 512,
    CallPhone = 1024,
    ReadCallLog = 2048,
    WriteCallLog = 4096,
    AddVoiceMail = 8192,
    UseSip = 16384,
    ProcessOutgoingCalls = 32768,
    BodySensors = 65536,
    SendSMS = 131072,
    ReceiveSMS = 262144,
    ReadSMS = 524288,
    ReceiveWapPush = 1048576,
    ReceiveMMS = 2097152,
    ReadExternalStorage = 8388608,
    WriteExternalStorage = 16777216,
    Storage = ReadExternalStorage | WriteExternalStorage,
    Nearby = FineLocation | CoarseLocation,
    ScanQrCode = Camera,
    Voip = Storage | RecordAudio,
};

constexpr DevicePermissionType operator|(DevicePermissionType a, DevicePermissionType b) {
    return static_cast<DevicePermissionType>(static_cast<std::int32_t>(a) |
                                             static_cast<std::int32_t>(b));
}

// The text constants of device events.
struct DeviceEventType {
    static constexpr const char* SplashScreenOk = "SplashScreenOk";
    static constexpr const char* ReceiveRunAppUri = "ReceiveRunAppUri";
};

// As the platform reports a battery; the engine has no battery service yet,
// so the values follow the plug-in's reports.
enum class BatteryStatus : std::int32_t {
    Unknown = 0,
    Charging = 1,
    Discharging = 2,
    NotCharging = 3,
    Full = 4,
};

struct BatteryArgs : Interface::IClear {
    std::int32_t percent = 0;
    bool recharge = false;
    BatteryStatus batteryStatus = BatteryStatus::Unknown;

    void Clear() override {
        percent = 0;
        recharge = false;
        batteryStatus = BatteryStatus::Unknown;
    }
};

struct DeviceLocation {
    double Latitude = 0;
    double Longitude = 0;
    std::int32_t AdCode = 0;
};

}  // namespace Velkor::Framework::Device
