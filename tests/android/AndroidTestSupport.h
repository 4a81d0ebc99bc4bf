#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/java/JavaClass.h"
#include "engine/platform/java/JavaObject.h"
#include "framework/device/Device.h"
#include "framework/event/UIEventManager.h"
#include "framework/sdk/AnySDK.h"
#include "tests/support/LogCapture.h"

namespace android_test {

using engine::java::JavaClass;
using engine::java::JavaObject;

// The plug-in double's script (velkor.sdktool.PluginScript), driven from C++
// through the same bridge the game uses.
struct PluginScript {
    static JavaClass Class() { return JavaClass::Find("velkor.sdktool.PluginScript"); }

    static void Reset() { Class().CallStatic("reset", "()V"); }

    // Every call the double received since the last reset, as
    // "name(arg, arg)", in order.
    static std::vector<std::string> Calls() {
        const JavaClass script = Class();
        const auto count = script.CallStatic<std::int32_t>("callCount", "()I");
        std::vector<std::string> calls;
        for (std::int32_t i = 0; i < count; ++i)
            calls.push_back(
                script.CallStatic<std::optional<std::string>>("call", "(I)Ljava/lang/String;", i)
                    .value_or(""));
        return calls;
    }
    static std::string CallThread(std::int32_t index) {
        return Class()
            .CallStatic<std::optional<std::string>>("callThread", "(I)Ljava/lang/String;", index)
            .value_or("");
    }
    // How many calls of `method` (any arguments) arrived.
    static int Count(std::string_view method) {
        int n = 0;
        for (const std::string& call : Calls())
            n += call.starts_with(std::string(method) + "(") ? 1 : 0;
        return n;
    }
    static std::string Journal() {
        return Class()
            .CallStatic<std::optional<std::string>>("journal", "()Ljava/lang/String;")
            .value_or("");
    }

    static void Answer(const char* method, const std::string& value) {
        Class().CallStatic("answer", "(Ljava/lang/String;Ljava/lang/String;)V", method, value);
    }
    static void AnswerNull(const char* method) {
        Class().CallStatic("answerNull", "(Ljava/lang/String;)V", method);
    }
    static void Fail(const char* method, const char* exceptionClass, const char* message) {
        Class().CallStatic("fail", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                           method, exceptionClass, message);
    }
    static void LoginResults(const char* codes) {
        Class().CallStatic("loginResults", "(Ljava/lang/String;)V", codes);
    }
    static void AdResults(std::int32_t type, const char* steps) {
        Class().CallStatic("adResults", "(ILjava/lang/String;)V", type, steps);
    }
    static void Delivery(const char* mode, std::int32_t delayMs = 0) {
        Class().CallStatic("delivery", "(Ljava/lang/String;I)V", mode, delayMs);
    }
    static std::int32_t Release() { return Class().CallStatic<std::int32_t>("release", "()I"); }
    static void SplashOnGameStart(bool automatic) {
        Class().CallStatic("splashOnGameStart", "(Z)V", automatic);
    }
    static void FinishSplash() { Class().CallStatic("finishSplash", "()V"); }
    static void Send(const char* receiver, const char* method, const std::string& text) {
        Class().CallStatic("send", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                           receiver, method, text);
    }
};

// The facade, the device and the bus are made anew on their next use (the
// first two through the Android builder and device).
inline void DisposeSingletons() {
    if (Velkor::Framework::SDK::AnySDK::HasInstance())
        Velkor::Framework::SDK::AnySDK::Instance().Dispose();
    if (Velkor::Framework::Device::Device::HasInstance())
        Velkor::Framework::Device::Device::Instance().Dispose();
    if (Velkor::Framework::Event::UIEventManager::HasInstance())
        Velkor::Framework::Event::UIEventManager::Instance().Dispose();
}

// A fresh double and fresh framework singletons for each test.
class PluginTest : public testing::Test {
protected:
    PluginTest() {
        PluginScript::Reset();
        DisposeSingletons();
    }
    ~PluginTest() override { DisposeSingletons(); }

    // Messages sent without a running engine are dropped with a warning.
    testing_support::LogCapture log;
};

}  // namespace android_test
