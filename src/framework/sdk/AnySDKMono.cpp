/*
 * Routes the plug-in's messages by method name: SDK answers go to a dispatcher, log lines to the
 * engine log. Awake is the start-up path: it claims the single instance, makes the facade and the
 * event bus, registers the handlers and then installs the logger. Answers made inside the process
 * come in through Receiver, and ReportException puts exceptions on the bus's asynchronous queue.
 */
#include "framework/sdk/AnySDKMono.h"

#include <memory>
#include <utility>

#include "diagnostics/PyxLogger.h"
#include "diagnostics/ReportExceptionArgs.h"
#include "diagnostics/VKLog.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/EngineLog.h"
#include "engine/core/Object.h"
#include "engine/core/PersistentInstance.h"
#include "framework/event/UIEventDefine.h"
#include "framework/event/UIEventManager.h"
#include "framework/sdk/AnySDK.h"
#include "framework/sdk/StandaloneSDKBuilder.h"

namespace Velkor::Framework::SDK {

void AnySDKMono::Register() {
    engine::ComponentRegistry::Register<AnySDKMono>(kReceiverName);
}

Interface::ISDKEvent& AnySDKMono::Receiver() {
    if (AnySDKMono* receiver = Instance())
        return *receiver;
    // Built on the first call that finds no live receiver, and kept until the process ends. A
    // later call may return the live receiver instead, so ask again rather than keep the result.
    static SDKEventDispatcher detached;
    return detached;
}

// The bus shares ownership of the record, so it outlives this call. Listeners get it back only as
// exactly ReportExceptionArgs.
void AnySDKMono::ReportException(std::exception_ptr e, std::string message) {
    auto record = std::make_shared<ReportExceptionArgs>();
    record->e = std::move(e);
    record->message = std::move(message);
    Event::UIEventManager::Instance().RaiseAsyncEvent(
        Event::UIEventDefine::NormalEvent::REPORT_EXCEPTION, std::move(record));
}

void AnySDKMono::Awake() {
    // A second receiver stops here, before it can register handlers or replace the logger.
    if (!engine::ClaimPersistentInstance(instance, *this))
        return;
    AnySDK::Instance();
    // Made here, on the main thread, before any thread reports through it.
    Event::UIEventManager::Instance();
    RegisterMessages();
    VKLog::log().Init(std::make_unique<PyxLogger>());
    VKLog::Info("GameApp Init");
}

void AnySDKMono::Start() {
    StandaloneSDKBuilder::SettleOwedSplash();
}

void AnySDKMono::RegisterMessages() {
    // The member pointer is captured by value, because the parameter is gone by the time a message
    // arrives.
    const auto text = [this](void (AnySDKMono::*operation)(std::string_view)) {
        return [this, operation](std::string_view message) { (this->*operation)(message); };
    };
    // These strings are the names the plug-in sends, so renaming a method must leave its string
    // alone.
    RegisterMessageHandler("onLoginResult", text(&AnySDKMono::onLoginResult));
    RegisterMessageHandler("onLogoutResult", text(&AnySDKMono::onLogoutResult));
    RegisterMessageHandler("onLoginStateChange", text(&AnySDKMono::onLoginStateChange));
    RegisterMessageHandler("onSDKInitSucceed", [this](std::string_view) { onSDKInitSucceed(); });
    RegisterMessageHandler("onAdResult", text(&AnySDKMono::onAdResult));
    RegisterMessageHandler("onLogDebug", text(&AnySDKMono::onLogDebug));
    RegisterMessageHandler("onLogInfo", text(&AnySDKMono::onLogInfo));
    RegisterMessageHandler("onLogError", text(&AnySDKMono::onLogError));
    RegisterMessageHandler("onLogWarning", text(&AnySDKMono::onLogWarning));
}

void AnySDKMono::onLoginResult(std::string_view jsonStr) {
    dispatcher.onLoginResult(jsonStr);
}

void AnySDKMono::onLogoutResult(std::string_view jsonStr) {
    dispatcher.onLogoutResult(jsonStr);
}

void AnySDKMono::onLoginStateChange(std::string_view jsonStr) {
    dispatcher.onLoginStateChange(jsonStr);
}

void AnySDKMono::onSDKInitSucceed() {
    dispatcher.onSDKInitSucceed();
}

void AnySDKMono::onAdResult(std::string_view jsonStr) {
    dispatcher.onAdResult(jsonStr);
}

void AnySDKMono::onLogDebug(std::string_view msg) {
    engine::Debug::Log(msg);
}

void AnySDKMono::onLogInfo(std::string_view msg) {
    engine::Debug::Log(msg);
}

void AnySDKMono::onLogError(std::string_view msg) {
    engine::Debug::LogError(msg);
}

void AnySDKMono::onLogWarning(std::string_view msg) {
    engine::Debug::LogWarning(msg);
}

}  // namespace Velkor::Framework::SDK
