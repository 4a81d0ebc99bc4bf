#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "diagnostics/ReportExceptionBusiness.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRuntime.h"
#include "framework/event/UIEventManager.h"
#include "framework/sdk/AnySDK.h"
#include "framework/sdk/ICrashLogSDK.h"
#include "framework/sdk/SDK.h"
#include "shell/EngineLoop.h"
#include "tests/support/LogCapture.h"

namespace report_test {

// One call of the crash part, as it was made.
struct CrashReport {
    std::int32_t type = 0;
    std::string name;
    std::string reason;
    std::string stackTrace;
    bool quitProgram = true;
    std::thread::id thread;
};

// The facade's crash part, writing down what it is asked; with `echo` also
// to stderr, for a child process whose memory the test cannot read.
class RecordingCrashLogSDK final : public Velkor::Framework::Interface::ICrashLogSDK {
public:
    RecordingCrashLogSDK(std::vector<CrashReport>& reports, bool echo)
        : reports_(reports), echo_(echo) {}

    void ReportException(std::int32_t type, const std::string& name, const std::string& reason,
                         const std::string& stackTrace, bool quitProgram) override {
        reports_.push_back(
            {type, name, reason, stackTrace, quitProgram, std::this_thread::get_id()});
        if (echo_)
            std::fprintf(stderr, "crash part got %s\n", name.c_str());
    }

private:
    std::vector<CrashReport>& reports_;
    bool echo_;
};

// A headless engine with the facade's crash part recorded, no reporter yet,
// and a "GameEngine" object that drains the bus's hand-over ring each frame.
class ReportTest : public ::testing::Test {
protected:
    explicit ReportTest(bool echo = false) {
        Forget();
        runtime = std::make_unique<engine::HeadlessRuntime>(0.1f);
        Velkor::Framework::SDK::AnySDK::Instance().GetSDK()->CrashLogSDK =
            std::make_unique<RecordingCrashLogSDK>(reports, echo);
        Bus();
        engine::GameObject::Create("GameEngine").AddComponent<EngineLoop>();
    }
    ~ReportTest() override {
        runtime.reset();
        Forget();
    }

    ReportExceptionBusiness& MakeReporter() {
        return engine::GameObject::Create("ReportException")
            .AddComponent<ReportExceptionBusiness>();
    }
    static Velkor::Framework::Event::UIEventManager& Bus() {
        return Velkor::Framework::Event::UIEventManager::Instance();
    }

    testing_support::LogCapture log;
    std::vector<CrashReport> reports;
    std::unique_ptr<engine::HeadlessRuntime> runtime;

private:
    static void Forget() {
        using Velkor::Framework::SDK::AnySDK;
        if (AnySDK::HasInstance())
            AnySDK::Instance().Dispose();
        if (Velkor::Framework::Event::UIEventManager::HasInstance())
            Bus().Dispose();
    }
};

}  // namespace report_test
