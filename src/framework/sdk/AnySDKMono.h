#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "framework/sdk/ILogWriteListener.h"
#include "framework/sdk/ISDKEvent.h"
#include "framework/sdk/SDKEventDispatcher.h"

namespace Velkor::Framework::SDK {

// The SDK callback receiver, and where the framework starts: its creation
// makes the SDK facade and installs the logger behind VKLog.
//
// The plug-in addresses its messages to receiver objects by name, so both
// receivers sit on root objects of the boot scene named after them:
//   "AnySDKMono"  this component: onLoginResult, onLogoutResult,
//                 onLoginStateChange, onSDKInitSucceed, onAdResult and the
//                 log lines onLogDebug, onLogInfo, onLogError, onLogWarning;
//   "DeviceMono"  the device-event receiver (OnDeviceEvent).
// Messages go through Engine::SendMessage(name, method, text) from any thread
// and are handled here on the main thread, one at a time, in order.
//
// The object survives scene loads; a second receiver (the boot scene loaded
// again) removes its own object and the first stays.
class AnySDKMono final : public engine::MonoBehaviour,
                         public Interface::ISDKEvent,
                         public Interface::ILogWriteListener {
public:
    static constexpr const char* kReceiverName = "AnySDKMono";

    // Registers the component under the name templates use, "AnySDKMono".
    static void Register();

    // nullptr until a receiver is awake, and after it is destroyed.
    static AnySDKMono* Instance() { return instance.get(); }

    // The receiver of SDK answers produced inside the process (the
    // standalone account): the live receiver, or, where none was created
    // (tools, tests), a detached one that raises the same events.
    static Interface::ISDKEvent& Receiver();

    // Hands an exception caught anywhere to the exception reporter, which
    // gets it as REPORT_EXCEPTION on the main thread in the next frame.
    // Any thread, one at a time (the bus's hand-over ring has one producer);
    // the bus must have been made on the main thread first (Awake does).
    static void ReportException(std::exception_ptr e, std::string message);

    void onLoginResult(std::string_view jsonStr) override;
    void onLogoutResult(std::string_view jsonStr) override;
    void onLoginStateChange(std::string_view jsonStr) override;
    void onSDKInitSucceed() override;
    void onAdResult(std::string_view jsonStr) override;

    // The plug-in's log lines go to the engine log: debug and info at info
    // level, warnings and errors at theirs.
    void onLogDebug(std::string_view msg) override;
    void onLogInfo(std::string_view msg) override;
    void onLogError(std::string_view msg) override;
    void onLogWarning(std::string_view msg) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void RegisterMessages();

    SDKEventDispatcher dispatcher;
    inline static engine::Ref<AnySDKMono> instance;
};

}  // namespace Velkor::Framework::SDK
