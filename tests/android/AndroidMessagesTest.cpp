// The way back from the plug-in: its messages travel through the engine's
// native door into the message queue and reach the receivers AnySDKMono and
// DeviceMono on the main thread, whichever thread sent them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <log4cxx/logmanager.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/platform/Platform.h"
#include "framework/device/Device.h"
#include "framework/device/DeviceMono.h"
#include "framework/sdk/AnySDK.h"
#include "framework/sdk/AnySDKMono.h"
#include "tests/android/AndroidTestSupport.h"
#include "tests/platform/TempFolder.h"
#include "tests/sdk/SdkTestSupport.h"

namespace {

using android_test::PluginScript;
using sdk_test::MakeResult;
using sdk_test::SdkEventRecorder;
using testing::ElementsAre;
using Velkor::Framework::Device::Device;
using Velkor::Framework::Device::DeviceMono;
using Velkor::Framework::SDK::AnySDK;
using Velkor::Framework::SDK::AnySDKMono;
using SdkType = Velkor::Framework::SDK::AnySDKDefine::SdkType;
using Events = sdk_test::UIEventDefine::NormalEvent;

// The two receivers as the boot scene places them, in an engine of their own.
class AndroidMessagesTest : public android_test::PluginTest {
protected:
    // Builds the receivers under the names that messages are addressed to; a message sent to
    // another name would not reach them.
    AndroidMessagesTest() {
        // Set before the runtime exists, so that whatever asks for the data path from here on gets
        // the temporary folder.
        engine::Application::SetPersistentDataPath(data.str());
        runtime = std::make_unique<engine::HeadlessRuntime>();
        device = &engine::GameObject::Create(DeviceMono::kReceiverName).AddComponent<DeviceMono>();
        engine::GameObject::Create(AnySDKMono::kReceiverName).AddComponent<AnySDKMono>();
        // One frame lets the new components start before a test sends them anything.
        runtime->Step();
        // Comes last, so that calls made during the set-up are not in the journal; some tests
        // compare the whole list of calls.
        PluginScript::Reset();
    }
    // Members are destroyed only after this body, so the runtime is reset by hand first: otherwise
    // it would outlive the platform shutdown and the data path it was built with.
    ~AndroidMessagesTest() override {
        runtime.reset();
        log4cxx::LogManager::resetConfiguration();
        engine::Platform::Shutdown();
        engine::Application::SetPersistentDataPath("");
    }

    // Steps frames until `done` holds, for messages that leave from a Java
    // thread at a moment of their own; false after a few seconds without.
    template <class Condition>
    bool StepUntil(Condition done) {
        // The steady clock is not moved by changes of the system time, so the limit is ten real
        // seconds.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The condition is tested before the deadline, so one that already holds steps no frame,
        // and a message handled by the last step still counts.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            // Gives the Java thread time to send and keeps the loop from spinning at full load.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            runtime->Step();
        }
        return true;
    }

    // Declared before `runtime` and therefore destroyed after it: the folder is still there while
    // the engine goes down.
    platform_test::TempFolder data;
    std::unique_ptr<engine::HeadlessRuntime> runtime;
    // Not owned here: it points at the component on the game object made in the constructor.
    DeviceMono* device = nullptr;
};

TEST_F(AndroidMessagesTest, ALoginIsAnsweredInTheNextFrameAndSetsTheAnalyticsUser) {
    SdkEventRecorder events;
    AnySDK::Instance().Login();
    // Login() has returned by now, so an event seen here would mean that the answer bypassed the
    // queue.
    EXPECT_TRUE(events.seen.empty()) << "the answer is a message, handled in a later frame";
    runtime->Step();
    ASSERT_EQ(events.seen.size(), 1u);
    EXPECT_EQ(events.seen[0].eventType, Events::SDK_LOGIN);
    EXPECT_EQ(events.seen[0].record, MakeResult(SdkType::UserLogin, 0, "0", "login ok"));
    EXPECT_EQ(events.seen[0].thread, std::this_thread::get_id());
    // The last two calls come from handling the answer: the user id is read back from the plug-in
    // and handed on as the analytics user, here 2024001. The list is exact, so a repeated or
    // additional call fails.
    EXPECT_THAT(PluginScript::Calls(),
                ElementsAre("login()", "getUid()", "setUserUniqueID(2024001)"));
}

TEST_F(AndroidMessagesTest, ScriptedLoginFailuresArriveWithTheirCodes) {
    SdkEventRecorder events;
    // One code per login, used in turn: the first attempt gets 1 and fails, the second gets 0 and
    // succeeds.
    PluginScript::LoginResults("1,0");
    AnySDK::Instance().LoginWithoutRealnameAuth();
    AnySDK::Instance().LoginWithoutRealnameAuth();
    // Both answers are waiting by now; a single frame handles the two in the order they were sent.
    runtime->Step();
    ASSERT_EQ(events.seen.size(), 2u);
    EXPECT_EQ(events.seen[0].record, MakeResult(SdkType::UserLogin, 1, "-18006", "login failed"));
    EXPECT_EQ(events.seen[1].record, MakeResult(SdkType::UserLogin, 0, "0", "login ok"));
}

