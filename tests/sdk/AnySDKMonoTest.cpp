/*
 * Drives the receiver that turns a plug-in's text messages into framework events. A message goes
 * to a method by name, its JSON is decoded into a pooled Result, and UIEventManager raises that
 * record to the listeners, after which it is cleared. The tests read the outcome through a
 * recorder that copies the record during the raise. Messages and exceptions from other threads
 * wait until the main thread steps a frame or drains the event manager. The receiver, the facade
 * and the event manager are process-wide, so the order in which objects are created matters, most
 * of all for the splash tests at the end.
 */
#include "framework/sdk/AnySDKMono.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "diagnostics/ReportExceptionArgs.h"
#include "diagnostics/VKLog.h"
#include "framework/device/DeviceMono.h"
#include "framework/event/TEventArgs.h"
#include "framework/sdk/SDK.h"
#include "framework/sdk/StandaloneSDKBuilder.h"
#include "tests/sdk/ReceiverTestSupport.h"

namespace {

using engine::LogType;
using sdk_test::AnySDK;
using sdk_test::AnySDKMono;
using sdk_test::MakeResult;
using sdk_test::RecordingLogSDK;
using sdk_test::Result;
using sdk_test::SdkEventRecorder;
using sdk_test::UIEventManager;
using testing::ElementsAre;
using testing::IsEmpty;
using Velkor::Framework::Device::DeviceMono;
using Velkor::Framework::SDK::StandaloneSDKBuilder;
using SdkType = Velkor::Framework::SDK::AnySDKDefine::SdkType;
using Events = sdk_test::UIEventDefine::NormalEvent;
using Pool = Velkor::Framework::Event::TEventArgs<Result>;

// Marks the rows whose message must raise nothing; the loop checks it before it looks at a record.
constexpr std::int32_t kNoEvent = 0;
constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();

// The base fixture is built before the receiver member, so MakeReceiver can already use what the
// base sets up. Only a reference is held here: the component belongs to its game object.
class AnySDKMonoTest : public sdk_test::ReceiverTest {
protected:
    AnySDKMonoTest() : receiver(MakeReceiver()) {}

