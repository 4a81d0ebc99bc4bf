#pragma once

#include <string_view>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "framework/device/IDeviceEvent.h"

namespace Velkor::Framework::Device {

// The device-event receiver. Place it on a root object named kReceiverName
// in the boot scene: the plug-in sends its events there as the message
// "OnDeviceEvent". It keeps its object across scene loads; a second receiver
// (the boot scene loaded again) removes its own object and the first stays.
class DeviceMono final : public engine::MonoBehaviour, public IDeviceEvent {
public:
    static constexpr const char* kReceiverName = "DeviceMono";
    static constexpr const char* kEventMethod = "OnDeviceEvent";

    // Registers the component under the name templates use, "DeviceMono".
    static void Register();

    // nullptr until a receiver is awake, and after it is destroyed.
    static DeviceMono* Instance() { return instance.get(); }

    // The plug-in's splash screen has finished; only ever goes to true.
    bool SplashOK = false;

    // {"type": ..., "event": "SplashScreenOk"} sets SplashOK; other events,
    // and texts that are no JSON object with a text "event", change nothing.
    void OnDeviceEvent(std::string_view eventType) override;

protected:
    void Awake() override;

private:
    inline static engine::Ref<DeviceMono> instance;
};

}  // namespace Velkor::Framework::Device