TEST_F(AndroidMessagesTest, AdsAnswerTheirResultSequencesWithTheirKind) {
    struct Case {
        const char* what;
        SdkType type;
        // The scripted row stands last, so no row that relies on the usual sequence of the same ad
        // kind runs after it.
        const char* script;  // nullptr: the usual sequence
        std::vector<std::int32_t> codes;
    };
    // A full video gives 1 loaded, 2 shown, 9 reward, 8 closed. The video closed early differs
    // only by the absent 9: closing alone must not look like a reward.
    const std::vector<Case> cases = {
        {"rewarded video watched to its end", SdkType::RewardVideo, nullptr, {1, 2, 9, 8}},
        {"banner", SdkType::Banner, nullptr, {1, 2}},
        {"splash", SdkType::Splash, nullptr, {1, 2, 8}},
        {"video closed early", SdkType::RewardVideo, "1,2,8", {1, 2, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new recorder for each row, so that the codes of one ad are not counted with those of
        // the next.
        SdkEventRecorder events;
        if (c.script != nullptr)
            PluginScript::AdResults(static_cast<std::int32_t>(c.type), c.script);
        AnySDK::Instance().LoadAndShowAd(c.type, "{}", 0);
        runtime->Step();
        std::vector<std::int32_t> codes;
        for (const sdk_test::Seen& seen : events.seen) {
            EXPECT_EQ(seen.eventType, Events::SDK_AD_RESULT);
            // Fatal, because the lines below dereference the record.
            ASSERT_TRUE(seen.record);
            EXPECT_EQ(seen.record->type, c.type);
            codes.push_back(seen.record->Code);
        }
        EXPECT_EQ(codes, c.codes);
    }
}

TEST_F(AndroidMessagesTest, AnAdErrorCarriesTheVendorsCodeAndMessage) {
    SdkEventRecorder events;
    // 25 is the number of SdkType::RewardVideo on the Java side. The script reads as result code,
    // vendor code and message, so "3:20001:..." arrives as Code 3 with "20001" kept as text. The
    // Chinese message also checks that non-ASCII text survives both crossings of JNI.
    PluginScript::AdResults(25, "3:20001:无广告填充");
    AnySDK::Instance().LoadAndShowAd(SdkType::RewardVideo, "{}", 0);
    runtime->Step();
    ASSERT_EQ(events.seen.size(), 1u);
    EXPECT_EQ(events.seen[0].record, MakeResult(SdkType::RewardVideo, 3, "20001", "无广告填充"));
}

TEST_F(AndroidMessagesTest, MessagesSentFromOtherThreadsAreHandledOnTheMainThread) {
    SdkEventRecorder events;
    // Held messages stay in the double until Release(), which lets the test choose the thread that
    // sends them.
    PluginScript::Delivery("held");
    AnySDK::Instance().Login();
    runtime->Step();
    EXPECT_TRUE(events.seen.empty()) << "held by the double";
    std::int32_t released = 0;
    // The join comes before `released` is read, so the reference captured by the thread stays
    // valid and the value is complete.
    std::thread([&] { released = PluginScript::Release(); }).join();
    EXPECT_EQ(released, 1);
    // Call 0 is the login itself, made on the main thread; only its answer is sent from the other
    // one.
    EXPECT_EQ(PluginScript::CallThread(0), "main");
    runtime->Step();
    ASSERT_EQ(events.seen.size(), 1u) << "sent from an attached native thread";
    EXPECT_EQ(events.seen[0].thread, std::this_thread::get_id());

    PluginScript::Delivery("thread", 5);
    AnySDK::Instance().LoadAndShowAd(SdkType::RewardVideo, "{}", 0);
    // The recorder still holds the login event, so the four video results bring the count to 5.
    ASSERT_TRUE(StepUntil([&] { return events.seen.size() == 5; }))
        << "the double's own thread answers the four video results";
    for (const sdk_test::Seen& seen : events.seen)
        EXPECT_EQ(seen.thread, std::this_thread::get_id());
    // 8, the closing of the video, is the last of 1, 2, 9, 8.
    EXPECT_EQ(events.seen.back().record->Code, 8) << "in the order they were sent";
}

TEST_F(AndroidMessagesTest, TheSplashScreenEndsWhenTheGameStarts) {
    EXPECT_FALSE(device->SplashOK);
    Device::Instance().GameStart();
    EXPECT_FALSE(device->SplashOK) << "a message, handled in the next frame";
    runtime->Step();
    EXPECT_TRUE(device->SplashOK);
}

TEST_F(AndroidMessagesTest, OnlyTheSplashEventEndsTheWait) {
    // Keeps the double from ending the splash by itself at GameStart(), so that the event sent
    // below is the only one on its way.
    PluginScript::SplashOnGameStart(false);
    Device::Instance().GameStart();
    // Another device event over the same channel: the receiver must look at the event's name and
    // not take just any event as the end of the splash.
    PluginScript::Class().CallStatic("deviceEvent", "(Ljava/lang/String;)V", "ReceiveRunAppUri");
    runtime->Step();
    EXPECT_FALSE(device->SplashOK);
    PluginScript::FinishSplash();
    runtime->Step();
    EXPECT_TRUE(device->SplashOK);
}

TEST_F(AndroidMessagesTest, ThePlugInsLogLinesReachTheEngineLog) {
    // Sent straight to the receiver by object name, method name and text, without a facade call
    // before it. The method name decides the level: onLogWarning logs a warning, onLogError an
    // error.
    PluginScript::Send(AnySDKMono::kReceiverName, "onLogWarning", "插件警告");
    PluginScript::Send(AnySDKMono::kReceiverName, "onLogError", "plug-in error");
    runtime->Step();
    EXPECT_THAT(log.messages(engine::LogType::Warning), testing::Contains("插件警告"));
    EXPECT_THAT(log.messages(engine::LogType::Error), testing::Contains("plug-in error"));
}

}  // namespace
