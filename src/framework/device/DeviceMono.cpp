#include "framework/device/DeviceMono.h"

#include <nlohmann/json.hpp>

#include <string>

#include "diagnostics/VKLog.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/PersistentInstance.h"
#include "framework/device/DeviceDefine.h"

namespace Velkor::Framework::Device {

void DeviceMono::Register() {
    engine::ComponentRegistry::Register<DeviceMono>("DeviceMono");
}

void DeviceMono::Awake() {
    if (!engine::ClaimPersistentInstance(instance, *this))
        return;
    RegisterMessageHandler(kEventMethod, [this](std::string_view text) { OnDeviceEvent(text); });
}

void DeviceMono::OnDeviceEvent(std::string_view eventType) {
    // The false turns exceptions off: malformed text yields a discarded value, which fails the
    // is_object test below.
    const nlohmann::json message = nlohmann::json::parse(eventType, nullptr, false);
    if (!message.is_object()) {
        // The text itself may carry an app link with tokens: not logged.
        VKLog::Warn("OnDeviceEvent: the device event is not a JSON object");
        return;
    }
    const auto event = message.find("event");
    // The type is tested first because get<std::string>() throws on a value that is not text.
    if (event == message.end() || !event->is_string())
        return;
    if (event->get<std::string>() == DeviceEventType::SplashScreenOk)
        SplashOK = true;
}

}  // namespace Velkor::Framework::Device