    AnySDKMono& receiver;
};

// Login, logout and state messages carry no type and are always UserLogin; only the ad message
// reads one, and falls back to Unknown when it is missing. A missing field never stops the event,
// but text that is not a JSON object does.
TEST_F(AnySDKMonoTest, ResultMessagesRaiseTheirEventWithTheDecodedRecord) {
    struct Case {
        const char* method;
        const char* text;
        std::int32_t event;
        // Empty for the rows that raise nothing, as there is no record to compare.
        std::optional<Result> record;
    };
    // Numbers are rounded and then clamped to 32 bits: 1.6 gives 2, -0.4 gives 0, 99999999999
    // gives 2147483647 and -1e300 gives -2147483648. Numeric text counts as a number, so "-2"
    // gives -2, while "x1" and true give 0. The account messages treat sdkCode as a number and
    // print it, so " 40001 " becomes "40001" and a missing one "0". The ad message keeps sdkCode
    // as text: "E-1" survives, and a missing value, an object or an array becomes the empty text.
    const Case cases[] = {
        {"onLoginResult", R"({"code":0,"sdkCode":0,"sdkMsg":"登录成功"})", Events::SDK_LOGIN,
         MakeResult(SdkType::UserLogin, 0, "0", "登录成功")},
        {"onLoginResult", "{}", Events::SDK_LOGIN, MakeResult(SdkType::UserLogin, 0, "0", "")},
        {"onLoginResult", R"({"code":"-2","sdkCode":" 40001 ","sdkMsg":"fail"})", Events::SDK_LOGIN,
         MakeResult(SdkType::UserLogin, -2, "40001", "fail")},
        {"onLoginResult", R"({"code":1.6,"sdkCode":-0.4,"sdkMsg":null})", Events::SDK_LOGIN,
         MakeResult(SdkType::UserLogin, 2, "0", "")},
        {"onLoginResult", R"({"code":"x1","sdkCode":true,"sdkMsg":7})", Events::SDK_LOGIN,
         MakeResult(SdkType::UserLogin, 0, "0", "7")},
        {"onLoginResult", R"({"code":99999999999,"sdkCode":-1e300})", Events::SDK_LOGIN,
         MakeResult(SdkType::UserLogin, kLargest, "-2147483648", "")},
        {"onLogoutResult", R"({"code":3,"sdkCode":"12","sdkMsg":"bye"})", Events::SDK_LOGOUT,
         MakeResult(SdkType::UserLogin, 3, "12", "bye")},
        {"onLoginStateChange", R"({"code":1})", Events::SDK_LOGIN_STATE_CHANGE,
         MakeResult(SdkType::UserLogin, 1, "0", "")},
        {"onAdResult", R"({"type":28,"code":2,"sdkCode":"","sdkMsg":""})", Events::SDK_AD_RESULT,
         MakeResult(SdkType::Banner, 2, "", "")},
        {"onAdResult", R"({"type":"25","code":9,"sdkCode":40020,"sdkMsg":"no fill"})",
         Events::SDK_AD_RESULT, MakeResult(SdkType::RewardVideo, 9, "40020", "no fill")},
        {"onAdResult", R"({"type":26.0,"code":"3","sdkCode":"E-1","sdkMsg":"超时"})",
         Events::SDK_AD_RESULT, MakeResult(SdkType::Interstitial, 3, "E-1", "超时")},
        {"onAdResult", R"({"type":29,"code":3,"sdkCode":{"a":1},"sdkMsg":[1]})",
         Events::SDK_AD_RESULT, MakeResult(SdkType::Feed, 3, "", "")},
        {"onAdResult", R"({"code":8})", Events::SDK_AD_RESULT,
         MakeResult(SdkType::Unknown, 8, "", "")},
        // Not a JSON object: nothing is raised.
        {"onLoginResult", "", kNoEvent, std::nullopt},
        {"onLoginResult", "not json", kNoEvent, std::nullopt},
        {"onLoginResult", R"([{"code":0}])", kNoEvent, std::nullopt},
        {"onLogoutResult", "null", kNoEvent, std::nullopt},
        {"onLoginStateChange", R"("{}")", kNoEvent, std::nullopt},
        {"onAdResult", "42", kNoEvent, std::nullopt},
        {"onAdResult", R"({"type":28,)", kNoEvent, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.text);
        // A fresh recorder for each row, so the count of one below belongs to this message alone.
        SdkEventRecorder events;
        Send(c.method, c.text);
        if (c.event == kNoEvent) {
            EXPECT_THAT(events.seen, IsEmpty());
            continue;
        }
        // Guards the indexing below; a failed ASSERT leaves the whole test, so later rows are not
        // run.
        ASSERT_EQ(events.seen.size(), 1u);
        EXPECT_EQ(events.seen[0].eventType, c.event);
        EXPECT_EQ(events.seen[0].record, c.record);
    }
}

TEST_F(AnySDKMonoTest, TextThatIsNoObjectIsLoggedWithoutItsContent) {
    // Drops what the receiver logged while it was set up, so both checks see only this message's
    // lines.
    log.clear();
    Send("onLoginResult", "token=secret");
    EXPECT_TRUE(log.contains("onLoginResult: the message is not a JSON object"));
    EXPECT_FALSE(log.contains("secret"));
}

// This message is not parsed: text that is no JSON still raises the event, and none of it reaches
// the listener.
TEST_F(AnySDKMonoTest, SDKInitSucceedRaisesWithAnEmptyPayload) {
    SdkEventRecorder events;
    Send("onSDKInitSucceed", "whatever the plug-in sends");
    ASSERT_EQ(events.seen.size(), 1u);
    EXPECT_EQ(events.seen[0].eventType, Events::SDK_INIT_SUCCEED);
    EXPECT_FALSE(events.seen[0].hasPayload);
}

TEST_F(AnySDKMonoTest, AKeptRecordIsClearedOnceTheRaiseReturnsAndIsReused) {
    SdkEventRecorder events;
    Send("onAdResult", R"({"type":25,"code":9,"sdkCode":"7","sdkMsg":"reward"})");
    ASSERT_EQ(events.seen.size(), 1u);
    // Points at the pooled record itself, not at the recorder's copy. Reading it after the raise
    // is what shows that the fields were reset.
    const Result* kept = events.seen[0].kept;
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(*kept, Result()) << "type Unknown, Code 0, empty texts";
    EXPECT_EQ(kept->type, SdkType::Unknown);

    // A login after an ad result: the pool is shared by record type, not by event, so the same
    // object comes back.
    Send("onLoginResult", R"({"code":0})");
    ASSERT_EQ(events.seen.size(), 2u);
    EXPECT_EQ(events.seen[1].kept, kept) << "the pool hands the cleared record out again";
    EXPECT_GE(Pool::FreeCount(), 1u);
}

TEST_F(AnySDKMonoTest, LoginResultSetsTheAnalyticsUserIdAfterItsListeners) {
    std::vector<std::string> journal;
    // Puts a recording part into the live facade; it writes to the same journal as the event
    // recorder, which makes the order of the two visible.
    AnySDK::Instance().GetSDK()->LogSDK = std::make_unique<RecordingLogSDK>(journal);
    SdkEventRecorder events;
    events.journal = &journal;
    Send("onLoginResult", R"({"code":5})");  // failures too: the id is whatever the SDK has
    Send("onLogoutResult", R"({"code":0})");
    Send("onLoginStateChange", R"({"code":0})");
    Send("onLoginResult", "no object");
    // The failed login gives "event" and then "uuid 1", so listeners run before the id is set.
    // Logout and state change add one "event" each without an id, and the text that is no object
    // adds nothing.
    EXPECT_THAT(journal, ElementsAre("event", "uuid 1", "event", "event"));
}

TEST_F(AnySDKMonoTest, MessagesFromAnotherThreadAreHandledOnTheMainThread) {
    SdkEventRecorder events;
    std::thread plugin([] {
        engine::Engine::SendMessage("AnySDKMono", "onAdResult", R"({"type":27,"code":1})");
        engine::Engine::SendMessage("AnySDKMono", "onAdResult", R"({"type":27,"code":2})");
    });
    // After the join both messages have certainly been sent, so an empty list means they are
    // waiting and not merely late.
    plugin.join();
    EXPECT_THAT(events.seen, IsEmpty()) << "delivered in the next frame";
    runtime->Step();
    ASSERT_EQ(events.seen.size(), 2u);
    EXPECT_EQ(events.seen[0].record, MakeResult(SdkType::Splash, 1, "", ""));
    EXPECT_EQ(events.seen[1].record, MakeResult(SdkType::Splash, 2, "", "")) << "in order";
    for (const auto& s : events.seen)
        EXPECT_EQ(s.thread, std::this_thread::get_id());
}

TEST_F(AnySDKMonoTest, ThePlugInsLogLinesGoToTheEngineLogAtTheirLevels) {
    runtime->Step();  // past the receiver's start and what it has to say
    log.clear();
    Send("onLogDebug", "调试 {\"code\":1}");
    Send("onLogInfo", "信息");
    Send("onLogWarning", "警告");
    Send("onLogError", "错误");
    const auto lines = log.lines();
    // Debug and info share the plain Log level, and the text passes through unparsed, even where
    // it contains JSON.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].type, LogType::Log);
    EXPECT_EQ(lines[0].message, "调试 {\"code\":1}");
    EXPECT_EQ(lines[1].type, LogType::Log);
    EXPECT_EQ(lines[1].message, "信息");
    EXPECT_EQ(lines[2].type, LogType::Warning);
    EXPECT_EQ(lines[3].type, LogType::Error);
    EXPECT_EQ(lines[3].message, "错误");
}

TEST_F(AnySDKMonoTest, StartsTheFrameworkAndKeepsItsObjectAcrossScenes) {
    EXPECT_EQ(AnySDKMono::Instance(), &receiver);
    EXPECT_TRUE(AnySDK::HasInstance());
    EXPECT_TRUE(UIEventManager::HasInstance());
    // Living in the engine's keep-alive scene is what lets the receiver outlast a scene change.
    EXPECT_EQ(receiver.gameObject().scene(), &runtime->engine().dontDestroyScene());
    EXPECT_TRUE(VKLog::log().HasLogger());
    EXPECT_TRUE(log.contains("GameApp Init"));
}

TEST_F(AnySDKMonoTest, ASecondReceiverRemovesItselfAndTheFirstKeepsReceiving) {
    AnySDK* facade = &AnySDK::Instance();
    log.clear();
    AnySDKMono& second = MakeReceiver();
    // The duplicate is already marked destroyed when MakeReceiver returns. Its reference is read
    // only here, before the next frame.
    EXPECT_TRUE(second.gameObject().destroyed());
    EXPECT_FALSE(log.contains("GameApp Init")) << "the framework starts once";
    runtime->Step();
    EXPECT_EQ(AnySDKMono::Instance(), &receiver);
    EXPECT_EQ(&AnySDK::Instance(), facade);

    SdkEventRecorder events;
    Send("onLoginResult", "{}");
    EXPECT_EQ(events.seen.size(), 1u) << "delivered once, to the first";
}

TEST_F(AnySDKMonoTest, ReportExceptionReachesTheMainThreadAtTheNextDrain) {
    struct Reporter {
        std::vector<std::string> seen;
        static void OnReport(Reporter& self, sdk_test::UIEventParam param) {
            // As gives null when the payload is of another type; the listener records that as
            // text, so the final check fails with a readable value.
            const auto* args = param.As<ReportExceptionArgs>();
            if (args == nullptr) {
                self.seen.push_back("(no record)");
                return;
            }
            try {
                // An exception_ptr cannot be inspected directly; rethrowing it is the way to reach
                // what().
                std::rethrow_exception(args->e);
            } catch (const std::exception& e) {
                self.seen.push_back(std::string(e.what()) + " / " + args->message);
            }
        }
    } reporter;
    // The same handle is needed again at the end to remove the listener.
    const auto listener =
        sdk_test::UIEventListener::Make(&reporter, &Reporter::OnReport, "OnReport");
    UIEventManager::Instance().AddEventListener(Events::REPORT_EXCEPTION, listener);

    std::thread worker([] {
        try {
            throw std::runtime_error("boom");
        } catch (...) {
            // The exception_ptr keeps the exception alive after the catch block and the worker
            // thread have ended.
            AnySDKMono::ReportException(std::current_exception(), "while loading");
        }
    });
    worker.join();
    EXPECT_THAT(reporter.seen, IsEmpty());
    // Drains the queue directly, without a whole frame; the listener runs inside this call.
    UIEventManager::Instance().OnUpdate(0);
    EXPECT_THAT(reporter.seen, ElementsAre("boom / while loading"));
    // The listener refers to the local reporter, so it has to go before the test returns.
    UIEventManager::Instance().RemoveEventListener(Events::REPORT_EXCEPTION, listener);
}

// The standalone build has no splash screen: the device receiver is told so
// whichever of the two receivers comes first.
class StandaloneSplashTest : public sdk_test::ReceiverTest {
protected:
    // This fixture makes no SDK receiver of its own, so each test decides which of the two comes
    // first.
    DeviceMono& MakeDeviceReceiver() {
        engine::GameObject& object = engine::GameObject::Create(DeviceMono::kReceiverName);
        return object.AddComponent<DeviceMono>();
    }
};

TEST_F(StandaloneSplashTest, ADeviceReceiverThatCameFirstIsToldAtOnce) {
    DeviceMono& device = MakeDeviceReceiver();
    MakeReceiver();
    // No frame has been stepped: the news arrives while the SDK receiver is being made, and
    // nothing stays owed.
    EXPECT_TRUE(device.SplashOK);
    EXPECT_FALSE(StandaloneSDKBuilder::SplashOwed());
}

TEST_F(StandaloneSplashTest, ADeviceReceiverThatCameLaterIsToldWhenTheSDKReceiverStarts) {
    MakeReceiver();
    // With no device receiver to tell, the builder remembers the debt in static state.
    EXPECT_TRUE(StandaloneSDKBuilder::SplashOwed());
    DeviceMono& device = MakeDeviceReceiver();
    // Creating the device receiver does not settle the debt by itself; the frame below does.
    EXPECT_FALSE(device.SplashOK);
    runtime->Step();
    EXPECT_TRUE(device.SplashOK);
    EXPECT_FALSE(StandaloneSDKBuilder::SplashOwed());
}

}  // namespace
