// Texts the device plug-in sends as the message "OnDeviceEvent", delivered
// through the engine's message queue to the receiver in a running engine.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/EngineLog.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRuntime.h"
#include "framework/device/DeviceMono.h"

namespace {

using Velkor::Framework::Device::DeviceMono;

// One engine for the whole run, as the app has.
std::unique_ptr<engine::HeadlessRuntime> runtime;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Texts that are no JSON object are logged; printing each would slow the run.
    engine::EngineLog::SetConsoleLevel(engine::LogType::Exception);
    DeviceMono::Register();
    runtime = std::make_unique<engine::HeadlessRuntime>();
    engine::GameObject::Create(DeviceMono::kReceiverName).AddComponent<DeviceMono>();
    runtime->Step();
    if (DeviceMono::Instance() == nullptr)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Engine::SendMessage(DeviceMono::kReceiverName, DeviceMono::kEventMethod, text);
    runtime->Step();
    if (DeviceMono::Instance() == nullptr)
        std::abort();  // an event must never take the receiver down
    return 0;
}
