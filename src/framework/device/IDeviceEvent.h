#pragma once

#include <string_view>

namespace Velkor::Framework::Device {

// Receives the plug-in's device events (JSON text).
class IDeviceEvent {
public:
    virtual ~IDeviceEvent() = default;
    virtual void OnDeviceEvent(std::string_view eventType) = 0;

protected:
    IDeviceEvent() = default;
    IDeviceEvent(const IDeviceEvent&) = default;
    IDeviceEvent& operator=(const IDeviceEvent&) = default;
};

}  // namespace Velkor::Framework::Device
