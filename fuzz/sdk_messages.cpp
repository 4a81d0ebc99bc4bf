// The plug-in's messages to the callback receiver, sent through the engine's
// message queue to "AnySDKMono" in a running engine, with the exception
// reporter beside it, as the boot scene has them. An input is
//
//     <message name>\n<message text>
//
// The name is sent as it is (the plug-in may send any); the name
// "REPORT_EXCEPTION" instead hands AnySDKMono::ReportException an exception
// whose what() is the text's first line, with the rest as the catcher's
// message. The bus must see exactly what the text says: one event of the
// message's kind when the text is a JSON object, none otherwise, each record
// filled as the receiver promises and cleared after its listeners ran.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "diagnostics/ReportExceptionBusiness.h"
#include "engine/core/EngineLog.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRuntime.h"
#include "framework/event/UIEventDefine.h"
#include "framework/event/UIEventListener.h"
#include "framework/event/UIEventManager.h"
#include "framework/sdk/AnySDK.h"
#include "framework/sdk/AnySDKDefine.h"
#include "framework/sdk/AnySDKMono.h"
#include "framework/sdk/ICrashLogSDK.h"
#include "framework/sdk/SDK.h"
#include "fuzz/FuzzSupport.h"
#include "shell/EngineLoop.h"

namespace {

using Velkor::Framework::Event::UIEventListener;
using Velkor::Framework::Event::UIEventManager;
using Velkor::Framework::Event::UIEventParam;
using Velkor::Framework::SDK::AnySDK;
using Velkor::Framework::SDK::AnySDKDefine;
using Velkor::Framework::SDK::AnySDKMono;
using Events = Velkor::Framework::Event::UIEventDefine::NormalEvent;
using Result = AnySDKDefine::SDKResultArgs;

constexpr std::string_view kReportException = "REPORT_EXCEPTION";

struct Seen {
    std::int32_t eventType = 0;
    bool hasPayload = false;
    Result record;
    const Result* kept = nullptr;
};

std::vector<Seen> seen;
int reports = 0;
std::string lastReason;
std::string lastName;

class CountingCrashLogSDK final : public Velkor::Framework::Interface::ICrashLogSDK {
public:
    void ReportException(std::int32_t, const std::string& name, const std::string& reason,
                         const std::string&, bool) override {
        ++reports;
        lastName = name;
        lastReason = reason;
    }
};

template <std::int32_t Id>
void OnEvent(UIEventParam param) {
    Seen s;
    s.eventType = Id;
    s.hasPayload = param.HasValue();
    if (const Result* r = param.As<Result>()) {
        s.record = *r;
        s.kept = r;
    }
    seen.push_back(std::move(s));
}

void Listen(std::int32_t id, void (*handler)(UIEventParam)) {
    UIEventManager::Instance().AddEventListener(id, UIEventListener::Make(handler, "OnEvent"));
}

std::unique_ptr<engine::HeadlessRuntime> runtime;

bool IsUserResult(std::string_view name) {
    return name == "onLoginResult" || name == "onLogoutResult" || name == "onLoginStateChange";
}

std::int32_t EventOf(std::string_view name) {
    if (name == "onLoginResult")
        return Events::SDK_LOGIN;
    if (name == "onLogoutResult")
        return Events::SDK_LOGOUT;
    if (name == "onLoginStateChange")
        return Events::SDK_LOGIN_STATE_CHANGE;
    if (name == "onAdResult")
        return Events::SDK_AD_RESULT;
    if (name == "onSDKInitSucceed")
        return Events::SDK_INIT_SUCCEED;
    return 0;
}

// An int32 in decimal, as std::to_string writes it.
bool IsDecimalInt32(const std::string& text) {
    try {
        std::size_t used = 0;
        const long long value = std::stoll(text, &used);
        return used == text.size() && std::to_string(value) == text && value >= INT32_MIN &&
               value <= INT32_MAX;
    } catch (const std::exception&) {
        return false;
    }
}

void CheckEvents(std::string_view name, std::string_view text) {
    const std::int32_t expected = EventOf(name);
    if (expected == 0) {
        if (!seen.empty())
            std::abort();  // a log line or an unknown message raises nothing
        return;
    }
    if (expected == Events::SDK_INIT_SUCCEED) {
        if (seen.size() != 1 || seen[0].eventType != expected || seen[0].hasPayload)
            std::abort();
        return;
    }
    const bool isObject = nlohmann::json::parse(text, nullptr, false).is_object();
    if (seen.size() != (isObject ? 1u : 0u))
        std::abort();
    if (!isObject)
        return;
    const Seen& s = seen[0];
    if (s.eventType != expected || s.kept == nullptr)
        std::abort();
    if (IsUserResult(name) &&
        (s.record.type != AnySDKDefine::SdkType::UserLogin || !IsDecimalInt32(s.record.SdkCode)))
        std::abort();
    // The pooled record is cleared once the raise has returned.
    if (s.kept->type != AnySDKDefine::SdkType::Unknown || s.kept->Code != 0 ||
        !s.kept->SdkCode.empty() || !s.kept->SdkMsg.empty())
        std::abort();
}

void ReportException(std::string_view text) {
    const auto lineEnd = text.find('\n');
    const std::string what(text.substr(0, lineEnd));
    const std::string message(lineEnd == std::string_view::npos ? std::string_view()
                                                                : text.substr(lineEnd + 1));
    reports = 0;
    try {
        throw std::runtime_error(what);
    } catch (...) {
        AnySDKMono::ReportException(std::current_exception(), message);
    }
    runtime->Step();  // the hand-over ring is drained in the next frame
    // what() is a C string: the reason ends where a NUL would end it.
    const std::string thrown = std::runtime_error(what).what();
    const std::string reason = message.empty() ? thrown : thrown + "\n***" + message;
    if (reports != 1 || lastReason != reason || !lastName.starts_with("runtime_error("))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Texts that are no JSON object are logged; printing each would slow the run.
    engine::EngineLog::SetConsoleLevel(engine::LogType::Exception);
    fuzz_support::PrepareFolders("shudu-fuzz-sdk");
    AnySDKMono::Register();
    runtime = std::make_unique<engine::HeadlessRuntime>();
    engine::GameObject::Create(AnySDKMono::kReceiverName).AddComponent<AnySDKMono>();
    engine::GameObject::Create("ReportException").AddComponent<ReportExceptionBusiness>();
    engine::GameObject::Create("GameEngine").AddComponent<EngineLoop>();
    AnySDK::Instance().GetSDK()->CrashLogSDK = std::make_unique<CountingCrashLogSDK>();
    Listen(Events::SDK_LOGIN, &OnEvent<Events::SDK_LOGIN>);
    Listen(Events::SDK_LOGOUT, &OnEvent<Events::SDK_LOGOUT>);
    Listen(Events::SDK_LOGIN_STATE_CHANGE, &OnEvent<Events::SDK_LOGIN_STATE_CHANGE>);
    Listen(Events::SDK_INIT_SUCCEED, &OnEvent<Events::SDK_INIT_SUCCEED>);
    Listen(Events::SDK_AD_RESULT, &OnEvent<Events::SDK_AD_RESULT>);
    runtime->Step();
    fuzz_support::DestroyAtExit(runtime);
    if (AnySDKMono::Instance() == nullptr || ReportExceptionBusiness::Instance() == nullptr)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto lineEnd = input.find('\n');
    const std::string_view name = input.substr(0, lineEnd);
    const std::string_view text =
        lineEnd == std::string_view::npos ? std::string_view() : input.substr(lineEnd + 1);
    if (name == kReportException) {
        ReportException(text);
        return 0;
    }
    seen.clear();
    engine::Engine::SendMessage(AnySDKMono::kReceiverName, name, text);
    runtime->Step();
    CheckEvents(name, text);
    if (AnySDKMono::Instance() == nullptr || ReportExceptionBusiness::Instance() == nullptr)
        std::abort();  // a message must never take a receiver down
    return 0;
}
