#pragma once

#include <gtest/gtest.h>
#include <log4cxx/logmanager.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/platform/Platform.h"
#include "framework/sdk/AnySDK.h"
#include "framework/sdk/AnySDKMono.h"
#include "tests/platform/TempFolder.h"
#include "tests/sdk/SdkTestSupport.h"
#include "tests/support/LogCapture.h"

namespace sdk_test {

using Velkor::Framework::SDK::AnySDK;
using Velkor::Framework::SDK::AnySDKMono;

// A fresh start for each test: its own data folder, no SDK facade and no
// bus yet, an engine running headless.
class ReceiverTest : public ::testing::Test {
protected:
    ReceiverTest() {
        Forget();
        engine::Application::SetPersistentDataPath(data.str());
        runtime = std::make_unique<engine::HeadlessRuntime>();
    }
    ~ReceiverTest() override {
        runtime.reset();
        Forget();
        engine::Application::SetPersistentDataPath("");
    }

    AnySDKMono& MakeReceiver() {
        engine::GameObject& object = engine::GameObject::Create(AnySDKMono::kReceiverName);
        return object.AddComponent<AnySDKMono>();
    }
    // Sent as the plug-in sends it and delivered in the next frame.
    void Send(const std::string& method, const std::string& text) {
        engine::Engine::SendMessage(AnySDKMono::kReceiverName, method, text);
        runtime->Step();
    }
    std::filesystem::path LogFile(const std::string& name) const {
        return data.path() / "Logs" / (name + ".log");
    }
    // A quit and a new launch of the same install: the engine goes, the
    // preferences are saved, the next engine starts from nothing.
    void Restart() {
        runtime.reset();
        Forget();
        runtime = std::make_unique<engine::HeadlessRuntime>();
    }

    testing_support::LogCapture log;
    platform_test::TempFolder data;
    std::unique_ptr<engine::HeadlessRuntime> runtime;

private:
    static void Forget() {
        // Closes the log files before the data folder goes.
        log4cxx::LogManager::resetConfiguration();
        engine::Platform::Shutdown();
        if (AnySDK::HasInstance())
            AnySDK::Instance().Dispose();
        if (UIEventManager::HasInstance())
            UIEventManager::Instance().Dispose();
    }
};

}  // namespace sdk_test
