/*
 * Checks how DeviceMono reacts to text messages from the native side and how it keeps to one
 * instance. Messages are sent to the receiver by object name and arrive when the runtime steps a
 * frame, so Send does both. SplashOK turns true on one exact event and stays so, which is why
 * tests that need a false start create a new receiver.
 */
#include "framework/device/DeviceMono.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRuntime.h"
#include "tests/support/LogCapture.h"

namespace {

using Velkor::Framework::Device::DeviceMono;

class DeviceMonoTest : public ::testing::Test {
protected:
    DeviceMono& MakeReceiver() {
        engine::GameObject& object = engine::GameObject::Create(DeviceMono::kReceiverName);
        return object.AddComponent<DeviceMono>();
    }
    // Sent as the plug-in sends it and delivered in the next frame.
    void Send(const std::string& text) {
        engine::Engine::SendMessage(DeviceMono::kReceiverName, DeviceMono::kEventMethod, text);
        runtime.Step();
    }

    testing_support::LogCapture log;
    engine::HeadlessRuntime runtime;
};

TEST_F(DeviceMonoTest, OnlyTheSplashScreenEventSetsSplashOK) {
    struct Case {
        const char* text;
        bool splash;
    };
    // The text must be a JSON object whose "event" is the string SplashScreenOk, letter case
    // included. "type" plays no part: it may be a number, null or absent, and the event name
    // placed there doesn't count.
    const Case cases[] = {
        {R"({"type":"x","event":"ReceiveRunAppUri"})", false},
        {R"({"event":"splashscreenok"})", false},
        {R"({"type":"SplashScreenOk"})", false},
        {R"({"event":1})", false},
        {R"(["SplashScreenOk"])", false},
        {"SplashScreenOk", false},
        {"", false},
        {R"({"type":5,"event":"SplashScreenOk"})", true},
        {R"({"event":"SplashScreenOk"})", true},
        {R"({"type":null,"event":"SplashScreenOk"})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case needs its own receiver, since a flag set by one case would stay true for the
        // next.
        DeviceMono& receiver = MakeReceiver();
        runtime.Step();
        Send(c.text);
        EXPECT_EQ(receiver.SplashOK, c.splash);
        // The old receiver has to be gone before the next case makes one, because a second
        // receiver removes itself.
        engine::Object::Destroy(receiver.gameObject());
        runtime.Step();
    }
}

TEST_F(DeviceMonoTest, SplashOKStaysTrueAfterOtherEvents) {
    DeviceMono& receiver = MakeReceiver();
    Send(R"({"type":1,"event":"SplashScreenOk"})");
    // Neither another valid event nor text that isn't JSON sets the flag back.
    Send(R"({"type":1,"event":"ReceiveRunAppUri"})");
    Send("not json");
    EXPECT_TRUE(receiver.SplashOK);
}

TEST_F(DeviceMonoTest, ASecondReceiverRemovesItselfAndTheFirstKeepsItsPlace) {
    DeviceMono& first = MakeReceiver();
    EXPECT_EQ(DeviceMono::Instance(), &first);
    // The first receiver's object is moved to the scene that survives scene changes.
    EXPECT_EQ(first.gameObject().scene(), &runtime.engine().dontDestroyScene());

    DeviceMono& second = MakeReceiver();
    // The duplicate is already marked as destroyed before any frame runs. After the step below,
    // second is no longer touched.
    EXPECT_TRUE(second.gameObject().destroyed());
    runtime.Step();

    EXPECT_EQ(DeviceMono::Instance(), &first);
    // Both objects were created under the same name, so this shows that the message still reaches
    // the first.
    Send(R"({"event":"SplashScreenOk"})");
    EXPECT_TRUE(first.SplashOK);
}

}  // namespace
